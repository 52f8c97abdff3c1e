/*
 * Wraps getters and setters in tween cores, hands the cores to the current runner and returns
 * handles to them. Plain values go through MakeValue and MakeTyped to a ValueCore, and Euler
 * rotations through RotateBy to a RotationCore; both paths end in Register. The transform
 * functions supply closures over a Transform pointer and name that transform as the target. A
 * sequence is registered empty and filled afterwards through its own handle.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

#include <cmath>

namespace engine {
namespace tween_detail {
namespace {

float Seconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

// Declared ahead because MakeTyped calls it, while its body needs HandleFactory, which is defined
// in between.
TweenHandle Register(std::shared_ptr<Core> core, const EngineObject* target, float duration);

// T is the type the getter and setter exchange; S is the type the interpolation is calculated in.
template <class T, class S>
TweenHandle MakeTyped(const EngineObject* target, std::function<T()> get, std::function<void(T)> set, T end,
                      float duration) {
  TweenRunner& runner = TweenRunner::Current();
  auto core = std::make_shared<ValueCore<T, S>>(&runner, std::move(get), std::move(set), end);
  return Register(std::move(core), target, duration);
}

}  // namespace

// Handles are made here only; TweenHandle's core constructor is private to the module.
struct HandleFactory {
  static TweenHandle Tweens(std::shared_ptr<Core> core) { return TweenHandle(std::move(core)); }
};

namespace {
TweenHandle Register(std::shared_ptr<Core> core, const EngineObject* target, float duration) {
  core->duration = Seconds(duration);
  // The core keeps the target's token, not the object, so it can still ask whether the target is
  // alive after the object is gone. Without a target that check always passes.
  if (target) core->target = target->Token();
  // Duration and target are set before the runner gets the core. The pointer is not moved here,
  // because the handle returned below shares the same core.
  core->runner->Add(core);
  return HandleFactory::Tweens(std::move(core));
}
}  // namespace

TweenHandle MakeValue(const EngineObject* target, std::function<float()> get, std::function<void(float)> set, float end,
                      float duration) {
  return MakeTyped<float, float>(target, std::move(get), std::move(set), end, duration);
}
// Calculated in double, which holds every 32-bit int exactly; float would already turn 16777217
// into 16777216.
TweenHandle MakeValue(const EngineObject* target, std::function<int()> get, std::function<void(int)> set, int end,
                      float duration) {
  return MakeTyped<int, double>(target, std::move(get), std::move(set), end, duration);
}
TweenHandle MakeValue(const EngineObject* target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                      glm::vec2 end, float duration) {
  return MakeTyped<glm::vec2, glm::vec2>(target, std::move(get), std::move(set), end, duration);
}
TweenHandle MakeValue(const EngineObject* target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                      glm::vec3 end, float duration) {
  return MakeTyped<glm::vec3, glm::vec3>(target, std::move(get), std::move(set), end, duration);
}
TweenHandle MakeValue(const EngineObject* target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                      glm::vec4 end, float duration) {
  return MakeTyped<glm::vec4, glm::vec4>(target, std::move(get), std::move(set), end, duration);
}
TweenHandle MakeValue(const EngineObject* target, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                      glm::quat end, float duration) {
  return MakeTyped<glm::quat, glm::quat>(target, std::move(get), std::move(set), end, duration);
}

}  // namespace tween_detail

namespace {

// One axis of a position: the other axes are read at every step, so tweens on different axes
// of one transform play together.
template <int Axis>
TweenHandle AxisMove(Transform& t, float end, float duration, bool world) {
  // The closures hold a raw pointer. As the transform is also the target, the core checks its
  // token before calling the setter, and the pointer is not followed after the transform is
  // destroyed.
  Transform* p = &t;
  if (world)
    return Tween::To(
        t, [p] { return p->Position()[Axis]; },
        [p](float v) {
          glm::vec3 q = p->Position();
          q[Axis] = v;
          p->SetPosition(q);
        },
        end, duration);
  return Tween::To(
      t, [p] { return p->LocalPosition()[Axis]; },
      [p](float v) {
        glm::vec3 q = p->LocalPosition();
        q[Axis] = v;
        p->SetLocalPosition(q);
      },
      end, duration);
}

}  // namespace

TweenHandle Tween::Move(Transform& t, const glm::vec3& end, float duration) {
  Transform* p = &t;
  // The setter writes all three axes at every step, so a MoveX running on the same transform
  // competes with this tween, and the one applied later in the frame wins.
  return To(
      t, [p] { return p->Position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, end, duration);
}
TweenHandle Tween::MoveX(Transform& t, float end, float duration) { return AxisMove<0>(t, end, duration, true); }
TweenHandle Tween::MoveY(Transform& t, float end, float duration) { return AxisMove<1>(t, end, duration, true); }
TweenHandle Tween::MoveZ(Transform& t, float end, float duration) { return AxisMove<2>(t, end, duration, true); }

TweenHandle Tween::LocalMove(Transform& t, const glm::vec3& end, float duration) {
  Transform* p = &t;
  return To(
      t, [p] { return p->LocalPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); }, end, duration);
}
TweenHandle Tween::LocalMoveX(Transform& t, float end, float duration) { return AxisMove<0>(t, end, duration, false); }
TweenHandle Tween::LocalMoveY(Transform& t, float end, float duration) { return AxisMove<1>(t, end, duration, false); }
TweenHandle Tween::LocalMoveZ(Transform& t, float end, float duration) { return AxisMove<2>(t, end, duration, false); }

// Goes through RotateBy, not To, so that the end stays in Euler angles until the tween starts. As
// a quaternion, 720 degrees about one axis would be no turn at all, and FastBeyond360 could not
// play the two turns.
TweenHandle Tween::Rotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode) {
  Transform* p = &t;
  return RotateBy(
      &t, [p] { return p->Rotation(); }, [p](glm::quat q) { p->SetRotation(q); }, endDegrees, duration, mode);
}

TweenHandle Tween::LocalRotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode) {
  Transform* p = &t;
  return RotateBy(
      &t, [p] { return p->LocalRotation(); }, [p](glm::quat q) { p->SetLocalRotation(q); }, endDegrees, duration, mode);
}

// Target may be null; the getter and setter must then stay usable for as long as the tween lives.
TweenHandle Tween::RotateBy(const EngineObject* target, std::function<glm::quat()> getter,
                            std::function<void(glm::quat)> setter, const glm::vec3& endDegrees, float duration,
                            RotateMode mode) {
  TweenRunner& runner = TweenRunner::Current();
  auto core =
      std::make_shared<tween_detail::RotationCore>(&runner, std::move(getter), std::move(setter), endDegrees, mode);
  return tween_detail::Register(std::move(core), target, duration);
}

TweenHandle Tween::Scale(Transform& t, const glm::vec3& end, float duration) {
  Transform* p = &t;
  return To(
      t, [p] { return p->LocalScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, end, duration);
}

TweenHandle Tween::Scale(Transform& t, float uniformEnd, float duration) {
  return Scale(t, glm::vec3(uniformEnd), duration);
}

// The new sequence has length 0 and no target of its own; it takes on the targets of the tweens
// nested in it. It is with the runner from this moment, before anything has been added.
Sequence Tween::NewSequence() {
  TweenRunner& runner = TweenRunner::Current();
  auto core = std::make_shared<tween_detail::SequenceCore>(&runner);
  runner.Add(core);
  return Sequence(std::move(core));
}

int Tween::Kill(const EngineObject& target) {
  TweenRunner* runner = TweenRunner::CurrentOrNull();
  return runner ? runner->Kill(target) : 0;
}

}  // namespace engine
