#pragma once
#include "1CodeBase/Infrastructure/GameBootstrap.h"
#include "engine/core/Component.h"

namespace _1CodeBase::Infrastructure {

// Lives in the start scene; makes the boot object unless one exists.
class GameRunner : public engine::Component {
 public:
  void Construct(GameBootstrap::Factory& gameBootstrapFactory) { _gameBootstrapFactory = &gameBootstrapFactory; }

 protected:
  void OnWake() override;

 private:
  GameBootstrap::Factory* _gameBootstrapFactory = nullptr;
};

}  // namespace _1CodeBase::Infrastructure
