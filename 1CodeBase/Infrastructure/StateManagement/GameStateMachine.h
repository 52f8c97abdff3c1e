/*
 * Gives the general state machine its own type for injection, adding no behaviour.
 */
#pragma once
#include "1CodeBase/Infrastructure/StateManagement/StateMachine.h"

namespace _1CodeBase::Infrastructure::StateManagement {

class GameStateMachine : public StateMachine {};

}  // namespace _1CodeBase::Infrastructure::StateManagement
