#pragma once
// An engine stepped in frames of 0.1 s (0.25 s where the check needs exact sums), one target
// object, and a float that tweens can drive.
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace tween_test {

class TweenTest : public engine_test::EngineTest {
 public:
  TweenTest() { driver.SetFrameDelta(0.1f); }

  // A linear float tween of `value` on the target object.
  engine::TweenHandle Value(float end, float duration) {
    return engine::Tween::To(
               obj, [this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(engine::Ease::Linear);
  }
  // Records the callbacks of a tween or sequence into the call log under a name.
  template <class H>
  H& Record(H& h, const std::string& name) {
    h.OnStart([this, name] { Mark(name + ".start"); })
        .OnStepComplete([this, name] { Mark(name + ".step"); })
        .OnComplete([this, name] { Mark(name + ".complete"); })
        .OnKill([this, name] { Mark(name + ".kill"); });
    return h;
  }
  void Step(int frames = 1) { driver.Step(frames); }

  engine::SceneObject& obj = Make("Target");
  engine::Transform& tf = obj.GetTransform();
  float value = 0.0f;
};

}  // namespace tween_test
