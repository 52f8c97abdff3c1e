#pragma once
// A behaviour on a scene object. The engine calls the lifecycle operations; see Engine.h for
// their order.
#include "engine/async/RoutineHandle.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Engine;
class Routine;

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

 protected:
  virtual void OnWake() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}
  virtual void OnQuit() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineScheduler;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  SceneObject* _object = nullptr;
  Cloner _cloner = nullptr;
  bool _enabled = true;
  bool _woke = false;
  bool _enabledState = false;  // OnEnabled ran without a matching OnDisabled
  bool _started = false;
  bool _destroyPending = false;
  int _frameIndex = -1;
  int _routineCount = 0;
};

}  // namespace engine
