#pragma once
// A sprite drawn in a rectangle, tinted by the colour: whole (Simple) or partly (Filled: a
// horizontal or vertical bar from an edge, or a radial sweep of 360 degrees from a side, either
// way round, covering the fill amount). With preserve aspect the sprite keeps its proportions,
// fitted and centred in the rectangle. Its preferred size is the sprite's size in pixels.
#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <memory>

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins per method.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value) { _preserveAspect = value; }
  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  // One of the origin enums of the fill method, as a number.
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool value) { _fillClockwise = value; }
  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  // Where the sprite is drawn, in the element's own space.
  engine::ui::Rect DrawnRect() const;
  // Whether a point of the element's own space is drawn.
  bool Covers(glm::vec2 localPoint) const;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

 private:
  std::shared_ptr<Sprite> _sprite;
  bool _preserveAspect = false;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  float _fillAmount = 1.0f;
};

}  // namespace engine::ui
