/*
 * Creates the boot object on waking, unless an active one is found.
 */
#include "1CodeBase/Infrastructure/GameRunner.h"

#include "engine/core/Engine.h"

#include <stdexcept>

namespace _1CodeBase::Infrastructure {

void GameRunner::OnWake() {
  // Checked before the factory, so a missing factory throws only when a boot object is needed.
  if (engine::FindFirstActive<GameBootstrap>()) return;
  if (!_gameBootstrapFactory) throw std::logic_error("GameRunner woke without its boot factory: the start scene needs a scene context");
  _gameBootstrapFactory->Create();
}

}  // namespace _1CodeBase::Infrastructure
