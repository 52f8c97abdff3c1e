#pragma once
// Small helpers for screen templates: every element on the "UI" layer, labels that let touches
// through, buttons that take them.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Assets::Screens {

// A child rectangle anchored at one point of its parent (0..1), placed at position from it.
engine::SceneObject& Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size);
// A child stretched over the whole parent.
engine::SceneObject& FullScreen(engine::SceneObject& parent, std::string name);
engine::ui::Image& AddImage(engine::SceneObject& object, glm::vec4 color, std::shared_ptr<engine::Sprite> sprite = {},
                            bool raycastTarget = false);
// A label over the whole of its object; never a raycast target.
engine::ui::Text& AddLabel(engine::SceneObject& object, std::string text, int fontSize, glm::vec4 color);
engine::ui::Text& Label(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize);
// An image that takes touches, with a button on it.
engine::ui::Button& AddButton(engine::SceneObject& object, glm::vec4 color);
// The screen root: a rectangle, an overlay canvas at sortingOrder and the reference scaler.
void MakeScreenRoot(engine::SceneObject& root, int sortingOrder);

}  // namespace Assets::Screens
