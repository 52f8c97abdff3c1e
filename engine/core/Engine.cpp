/*
 * Runs the life of scene objects: it wakes, enables, steps, disables and destroys them, one Step
 * per frame. Enabled components sit in per-phase lists of raw pointers, and a slot is set to null
 * when its component leaves, so lists can change while they are walked. Destroyed objects move to
 * graveyards that Step empties at its end, which keeps pointers held by running callbacks valid
 * until then. Callbacks can re-enter nearly any operation here, so flags are set before calls and
 * checked again after them.
 */
#include "engine/core/Engine.h"

#include "engine/core/Clone.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneWakeHook.h"
#include "engine/core/TypeName.h"
#include "engine/events/Subscription.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
// Engines nest: the constructor saves the previous one and the destructor puts it back.
Engine* g_current = nullptr;
// Tolerance in seconds for rounding in summed times, used for fixed steps and for due destroys.
constexpr double kFixedEpsilon = 1e-7;
}  // namespace

// The persistent scene is kept apart from _scenes, so ActivateSingle never empties it.
Engine::Engine() : _persistent(std::make_unique<Scene>("KeepAcrossScenes")) {
  _previous = g_current;
  g_current = this;
  _persistent->_live = true;
  auto first = std::make_unique<Scene>("Untitled");
  first->_live = true;
  _activeScene = first.get();
  _scenes.push_back(std::move(first));
}

Engine::~Engine() {
  _tearingDown = true;
  // Unwind every suspended task while everything it may touch still exists.
  _tasks.CancelAll();
  _routines.Clear();
  // These lists hold raw pointers and are emptied before the scenes free the components they point
  // to.
  _pendingFirstFrame.clear();
  for (auto& list : _phaseLists) list.clear();
  _scenes.clear();
  _persistent.reset();
  _graveyardObjects.clear();
  _graveyardComponents.clear();
  // Newest first: a system may use an older one while it goes.
  while (!_ownedSystems.empty()) {
    // The entry leaves the list before its object is destroyed at the end of the iteration, so a
    // lookup from that destructor finds only systems still standing.
    auto doomed = std::move(_ownedSystems.back().object);
    _ownedSystems.pop_back();
  }
  // Restored last, so destructors run above can still reach this engine through Current.
  g_current = _previous;
}

void* Engine::FindSystem(const void* type) const {
  for (auto& s : _ownedSystems)
    if (s.type == type) return s.object.get();
  return nullptr;
}

void Engine::DropSystem(const void* type) {
  auto it = std::find_if(_ownedSystems.begin(), _ownedSystems.end(), [&](auto& s) { return s.type == type; });
  if (it == _ownedSystems.end()) return;
  // The object outlives its entry and dies on return, when _ownedSystems is consistent again and
  // may be searched from its destructor.
  auto doomed = std::move(it->object);
  _ownedSystems.erase(it);
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// Keeps one failing callback from stopping the others: a std::exception is logged with class,
// callback and object name, and the caller carries on. Other thrown types pass through.
template <class Fn>
void Engine::Guard(const Component& c, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("{}.{} on '{}' failed: {}", ShortTypeName(typeid(c)), what, c._object ? c._object->Name() : "?", e.what());
  }
}

// ---------------------------------------------------------------- lifecycle

namespace {
// In the order of _phaseLists and _phaseIndex; the three must agree. The first-frame phase has no
// list here, since _pendingFirstFrame handles it.
constexpr FramePhaseBit kListPhase[3] = {kFixedStepPhase, kFramePhase, kLateFramePhase};
}  // namespace

void Engine::EnableComponent(Component& c) {
  // Set before OnEnabled runs, so a callback that switches the component off again gets a proper
  // DisableComponent.
  c._enabledState = true;
  const uint8_t idle = c._type ? c._type->idlePhases : 0;
  for (int l = 0; l < 3; ++l) {
    // Idle bits of 6, for example, mean neither OnFrame nor OnLateFrame is overridden, and the
    // component joins the fixed-step list alone.
    if (idle & kListPhase[l]) continue;
    // The remembered place lets LeavePhaseLists clear the slot without a search.
    c._phaseIndex[l] = static_cast<int>(_phaseLists[l].size());
    _phaseLists[l].push_back(&c);
  }
  // Switching off and on before the first frame adds a second entry; RunFirstFrames skips it
  // through _started.
  if (!c._started) _pendingFirstFrame.push_back(&c);
  Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
}

void Engine::LeavePhaseLists(Component& c) {
  for (int l = 0; l < 3; ++l)
    if (c._phaseIndex[l] >= 0) {
      // Cleared, not erased: a walk may be under way, and erasing would shift the other components
      // away from their stored indices. CompactPhaseLists closes the holes later.
      _phaseLists[l][c._phaseIndex[l]] = nullptr;
      ++_phaseListHoles[l];
      c._phaseIndex[l] = -1;
    }
}

// A dead component's handlers never run again, though its memory lives to the end of the frame.
void Engine::EndSubscriptions(Component& c) {
  // The cast to void gives the start of the complete object, which need not be where its Component
  // base sits, so the range covers members of derived classes too. Handles stored elsewhere are
  // ended through _tied.
  if (c._type) EndSubscriptionsWithin(dynamic_cast<const void*>(&c), c._type->size);
  c._tied.EndAll();
}

void Engine::DisableComponent(Component& c) {
  // Cleared before the callback, so switching the component off again inside OnDisabled does not
  // run it twice.
  c._enabledState = false;
  LeavePhaseLists(c);
  Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void Engine::WakeTree(SceneObject& o) {
  // Callbacks may destroy components, deactivate or destroy the object, or move children away:
  // each step re-checks, a changed component list is walked again (waking is idempotent), and
  // the children are those of the moment the components were done.
  auto awake = [&] { return o.ActiveInHierarchy() && o.IsAlive() && !o._beingDestroyed; };
  if (!awake()) return;
  for (std::size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    if (!c._woke) {
      // Marked first, so a nested WakeTree started from OnWake does not wake the component again.
      c._woke = true;
      Guard(c, "OnWake", [&] { c.OnWake(); });
    }
    if (!awake()) return;
    // OnWake may have destroyed the component, switched it off or already enabled it.
    if (c.IsAlive() && c._enabled && !c._enabledState) EnableComponent(c);
    if (!awake()) return;
    // The loop's increment wraps the maximum value to 0, which restarts the walk. If the component
    // at index 2 removes the one at index 0, it now sits at 1, slot 2 no longer matches, and the
    // walk begins again.
    if (i >= o._components.size() || o._components[i].get() != &c) i = static_cast<std::size_t>(-1);
  }
  if (o._children.empty()) return;
  std::vector<SceneObject*> children;
  children.reserve(o._children.size());
  for (auto& child : o._children) children.push_back(child.get());
  for (SceneObject* child : children) WakeTree(*child);
}

// Over snapshots: callbacks may add, remove or move components and children meanwhile. What died
// on the way is skipped (its memory lives until the end of the frame), and so is what left the tree.
template <class Fn>
void Engine::VisitTree(SceneObject& o, Fn&& fn) {
  std::vector<Component*> components;
  components.reserve(o._components.size());
  for (auto& c : o._components) components.push_back(c.get());
  for (Component* c : components)
    if (c->IsAlive() && c->_object == &o) fn(*c);
  // Taken after the component callbacks, so children they added are visited and those they moved
  // away are not.
  std::vector<SceneObject*> children;
  children.reserve(o._children.size());
  for (auto& child : o._children) children.push_back(child.get());
  for (SceneObject* child : children)
    if (child->IsAlive() && child->_parent == &o) VisitTree(*child, fn);
}

void Engine::DisableTree(SceneObject& o, bool destroying) {
  VisitTree(o, [&](Component& c) {
    // Reactivated by a callback meanwhile: leave it enabled.
    if (!destroying && c._object->ActiveInHierarchy()) return;
    // Tested apart from _enabledState, because switching a component off does not stop its
    // routines and a disabled one may still have some.
    if (c._routineCount > 0) _routines.StopAll(c);
    if (c._enabledState) DisableComponent(c);
  });
}

void Engine::OnAttached(SceneObject& root) { WakeTree(root); }

void Engine::OnActiveChanged(SceneObject& o, bool nowActive) {
  if (nowActive) WakeTree(o);
  else DisableTree(o);
}

void Engine::OnComponentAdded(Component& c) {
  SceneObject& o = *c._object;
  // On an inactive object nothing runs yet; WakeTree wakes the component when the object becomes
  // active.
  if (!o.ActiveInHierarchy()) return;
  c._woke = true;
  Guard(c, "OnWake", [&] { c.OnWake(); });
  if (c.IsAlive() && c._enabled && !c._enabledState && o.ActiveInHierarchy()) EnableComponent(c);
}

void Engine::OnComponentEnabledChanged(Component& c) {
  SceneObject& o = *c._object;
  if (c._enabled) {
    if (!o.ActiveInHierarchy() || c._enabledState) return;
    // A sibling's OnWake may enable this component before WakeTree reaches it. It is woken here so
    // that OnWake still precedes OnEnabled, and WakeTree then finds both done.
    if (!c._woke) {
      c._woke = true;
      Guard(c, "OnWake", [&] { c.OnWake(); });
    }
    if (c.IsAlive() && c._enabled && !c._enabledState) EnableComponent(c);
  } else if (c._enabledState) {
    DisableComponent(c);
  }
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::Instantiate(const SceneObject& original, const InstantiateOptions& options) {
  std::unique_ptr<SceneObject> copy;
  {
    // The session lives in its own block, so recording is over before the copy is attached and any
    // user code runs.
    CloneSession session;
    copy = original.CloneTreeInto(session);
    session.Remap();
  }
  // Taken before the pointer is moved into its parent or scene; the object itself stays where it
  // is.
  SceneObject& ref = *copy;
  Transform& t = ref.GetTransform();
  const Transform& src = original.GetTransform();
  bool originalNested = original.Parent() != nullptr;
  if (options.parent) {
    options.parent->Object().AttachChild(std::move(copy));
  } else {
    (options.scene ? options.scene : _activeScene)->AttachRoot(std::move(copy));
  }
  // An explicit pose wins. A position without a rotation leaves the copied rotation alone.
  if (options.position) {
    t.SetPosition(*options.position);
    if (options.rotation) t.SetRotation(*options.rotation);
  } else if (options.rotation) {
    t.SetRotation(*options.rotation);
  } else if ((options.parent && options.worldPositionStays) || (!options.parent && originalNested)) {
    // The copied local pose is relative to the original's parent. With a parent at x = 10 and a
    // local x of 1, the original stands at 11, and a root copy would otherwise land at 1.
    t.SetPosition(src.Position());
    t.SetRotation(src.Rotation());
  }
  // Runs once the copy is placed and before the WakeTree call below, so the caller can fill in
  // fields that OnWake reads.
  if (options.beforeWake) options.beforeWake(ref);
  if (ref.IsLive()) WakeTree(ref);
  return ref;
}

SceneObject& Engine::Instantiate(const ObjectTemplate& original, const InstantiateOptions& options) {
  return Instantiate(original.Root(), options);
}

void Engine::Destroy(SceneObject& object, float delaySeconds) {
  if (!object.IsAlive()) return;
  if (!object.IsLive()) {
    Log::Error("Destroying '{}' is not allowed: it is not in a live scene", object.Name());
    return;
  }
  object._destroyPending = true;
  // The token tells ProcessDestroys whether the target is still alive without touching the
  // pointer. The delay runs in scaled time, so it stands still while timeScale is 0; a negative
  // delay counts as none.
  _pendingDestroys.push_back({object.Token(), &object, nullptr, _time.time + std::max(0.0f, delaySeconds)});
}

void Engine::Destroy(Component& component, float delaySeconds) {
  if (!component.IsAlive()) return;
  if (!component._object || !component._object->IsLive()) {
    Log::Error("Destroying a {} is not allowed: it is not in a live scene", ShortTypeName(typeid(component)));
    return;
  }
  component._destroyPending = true;
  _pendingDestroys.push_back({component.Token(), nullptr, &component, _time.time + std::max(0.0f, delaySeconds)});
}

// Final sweep without callbacks. It reads the live lists rather than a snapshot, so it also covers
// components and children that destroy handlers added.
void Engine::SetObjectAndChildrenDead(SceneObject& o) {
  for (auto& c : o._components) {
    if (c->_routineCount > 0) _routines.StopAll(*c);
    // The memory is freed at the end of the frame, so a waiting entry must not keep the pointer;
    // RunFirstFrames skips nulls.
    if (!c->_started)
      std::replace(_pendingFirstFrame.begin(), _pendingFirstFrame.end(), c.get(), static_cast<Component*>(nullptr));
    LeavePhaseLists(*c);
    c->MarkDead();
    EndSubscriptions(*c);
  }
  o._transform->MarkDead();
  o.MarkDead();
  for (auto& child : o._children) SetObjectAndChildrenDead(*child);
}

void Engine::DestroyTreeNow(SceneObject& o) {
  if (o.IsLive()) {
    // The whole tree is disabled before the first OnDestroyed, so no handler there meets a
    // component of the tree that has yet to get its OnDisabled.
    DisableTree(o, true);
    VisitTree(o, [&](Component& c) {
      // OnDestroyed pairs with OnWake: a component that never woke is not told.
      if (c._woke) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
      EndSubscriptions(c);
    });
  }
  SetObjectAndChildrenDead(o);
}

void Engine::DestroyNow(SceneObject& object) {
  if (!object.IsAlive() || object._beingDestroyed) return;
  // Inside a tree that is already being destroyed the request is dropped, since the outer call
  // takes this object along.
  for (SceneObject* p = object.Parent(); p; p = p->Parent())
    if (p->_beingDestroyed) return;
  // Blocks a second destroy from a callback and makes WakeTree pass over the object.
  object._beingDestroyed = true;
  object._destroyPending = true;
  DestroyTreeNow(object);
  if (object._parent || object._scene) {
    // The tree leaves its parent or scene now, but its memory waits in the graveyard for callers
    // still holding references.
    auto owned = object.DetachSelf();
    if (owned) _graveyardObjects.push_back(std::move(owned));
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c._routineCount > 0) _routines.StopAll(c);
  bool live = c._object->IsLive();
  if (live && c._enabledState) DisableComponent(c);
  if (live && c._woke) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  if (!c._started)
    std::replace(_pendingFirstFrame.begin(), _pendingFirstFrame.end(), &c, static_cast<Component*>(nullptr));
  LeavePhaseLists(c);
  c.MarkDead();
  EndSubscriptions(c);
  auto& list = c._object->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Ownership moves out before the erase, which would otherwise free the component while its own
    // callback may be on the stack.
    _graveyardComponents.push_back(std::move(*it));
    list.erase(it);
    c._object->ComponentsChanged();
  }
}

void Engine::DestroyNow(Component& component) {
  if (!component.IsAlive()) return;
  component._destroyPending = true;
  DestroyComponentNow(component);
}

void Engine::KeepAcrossScenes(SceneObject& object) {
  if (object.Parent()) {
    Log::Warning("KeepAcrossScenes only works for root objects ('{}' has a parent)", object.Name());
    return;
  }
  // Does nothing if the object is already persistent or belongs to no scene.
  if (object._scene == _persistent.get() || !object._scene) return;
  auto owned = object._scene->TakeRoot(&object);
  _persistent->AttachRoot(std::move(owned));
}

void Engine::ProcessDestroys() {
  // Destroy handlers may destroy more; those due now go in the same frame.
  for (int round = 0; round < 16 && !_pendingDestroys.empty(); ++round) {
    std::vector<PendingDestroy> current;
    // Handlers append to the emptied member list, so the one being walked does not change.
    current.swap(_pendingDestroys);
    std::vector<PendingDestroy> later;
    bool any = false;
    for (auto& d : current) {
      // Checked before the pointers are used, because a target destroyed earlier may already be
      // freed.
      if (!d.token->alive) continue;
      // With a due time of 2.0, a clock at 1.99999995 counts as reached.
      if (d.due > _time.time + kFixedEpsilon) {
        later.push_back(d);
        continue;
      }
      any = true;
      if (d.object) DestroyNow(*d.object);
      else DestroyNow(*d.component);
    }
    // Requests made during this round join those not yet due, and the next round sorts them by
    // time.
    for (auto& d : _pendingDestroys) later.push_back(d);
    _pendingDestroys.swap(later);
    // Nothing was due, so only future requests remain and another round would change nothing.
    if (!any) break;
  }
}

void Engine::ActivateSingle(std::unique_ptr<Scene> scene) {
  for (auto& old : _scenes)
    while (!old->_roots.empty()) {
      SceneObject& root = *old->_roots.front();
      DestroyNow(root);
      // DestroyNow returns early for a root already being destroyed. Taking it out by hand keeps
      // the loop from meeting it forever.
      if (!old->_roots.empty() && old->_roots.front().get() == &root) _graveyardObjects.push_back(old->TakeRoot(&root));
    }
  // The old scenes may still be on the stack of whoever asked; free them with the graveyard.
  std::vector<std::unique_ptr<Scene>> old;
  old.swap(_scenes);
  Scene& ref = *scene;
  _scenes.push_back(std::move(scene));
  // The new scene is active and live before hooks and wake callbacks run, so objects they create
  // without naming a scene go into it.
  _activeScene = &ref;
  ref._live = true;
  for (auto& s : old) _retiredScenes.push_back(std::move(s));
  // The injection context of a scene is a hook on one of its roots.
  for (std::size_t i = 0; i < ref._roots.size(); ++i)
    for (auto* hook : ref._roots[i]->GetComponents<SceneWakeHook>()) {
      try {
        hook->BeforeSceneWakes(ref);
      } catch (const std::exception& e) {
        Log::Error("Scene hook failed on '{}': {}", ref.Name(), e.what());
      }
    }
  // A root may leave for the persistent scene while it wakes: walk a copy of the list.
  std::vector<SceneObject*> roots;
  roots.reserve(ref._roots.size());
  for (auto& root : ref._roots) roots.push_back(root.get());
  // A root destroyed by an earlier one's callbacks still has its memory, and WakeTree returns at
  // once for it.
  for (SceneObject* root : roots) WakeTree(*root);
}

// ---------------------------------------------------------------- application events

// Every enabled component of an active object, as they were when the call began; those that
// die on the way are skipped.
template <class Fn>
void Engine::TellActive(const char* what, Fn&& fn) {
  // The shared token outlives its component and shows whether the pointer may still be used.
  std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> list;
  ForEachActiveObject([&](SceneObject& o) {
    for (auto& c : o._components)
      if (c->_enabledState) list.emplace_back(c.get(), c->Token());
  });
  for (auto& entry : list) {
    Component& c = *entry.first;
    // Only life is checked again: a component switched off during the round is still told.
    if (entry.second->alive) Guard(c, what, [&] { fn(c); });
  }
}

void Engine::SetFocus(bool hasFocus) {
  TellActive("OnFocusChanged", [&](Component& c) { c.OnFocusChanged(hasFocus); });
  // A copy, so listeners may add or remove entries; one removed during the round is still called
  // this time.
  auto listeners = _focusListeners;
  for (auto& [id, fn] : listeners) fn(hasFocus);
}

namespace {
// Preferences live in memory until flushed; pause and quit are the last safe moments.
void FlushPreferences() {
  try {
    Preferences::Save();
  } catch (const std::exception& e) {
    Log::Error("Saving the preferences failed: {}", e.what());
  }
}
}  // namespace

void Engine::SetPaused(bool paused) {
  TellActive("OnPauseChanged", [&](Component& c) { c.OnPauseChanged(paused); });
  if (paused) FlushPreferences();
}

void Engine::Quit() {
  if (_quitting) return;
  // Set before any callback, so a Quit from a handler returns at once.
  _quitting = true;
  TellActive("OnQuit", [](Component& c) { c.OnQuit(); });
  auto listeners = _quitListeners;
  for (auto& [id, fn] : listeners) fn();
  // After handlers and listeners, so values they store are saved as well.
  FlushPreferences();
  DestroyEverything();
}

void Engine::DestroyEverything() {
  // Later roots go before earlier ones, and the persistent scene outlasts the others.
  for (auto& scene : _scenes)
    while (!scene->_roots.empty()) {
      SceneObject& root = *scene->_roots.back();
      DestroyNow(root);
    }
  while (!_persistent->_roots.empty()) DestroyNow(*_persistent->_roots.back());
}

SystemHandle Engine::AddFocusListener(std::function<void(bool)> listener) {
  uint64_t id = _nextSystemId++;
  _focusListeners.emplace_back(id, std::move(listener));
  // The entry is found by id because positions shift when other listeners leave.
  return SystemHandle([this, id] { std::erase_if(_focusListeners, [&](auto& e) { return e.first == id; }); });
}

SystemHandle Engine::AddQuitListener(std::function<void()> listener) {
  uint64_t id = _nextSystemId++;
  _quitListeners.emplace_back(id, std::move(listener));
  return SystemHandle([this, id] { std::erase_if(_quitListeners, [&](auto& e) { return e.first == id; }); });
}

// ---------------------------------------------------------------- frame loop

SystemHandle Engine::AddSystem(FramePhase phase, std::function<void()> system) {
  uint64_t id = _nextSystemId++;
  auto& list = _systems[static_cast<int>(phase)];
  // Held by shared_ptr so that a system can remove itself while running: the snapshot in
  // RunPhaseSystems keeps the function alive.
  list.push_back({id, std::make_shared<std::function<void()>>(std::move(system))});
  return SystemHandle([this, phase, id] {
    std::erase_if(_systems[static_cast<int>(phase)], [&](auto& e) { return e.id == id; });
  });
}

void Engine::RunPhaseSystems(FramePhase phase) {
  auto& list = _systems[static_cast<int>(phase)];
  if (list.empty()) return;
  auto& snapshot = _systemSnapshot[static_cast<int>(phase)];
  snapshot.clear();
  // Systems added during the run wait for the next one, and those removed still run this time. The
  // snapshot is a member, so its storage is reused from frame to frame.
  for (auto& s : list) snapshot.push_back(s.fn);
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    try {
      (*snapshot[i])();
    } catch (const std::exception& e) {
      Log::Error("Engine system failed: {}", e.what());
    }
  }
  // Drops the extra references, so removed systems free what they captured.
  snapshot.clear();
}

void Engine::RunFirstFrames() {
  if (_pendingFirstFrame.empty()) return;
  std::vector<Component*> pending;
  // Components enabled by an OnFirstFrame go into the emptied list and start on the next call.
  pending.swap(_pendingFirstFrame);
  for (Component* c : pending) {
    // A component disabled meanwhile is dropped here; EnableComponent queues it again because
    // _started is still false.
    if (!c || c->_started || !c->_enabledState || !c->IsAlive()) continue;
    c->_started = true;
    // Marked as started even without an override, since ForEachRunning passes over components that
    // are not.
    if (c->_type && (c->_type->idlePhases & kFirstFramePhase)) continue;
    Guard(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
  }
}

// A component whose call reached the base class leaves the list (and so does every other of its
// class when its turn comes, or at once when it is next enabled).
template <class Fn>
void Engine::ForEachRunning(PhaseList list, FramePhaseBit phase, Fn&& fn) {
  auto& components = _phaseLists[list];
  // The count is fixed, so components joining during the walk wait for the next one. Access is by
  // index because a join may reallocate the list.
  const std::size_t n = components.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components[i];
    if (!c || !c->_started) continue;
    fn(*c);
    // The first call of an inherited OnFrame sets the class's idle bit, and the slot is given up
    // here. The index is compared because the callback may have disabled and re-enabled the
    // component, which then no longer owns this slot.
    if (c->_type && (c->_type->idlePhases & phase) && c->_phaseIndex[list] == static_cast<int>(i)) {
      components[i] = nullptr;
      ++_phaseListHoles[list];
      c->_phaseIndex[list] = -1;
    }
  }
}

void Engine::CompactPhaseLists() {
  for (int l = 0; l < 3; ++l) {
    auto& components = _phaseLists[l];
    // Waits until at least a quarter of the slots are empty: of 100, 24 holes stay and 25 trigger
    // the pass. The order of the survivors is kept.
    if (_phaseListHoles[l] == 0 || _phaseListHoles[l] * 4 < components.size()) continue;
    std::size_t w = 0;
    for (std::size_t r = 0; r < components.size(); ++r) {
      Component* c = components[r];
      if (!c) continue;
      c->_phaseIndex[l] = static_cast<int>(w);
      components[w++] = c;
    }
    components.resize(w);
    _phaseListHoles[l] = 0;
  }
}

void Engine::Step(float unscaledDelta) {
  if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
  _time.unscaledDeltaTime = unscaledDelta;
  // The cap applies before scaling, so one long stall cannot trigger a flood of fixed steps;
  // unscaledTime still receives the full delta.
  _time.deltaTime = std::min(unscaledDelta, TimeState::kMaximumDeltaTime) * _time.timeScale;
  _time.unscaledTime += unscaledDelta;
  _time.time += _time.deltaTime;
  ++_time.frameCount;

  RunPhaseSystems(FramePhase::Input);

  // Components start before their first fixed step too, or they would miss this frame's steps.
  RunFirstFrames();
  _time.fixedAccumulator += _time.deltaTime;
  // Time left over carries into later frames. With a step of 0.02, say, a delta of 0.05 runs two
  // and keeps 0.01.
  while (_time.fixedAccumulator + kFixedEpsilon >= TimeState::kFixedDeltaTime) {
    _time.fixedAccumulator -= TimeState::kFixedDeltaTime;
    _time.fixedTime += TimeState::kFixedDeltaTime;
    _time.inFixedStep = true;
    ForEachRunning(kFixedStepList, kFixedStepPhase, [&](Component& c) { Guard(c, "OnFixedStep", [&] { c.OnFixedStep(); }); });
    RunPhaseSystems(FramePhase::AfterFixedStep);
    _time.inFixedStep = false;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative remainder.
  if (_time.fixedAccumulator < 0.0) _time.fixedAccumulator = 0.0;

  // Catches components enabled by the fixed steps, so they start before their first OnFrame.
  RunFirstFrames();
  ForEachRunning(kFrameList, kFramePhase, [&](Component& c) { Guard(c, "OnFrame", [&] { c.OnFrame(); }); });
  _routines.Tick();
  _tasks.Tick(_time.time, _time.unscaledTime, _time.frameCount);
  RunPhaseSystems(FramePhase::Tweens);
  ForEachRunning(kLateFrameList, kLateFramePhase, [&](Component& c) { Guard(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });
  // Before the render systems, so objects due to go are out of their scenes when those run.
  ProcessDestroys();
  RunPhaseSystems(FramePhase::Render);

  // Freed only once every phase is over, since snapshots and callers above may hold raw pointers
  // into all three lists.
  _graveyardObjects.clear();
  _graveyardComponents.clear();
  _retiredScenes.clear();
  CompactPhaseLists();
}

// ---------------------------------------------------------------- free functions

SceneObject& Instantiate(const SceneObject& original, const InstantiateOptions& options) {
  // The free functions act on the current engine and throw std::logic_error when none is running.
  return Engine::Current().Instantiate(original, options);
}
SceneObject& Instantiate(const ObjectTemplate& original, const InstantiateOptions& options) {
  return Engine::Current().Instantiate(original, options);
}
SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent) {
  InstantiateOptions o;
  o.parent = parent;
  return Engine::Current().Instantiate(original, o);
}
SceneObject& Instantiate(const ObjectTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
  InstantiateOptions o;
  o.parent = parent;
  o.position = position;
  o.rotation = rotation;
  return Engine::Current().Instantiate(original, o);
}
void Destroy(SceneObject& object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void Destroy(Component& component, float delaySeconds) { Engine::Current().Destroy(component, delaySeconds); }
void DestroyNow(SceneObject& object) { Engine::Current().DestroyNow(object); }
void DestroyNow(Component& component) { Engine::Current().DestroyNow(component); }
void KeepAcrossScenes(SceneObject& object) { Engine::Current().KeepAcrossScenes(object); }
std::string ActiveSceneName() { return Engine::Current().ActiveSceneName(); }

}  // namespace engine
