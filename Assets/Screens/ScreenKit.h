#pragma once
// The one kit every screen is built with. Every element is placed the same way: an anchor point
// of its parent (0..1), a position from it and a size, in units of the 1080 x 1920 reference.
// A button's caption child is always named "Text".
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "1CodeBase/UI/SortingOrders.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Assets::Screens {

namespace SortingOrder = _1CodeBase::UI::SortingOrder;

namespace Anchor {
inline constexpr glm::vec2 Centre{0.5f, 0.5f};
inline constexpr glm::vec2 Top{0.5f, 1.0f};
inline constexpr glm::vec2 Bottom{0.5f, 0.0f};
inline constexpr glm::vec2 Left{0.0f, 0.5f};
inline constexpr glm::vec2 Right{1.0f, 0.5f};
inline constexpr glm::vec2 TopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 TopRight{1.0f, 1.0f};
inline constexpr glm::vec2 BottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 BottomRight{1.0f, 0.0f};
}  // namespace Anchor

inline constexpr const char* CaptionName = "Text";

// A screen root: a screen-space canvas at its sort order, scaled from the reference.
std::unique_ptr<engine::SceneObject> Root(std::string name, int sortingOrder);
// The same on an object a scene has made.
engine::SceneObject& Root(engine::SceneObject& object, int sortingOrder);
// The finished screen: every object of it on the "UI" layer, as a template.
std::shared_ptr<engine::ObjectTemplate> Template(std::unique_ptr<engine::SceneObject> root);
// The one place that puts objects on the "UI" layer (the whole tree below root).
void OnUiLayer(engine::SceneObject& root);

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
// A child stretched over the whole parent.
engine::SceneObject& Fill(engine::SceneObject& parent, std::string name);

std::shared_ptr<engine::Sprite> Shape(engine::Sprite::Shape shape, glm::vec4 color = glm::vec4(1.0f),
                                      std::string glyph = {});
// The one gold coin every screen shows.
std::shared_ptr<engine::Sprite> CoinSprite();

// An image on object, its sprite tinted by color.
engine::ui::Image& Image(engine::SceneObject& object, glm::vec4 color, std::shared_ptr<engine::Sprite> sprite,
                         bool raycastTarget = false);
engine::ui::Image& Image(engine::SceneObject& object, glm::vec4 color,
                         engine::Sprite::Shape shape = engine::Sprite::Shape::RoundedRectangle,
                         bool raycastTarget = false);

// A centred text over the whole of object; never a raycast target. Light texts get the dark
// outline that keeps them readable over the world.
engine::ui::Text& Label(engine::SceneObject& object, std::string text, int fontSize,
                        glm::vec4 color = Look::Palette::TextLight);
engine::ui::Text& Label(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize, glm::vec4 color = Look::Palette::TextLight);

// A rounded, coloured button that takes touches, with its caption (when given) in a child "Text".
engine::ui::Button& Button(engine::SceneObject& object, glm::vec4 color, std::string caption = {},
                           int fontSize = Look::FontSize::Button);
engine::ui::Button& Button(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string caption, glm::vec4 color = Look::Palette::Button,
                           int fontSize = Look::FontSize::Button);

// A small pulsing red dot in the corner of its parent.
engine::SceneObject& Dot(engine::SceneObject& parent);

}  // namespace Assets::Screens
