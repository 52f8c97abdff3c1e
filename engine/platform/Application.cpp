#include "engine/platform/Application.h"

#include "engine/core/Engine.h"

namespace engine::platform {
namespace {
struct State {
  std::string version = "1.0.0";
  int targetFrameRate = -1;
  int vSyncCount = 1;
};
// What a run fixed at its start is that engine's: a next engine starts from the defaults.
State& TheState() { return Engine::Current().System<State>(); }
}  // namespace

const std::string& Application::Version() { return TheState().version; }
void Application::SetVersion(std::string version) { TheState().version = std::move(version); }
int Application::TargetFrameRate() { return TheState().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { TheState().targetFrameRate = framesPerSecond; }
int Application::VSyncCount() { return TheState().vSyncCount; }
void Application::SetVSyncCount(int count) { TheState().vSyncCount = count < 0 ? 0 : count; }

}  // namespace engine::platform
