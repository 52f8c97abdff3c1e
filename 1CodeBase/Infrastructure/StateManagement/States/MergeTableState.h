/*
 * Declares the state that puts the merge table on screen and announces its entry through a static
 * event. Its fields are filled by Enter and read again by the two screen checks and by Exit, so
 * Enter has to come first.
 */
#pragma once
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::Infrastructure::StateManagement::States {

// The merge table between runs.
class MergeTableState : public IState {
 public:
  using Inject = engine::di::Inject<Factories::IGameFactory&, _1CodeBase::UI::Services::Factory::IUIFactory&>;
  MergeTableState(Factories::IGameFactory& gameFactory, _1CodeBase::UI::Services::Factory::IUIFactory& uiFactory)
      : _gameFactory(gameFactory), _uiFactory(uiFactory) {}

  // Static, so a listener can subscribe without having the state object.
  static inline engine::StaticEvent<MergeTableState> OnEntered;

  engine::Task<> Enter() override;
  engine::Task<> Exit() override;

 private:
  // Both checks read the level manager that Enter stores, so they may run only after that.
  void CheckForEnchantmentBooksCanvasCondition();
  void CheckForMetaLayerCanvasCondition();

  Factories::IGameFactory& _gameFactory;
  _1CodeBase::UI::Services::Factory::IUIFactory& _uiFactory;
  // Null until the first Enter; not owned here.
  GameLogic::LevelLogic::LevelManager* _levelManager = nullptr;
  engine::Ref<engine::SceneObject> _mergeTableCanvas;
  engine::Ref<engine::SceneObject> _mergeTable;
  engine::Ref<engine::SceneObject> _enchantmentBooksCanvas;
  engine::Ref<engine::SceneObject> _metalayerCanvas;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
