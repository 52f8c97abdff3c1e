#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// Its screens and world objects come with the work that builds them.
engine::Task<> MetaLayerState::Enter() {
  OnEntered.Raise();
  co_return;
}

engine::Task<> MetaLayerState::Exit() {
  OnExited.Raise();
  co_return;
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
