#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// The menu's screens and the level manager come with the level path and the progression.
engine::Task<> MenuState::Enter(bool, bool) { co_return; }

engine::Task<> MenuState::Exit() { co_return; }

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
