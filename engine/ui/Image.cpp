/*
 * Works out where a sprite is drawn and which points of that area its fill covers. DrawnRect fits
 * the sprite into the element's rectangle; Covers tests a point against that result first and then
 * against the fill amount. The sprite's size is reported to layout, so changing the sprite asks
 * for a rebuild.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  if (auto* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Image::SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

engine::ui::Rect Image::DrawnRect() const {
  // The qualified name is needed because plain Rect means the inherited accessor here.
  engine::ui::Rect box = Rect() ? Rect()->GetRect() : engine::ui::Rect{};
  if (!_preserveAspect || !_sprite || box.size.x <= 0.0f || box.size.y <= 0.0f) return box;
  float spriteAspect = _sprite->Aspect();
  float boxAspect = box.size.x / box.size.y;
  glm::vec2 size = box.size;
  // A sprite wider in proportion than the box takes the full width: aspect 2 in 100 by 100 gives
  // 100 by 50.
  if (spriteAspect > boxAspect) size.y = size.x / spriteAspect;
  else size.x = size.y * spriteAspect;
  return {box.Center() - size * 0.5f, size};
}

bool Image::Covers(glm::vec2 p) const {
  engine::ui::Rect drawn = DrawnRect();
  if (drawn.size.x <= 0.0f || drawn.size.y <= 0.0f || !drawn.Contains(p)) return false;
  if (_type == Type::Simple) return true;
  if (_fillAmount >= 1.0f) return true;
  if (_fillAmount <= 0.0f) return false;
  glm::vec2 uv = (p - drawn.min) / drawn.size;
  switch (_fillMethod) {
    case FillMethod::Horizontal:
      return (_fillOrigin == static_cast<int>(OriginHorizontal::Right) ? 1.0f - uv.x : uv.x) < _fillAmount;
    case FillMethod::Vertical:
      return (_fillOrigin == static_cast<int>(OriginVertical::Top) ? 1.0f - uv.y : uv.y) < _fillAmount;
    case FillMethod::Radial360: {
      glm::vec2 d = uv - glm::vec2(0.5f);
      if (d == glm::vec2(0.0f)) return true;
      // The sweep starts at the origin side and turns clockwise or counter-clockwise from it.
      static constexpr float kStart[] = {-0.25f, 0.0f, 0.25f, 0.5f};  // bottom, right, top, left, in turns
      float angle = std::atan2(d.y, d.x) / (2.0f * std::numbers::pi_v<float>);  // counter-clockwise turns from +x
      float from = kStart[std::clamp(_fillOrigin, 0, 3)];
      float turn = _fillClockwise ? from - angle : angle - from;
      // Wraps into 0..1. Clockwise from the bottom (-0.25), the lower left (-0.375) is 0.125 turns
      // away; the right (0.0) gives -0.25, which wraps to 0.75.
      turn -= std::floor(turn);
      return turn < _fillAmount;
    }
  }
  return true;
}

// Without a sprite this is 0, which counts as an opinion, unlike -1.
float Image::PreferredWidth() const { return _sprite ? static_cast<float>(_sprite->Width()) : 0.0f; }
float Image::PreferredHeight() const { return _sprite ? static_cast<float>(_sprite->Height()) : 0.0f; }

}  // namespace engine::ui
