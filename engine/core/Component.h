#pragma once
// A behaviour on a scene object. The engine calls the lifecycle operations; see Engine.h for
// their order.
#include "engine/async/RoutineHandle.h"
#include "engine/core/Object.h"
#include "engine/events/Subscription.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Engine;
class Routine;
class Component;

// The per-frame phases a component takes part in only if its class overrides them.
enum FramePhaseBit : uint8_t { kFixedStepPhase = 1, kFramePhase = 2, kLateFramePhase = 4, kFirstFramePhase = 8 };

// What the engine knows of a component class: how to copy it, the extent of its memory (the
// subscriptions in it end when it dies), and the phases it leaves to the base class. Those are
// learned on the first call: only the engine can reach the base's phase bodies, so one running
// means the class has no override.
struct ComponentType {
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  std::size_t size = 0;
  uint8_t idlePhases = 0;
  // Per looked-up type (by LookupTypeId): where that type sits from the Component base in an
  // object of this class, learned by the first lookup. The layout of a complete object is fixed,
  // so one dynamic_cast per pair of classes answers every later lookup.
  static constexpr int32_t kUnknown = INT32_MIN;
  static constexpr int32_t kNotA = INT32_MAX;
  std::vector<int32_t> offsets;
};

namespace detail {
uint32_t NewLookupTypeId();
// A small dense id per type that components are looked up by.
template <class T>
uint32_t LookupTypeId() {
  static const uint32_t id = NewLookupTypeId();
  return id;
}
}  // namespace detail

class Component;
// The component as a T (a class or an interface it derives from), or null: dynamic_cast's
// answer, without a walk of the class hierarchy after the first time per pair of classes.
template <class T>
T* ComponentCast(Component* c);

class Component : public EngineObject {
 public:
  Component() = default;
  // Copies take the authored state only; run-time state starts fresh.
  Component(const Component& other) : EngineObject(other), _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& Object() const { return *_object; }
  Transform& GetTransform() const;
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasWoken() const { return _woke; }

  template <class T>
  T* GetComponent() const;

  // Timed routines run on this component's object and stop when it is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // A one-shot timed call in scaled time; survives deactivation, ends with the component.
  void CallAfter(float seconds, std::function<void()> call);

  // Subscriptions that end when this component is destroyed, wherever their handles are kept (a
  // container, a map, the heap). A handle that is a direct member ends then anyway.
  template <class E, class H>
  [[nodiscard]] Subscription Subscribe(E& event, H&& handler) {
    return Tie(event.Subscribe(std::forward<H>(handler)));
  }
  [[nodiscard]] Subscription Tie(Subscription subscription) {
    subscription.TieTo(_tied);
    return subscription;
  }

 protected:
  virtual void OnWake() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}
  virtual void OnQuit() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineScheduler;
  template <class T>
  friend T* ComponentCast(Component* c);

  // Per-frame phases: overridable (in any access), never called from a derived class.
  virtual void OnFirstFrame() { MarkIdle(kFirstFramePhase); }
  virtual void OnFrame() { MarkIdle(kFramePhase); }
  virtual void OnLateFrame() { MarkIdle(kLateFramePhase); }
  virtual void OnFixedStep() { MarkIdle(kFixedStepPhase); }
  void MarkIdle(FramePhaseBit phase) {
    if (_type) _type->idlePhases |= phase;
  }

  SceneObject* _object = nullptr;
  ComponentType* _type = nullptr;
  bool _enabled = true;
  bool _woke = false;
  bool _enabledState = false;  // OnEnabled ran without a matching OnDisabled
  bool _started = false;
  bool _destroyPending = false;
  int _phaseIndex[3] = {-1, -1, -1};  // place in the engine's fixed step, frame and late lists
  int _routineCount = 0;
  SubscriptionOwner _tied;
};

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    ComponentType* type = c->_type;
    if (!type) return dynamic_cast<T*>(c);
    const uint32_t id = detail::LookupTypeId<T>();
    if (id < type->offsets.size()) {
      const int32_t at = type->offsets[id];
      if (at == ComponentType::kNotA) return nullptr;
      if (at != ComponentType::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
    } else {
      type->offsets.resize(id + 1, ComponentType::kUnknown);
    }
    T* t = dynamic_cast<T*>(c);
    type->offsets[id] = t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : ComponentType::kNotA;
    return t;
  }
}

}  // namespace engine
