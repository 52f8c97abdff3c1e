#pragma once
// Making tweens. A tween interpolates a value from its start (read when its delay ends) to an
// end over a duration, with an ease (OutQuad unless set), loops and callbacks; the current
// engine's runner plays it once a frame, after the frame phase. Tweens on a transform target
// it: they keep playing while its object is inactive and die silently, without callbacks, when
// it is destroyed. A tween made with To and no target must not outlive what its getter and
// setter touch; give it a target for that.
//
//   Tween::LocalMoveX(transform, -3.5f, 0.35f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
//   Tween::To(image, [&] { return image.Alpha(); }, [&](float a) { image.SetAlpha(a); }, 0.0f, 1.4f);
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace tween_detail {
// The value kinds a tween interpolates; the getter's result type picks one.
TweenHandle MakeValue(const EngineObject* target, std::function<float()> get, std::function<void(float)> set, float end,
                      float duration);
TweenHandle MakeValue(const EngineObject* target, std::function<int()> get, std::function<void(int)> set, int end,
                      float duration);
TweenHandle MakeValue(const EngineObject* target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                      glm::vec2 end, float duration);
TweenHandle MakeValue(const EngineObject* target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                      glm::vec3 end, float duration);
TweenHandle MakeValue(const EngineObject* target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                      glm::vec4 end, float duration);
TweenHandle MakeValue(const EngineObject* target, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                      glm::quat end, float duration);

template <class V>
inline constexpr bool kTweenable =
    std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, glm::vec2> ||
    std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4> || std::is_same_v<V, glm::quat>;
}  // namespace tween_detail

class Tween {
 public:
  // ---- any value: float, int (rounded halves to even), glm::vec2, vec3, vec4 (colours) and
  // glm::quat (the shortest arc). The getter's result type decides the kind.
  template <class Getter, class Setter, class End>
  static TweenHandle To(Getter&& getter, Setter&& setter, const End& end, float duration) {
    return Make(nullptr, std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
  }
  // The same with a target: it dies silently with the target, and Kill(target) kills it.
  template <class Getter, class Setter, class End>
  static TweenHandle To(const EngineObject& target, Getter&& getter, Setter&& setter, const End& end, float duration) {
    return Make(&target, std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
  }

  // ---- transforms (world or local position, per axis too; the other axes stay free for
  // other tweens)
  static TweenHandle Move(Transform& t, const glm::vec3& end, float duration);
  static TweenHandle MoveX(Transform& t, float end, float duration);
  static TweenHandle MoveY(Transform& t, float end, float duration);
  static TweenHandle MoveZ(Transform& t, float end, float duration);
  static TweenHandle LocalMove(Transform& t, const glm::vec3& end, float duration);
  static TweenHandle LocalMoveX(Transform& t, float end, float duration);
  static TweenHandle LocalMoveY(Transform& t, float end, float duration);
  static TweenHandle LocalMoveZ(Transform& t, float end, float duration);
  // Euler angles in degrees.
  static TweenHandle Rotate(Transform& t, const glm::vec3& endDegrees, float duration,
                            RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform& t, const glm::vec3& endDegrees, float duration,
                                 RotateMode mode = RotateMode::Fast);
  // Local scale.
  static TweenHandle Scale(Transform& t, const glm::vec3& end, float duration);
  static TweenHandle Scale(Transform& t, float uniformEnd, float duration);

  // Euler-angle rotation of any quaternion property.
  static TweenHandle RotateBy(const EngineObject* target, std::function<glm::quat()> getter,
                              std::function<void(glm::quat)> setter, const glm::vec3& endDegrees, float duration,
                              RotateMode mode);

  static Sequence NewSequence();

  // Kills every tween with this target or id and every sequence holding one, without
  // completing them (kill callbacks run). For a scene object that is every tween made for it,
  // its transform or any of its components; a transform or component is a target of its own.
  // Returns how many tweens and sequences it killed.
  static int Kill(const EngineObject& target);

 private:
  template <class Getter, class Setter, class End>
  static TweenHandle Make(const EngineObject* target, Getter&& getter, Setter&& setter, const End& end,
                          float duration) {
    using V = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(tween_detail::kTweenable<V>,
                  "a tween's getter returns float, int, glm::vec2, glm::vec3, glm::vec4 or glm::quat");
    return tween_detail::MakeValue(target, std::function<V()>(std::forward<Getter>(getter)),
                                   std::function<void(V)>(std::forward<Setter>(setter)), static_cast<V>(end), duration);
  }
};

}  // namespace engine
