#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// Its screens and world objects come with the work that builds them.
engine::Task<> LevelState::Enter() { co_return; }

engine::Task<> LevelState::Exit() { co_return; }

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
