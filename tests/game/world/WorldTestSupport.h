#pragma once
// A game booted through all seven states into the merge table, with the objects the states
// switch, by name.
#include <gtest/gtest.h>

#include <string>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"
#include "engine/di/ProjectContext.h"
#include "harness/GameHarness.h"

namespace world_test {

using namespace _1CodeBase;
using Infrastructure::StateManagement::GameStateMachine;
namespace States = Infrastructure::StateManagement::States;

template <typename TState>
bool IsIn(GameStateMachine& machine) {
  return dynamic_cast<TState*>(machine.CurrentState()) != nullptr;
}

class BootedGame {
 public:
  explicit BootedGame(forgerun::testing::GameHarness& game) : game(game) {}

  // Boots and steps until the merge table is entered and every started screen is built.
  bool BootToMergeTable(int maxFrames = 600) {
    game.Boot();
    if (!game.StepUntil([&] { return Ready() && IsIn<States::MergeTableState>(Machine()); }, maxFrames)) return false;
    game.Step(5);
    return true;
  }
  bool Ready() const { return engine::di::ProjectContext::Exists(); }
  GameStateMachine& Machine() { return game.Container().Resolve<GameStateMachine>(); }
  Infrastructure::Factories::IGameFactory& Factory() {
    return game.Container().Resolve<Infrastructure::Factories::IGameFactory>();
  }
  UI::Services::Factory::IUIFactory& Screens() { return game.Container().Resolve<UI::Services::Factory::IUIFactory>(); }

  forgerun::testing::GameHarness& game;
};

}  // namespace world_test
