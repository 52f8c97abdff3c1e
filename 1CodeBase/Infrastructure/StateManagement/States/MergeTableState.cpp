#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// Its screens and world objects come with the work that builds them.
engine::Task<> MergeTableState::Enter() {
  OnEntered.Raise();
  co_return;
}

engine::Task<> MergeTableState::Exit() { co_return; }

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
