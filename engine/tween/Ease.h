#pragma once
// Named easing curves: each maps the played fraction of a loop (0..1) to the fraction of the
// change applied. Back and Elastic overshoot; every curve gives 0 at 0 and 1 at 1.
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// t is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace engine
