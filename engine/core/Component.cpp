/*
 * Forwards a component's requests to the running engine and hands out the ids that index the cast
 * cache. Starting a routine or a timed call needs an engine and throws without one, whereas
 * stopping is then a no-op.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

uint32_t detail::NewLookupTypeId() {
  static uint32_t next = 0;
  return next++;
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _object->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy() && _object->IsLive(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // The flag changes before the engine is told, because the engine reads it to choose between
  // enabling and disabling.
  _enabled = enabled;
  if (_object && _object->IsLive()) Engine::Current().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Current().Routines().Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) {
  if (auto* e = Engine::CurrentOrNull()) e->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (auto* e = Engine::CurrentOrNull()) e->Routines().StopAll(*this);
}

void Component::CallAfter(float seconds, std::function<void()> call) {
  Engine::Current().Routines().CallAfter(*this, seconds, std::move(call));
}

}  // namespace engine
