#include "engine/di/ProjectContext.h"

#include <memory>

namespace engine::di {
namespace {

struct State {
  std::function<void(Container&)> installer;
  std::unique_ptr<Container> container;
};

State& Global() {
  static State state;
  return state;
}

}  // namespace

void ProjectContext::SetInstaller(std::function<void(Container&)> installer) { Global().installer = std::move(installer); }

Container& ProjectContext::Get() {
  State& state = Global();
  if (!state.container) {
    // Published before the installer runs, so whatever it makes that asks for the context gets this one.
    state.container = std::make_unique<Container>();
    Container& container = *state.container;
    try {
      auto installer = state.installer;
      if (installer) installer(container);
      container.ResolveEagerBindings();
    } catch (...) {
      state.container.reset();
      throw;
    }
  }
  return *state.container;
}

bool ProjectContext::Exists() { return Global().container != nullptr; }

void ProjectContext::Reset() {
  State& state = Global();
  // Moved out first: destructors that ask whether the context exists see that it is gone.
  auto container = std::move(state.container);
  container.reset();
  state.installer = nullptr;
}

}  // namespace engine::di
