#pragma once
// Small builders for screen templates: rectangles, images, texts and buttons in the game's look.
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

// A screen root: a screen-space canvas scaled from the 1080 x 1920 reference.
std::unique_ptr<engine::SceneObject> NewScreen(const std::string& key, int sortingOrder);

engine::ui::RectTransform& Rect(engine::SceneObject& object, glm::vec2 anchoredPosition, glm::vec2 size,
                                glm::vec2 anchor = {0.5f, 0.5f});
// A rectangle that fills its parent.
engine::ui::RectTransform& Stretch(engine::SceneObject& object);

std::shared_ptr<engine::Sprite> Shape(engine::Sprite::Shape shape, glm::vec4 color = glm::vec4(1.0f),
                                      std::string glyph = {});

engine::ui::Image& AddImage(engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite, glm::vec4 color,
                            bool raycastTarget = false);
engine::ui::Text& AddText(engine::SceneObject& object, const std::string& text, int fontSize,
                          glm::vec4 color, bool outlined = true);

// A rounded, coloured button with a centred label child named labelName.
engine::ui::Button& AddButton(engine::SceneObject& object, const std::string& label, glm::vec4 color,
                              const std::string& labelName = "Text", int fontSize = 0);

// Every object of the tree on the layer "UI".
void SetUiLayer(engine::SceneObject& root);

}  // namespace Assets::Screens
