#pragma once
#include "engine/di/Container.h"
#include "engine/di/Instantiator.h"

namespace _1CodeBase::Infrastructure::StateManagement {

// Each call makes a new state, its constructor arguments supplied by the container.
class StatesFactory {
 public:
  using Inject = engine::di::Inject<engine::di::Instantiator&>;
  explicit StatesFactory(engine::di::Instantiator& instantiator) : _instantiator(instantiator) {}

  template <class TState>
  TState& Create() {
    return _instantiator.Instantiate<TState>();
  }

 private:
  engine::di::Instantiator& _instantiator;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement
