#pragma once
// The engine runtime: scenes, the object lifecycle and the frame loop. One thread.
//
// Lifecycle: instantiating an active object runs, per object parent first and per component in
// order, OnWake then OnEnabled before Instantiate returns. Inactive objects wake on their first
// activation. OnFirstFrame runs once before a component's first OnFrame, in the next frame phase
// in which it is active and enabled. Destroy is deferred to the end of the frame; DestroyNow acts
// at once (the memory itself is released at the end of the frame, so callers up the stack stay safe).
//
// Frame: time -> input -> fixed steps (OnFixedStep, physics, contacts) -> OnFirstFrame/OnFrame ->
// timed routines -> task continuations -> tweens -> OnLateFrame -> deferred destroys -> render.
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ObjectTemplate;

enum class FramePhase { Input, AfterFixedStep, Tweens, Render };

struct TimeState {
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
};

struct InstantiateOptions {
  Transform* parent = nullptr;
  // Without a parent the copy becomes a root of this scene (default: the active one).
  Scene* scene = nullptr;
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  // With a parent and no position: keep the original's world placement instead of its local one.
  bool worldPositionStays = false;
  // Runs on the copy after it is placed and before anything in it wakes (injection).
  std::function<void(SceneObject&)> beforeWake;
};

class SystemHandle {
 public:
  SystemHandle() = default;
  SystemHandle(const SystemHandle&) = delete;
  SystemHandle(SystemHandle&& o) noexcept : _release(std::move(o._release)) { o._release = nullptr; }
  SystemHandle& operator=(SystemHandle&& o) noexcept {
    Reset();
    _release = std::move(o._release);
    o._release = nullptr;
    return *this;
  }
  ~SystemHandle() { Reset(); }
  // Leaves the system registered for the rest of the engine's life (engine-wide modules that
  // live exactly as long as their engine).
  void Detach() { _release = nullptr; }
  void Reset() {
    if (_release) {
      auto r = std::move(_release);
      _release = nullptr;
      r();
    }
  }

 private:
  friend class Engine;
  explicit SystemHandle(std::function<void()> release) : _release(std::move(release)) {}
  std::function<void()> _release;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- scenes
  Scene& ActiveScene() const { return *_activeScene; }
  Scene& PersistentScene() const { return *_persistent; }
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
  const std::string& ActiveSceneName() const { return _activeScene->Name(); }
  // Replaces every loaded scene (their objects are destroyed; the persistent scene stays),
  // makes this one active and live, runs the SceneWakeHooks on its roots, then wakes its objects.
  void ActivateSingle(std::unique_ptr<Scene> scene);

  // ---- objects
  SceneObject& Instantiate(const SceneObject& original, const InstantiateOptions& options = {});
  SceneObject& Instantiate(const ObjectTemplate& original, const InstantiateOptions& options = {});
  void Destroy(SceneObject& object, float delaySeconds = 0.0f);
  void Destroy(Component& component, float delaySeconds = 0.0f);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void KeepAcrossScenes(SceneObject& object);

  template <class T>
  T* FindFirstActive() const;
  template <class T>
  std::vector<T*> FindAllActive() const;
  template <class Fn>
  void ForEachActiveObject(Fn&& fn) const;

  // ---- application events
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);
  // OnQuit to every active component, then everything is destroyed.
  void Quit();
  bool IsQuitting() const { return _quitting; }
  // Engine-level listeners of quit, told after every component's OnQuit.
  SystemHandle AddQuitListener(std::function<void()> listener);
  // Engine-level listeners of focus changes, told after every active component: for what must
  // hear them while its object is switched off.
  SystemHandle AddFocusListener(std::function<void(bool)> listener);

  // ---- frame loop
  void Step(float unscaledDeltaSeconds);
  TimeState& Time() { return _time; }
  const TimeState& Time() const { return _time; }
  SystemHandle AddSystem(FramePhase phase, std::function<void()> system);
  TaskScheduler& Tasks() { return _tasks; }
  RoutineScheduler& Routines() { return _routines; }

  // ---- used by scene objects and components
  void OnAttached(SceneObject& root);
  void OnActiveChanged(SceneObject& object, bool nowActive);
  void OnComponentAdded(Component& component);
  void OnComponentEnabledChanged(Component& component);

 private:
  struct PendingDestroy {
    std::shared_ptr<LifeToken> token;
    SceneObject* object;
    Component* component;
    double due;
  };
  struct SystemEntry {
    uint64_t id;
    std::shared_ptr<std::function<void()>> fn;
  };

  void WakeTree(SceneObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void DisableTree(SceneObject& object, bool destroying = false);
  template <class Fn>
  void VisitTree(SceneObject& object, Fn&& fn);
  void DestroyTreeNow(SceneObject& object);
  void DestroyComponentNow(Component& c);
  void RunPhaseSystems(FramePhase phase);
  void RunFirstFrames();
  template <class Fn>
  void ForEachRunning(Fn&& fn);
  void ProcessDestroys();
  void CompactFrameList();
  void DestroyEverything(bool callbacks);
  template <class Fn>
  void Guard(const Component& c, const char* what, Fn&& fn);
  void SetObjectAndChildrenDead(SceneObject& object);

  TimeState _time;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  std::unique_ptr<Scene> _persistent;
  std::vector<Component*> _frameList;  // enabled components, in enable order; null = removed
  std::size_t _frameListHoles = 0;
  std::vector<Component*> _pendingFirstFrame;
  std::vector<PendingDestroy> _pendingDestroys;
  std::vector<std::unique_ptr<SceneObject>> _graveyardObjects;
  std::vector<std::unique_ptr<Component>> _graveyardComponents;
  std::vector<SystemEntry> _systems[4];
  // Reused each frame: a system may add or remove systems while the phase runs.
  std::vector<std::shared_ptr<std::function<void()>>> _systemSnapshot[4];
  std::vector<std::unique_ptr<Scene>> _retiredScenes;
  std::vector<std::pair<uint64_t, std::function<void()>>> _quitListeners;
  std::vector<std::pair<uint64_t, std::function<void(bool)>>> _focusListeners;
  uint64_t _nextSystemId = 1;
  TaskScheduler _tasks;
  RoutineScheduler _routines;
  bool _quitting = false;
  bool _tearingDown = false;
  Engine* _previous = nullptr;
};

// ---- free functions for game code, on the current engine
SceneObject& Instantiate(const SceneObject& original, const InstantiateOptions& options = {});
SceneObject& Instantiate(const ObjectTemplate& original, const InstantiateOptions& options = {});
SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent);
SceneObject& Instantiate(const ObjectTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);
void Destroy(SceneObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);
void DestroyNow(SceneObject& object);
void DestroyNow(Component& component);
void KeepAcrossScenes(SceneObject& object);
std::string ActiveSceneName();
template <class T>
T* FindFirstActive() {
  return Engine::Current().FindFirstActive<T>();
}

template <class Fn>
void Engine::ForEachActiveObject(Fn&& fn) const {
  auto visit = [&](auto& self, SceneObject& o) -> void {
    if (!o.ActiveInHierarchy()) return;
    fn(o);
    for (std::size_t i = 0; i < o.Children().size(); ++i) self(self, *o.Children()[i]);
  };
  for (auto& scene : _scenes)
    for (auto& root : scene->Roots()) visit(visit, *root);
  for (auto& root : _persistent->Roots()) visit(visit, *root);
}

template <class T>
T* Engine::FindFirstActive() const {
  T* found = nullptr;
  auto visit = [&](auto& self, SceneObject& o) -> bool {
    if (!o.ActiveInHierarchy()) return false;
    if (auto* t = o.GetComponent<T>()) {
      found = t;
      return true;
    }
    for (auto& child : o.Children())
      if (self(self, *child)) return true;
    return false;
  };
  for (auto& scene : _scenes)
    for (auto& root : scene->Roots())
      if (visit(visit, *root)) return found;
  for (auto& root : _persistent->Roots())
    if (visit(visit, *root)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindAllActive() const {
  std::vector<T*> out;
  ForEachActiveObject([&](SceneObject& o) {
    for (auto* t : o.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

}  // namespace engine
