#pragma once
// The application-wide container: made on first Get, by running the installer and then making
// the eager bindings.
#include "engine/di/Container.h"

#include <functional>

namespace engine::di {

class ProjectContext {
 public:
  static void SetInstaller(std::function<void(Container&)> installer);
  static Container& Get();
  static bool Exists();
  // Destroys the container and forgets the installer (tests: between cases, before the engine goes).
  static void Reset();
};

}  // namespace engine::di
