#pragma once
// Work that runs once before the first scene loads: the app, the test harness and a restart run
// the hooks right before they load their start scene. Modules register theirs by name, once.
#include <functional>
#include <string>

namespace engine::platform {

// Registering a name again replaces its hook (registration is idempotent).
void AddBeforeFirstSceneHook(const std::string& name, std::function<void()> hook);
void RemoveBeforeFirstSceneHook(const std::string& name);
// Runs every hook in registration order.
void RunBeforeFirstSceneHooks();

}  // namespace engine::platform
