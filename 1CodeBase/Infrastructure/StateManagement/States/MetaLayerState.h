/*
 * Declares the state that shows the cages and tells listeners when it is entered and left. The
 * objects come from the two factories on each entry and are kept for the matching Exit.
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

namespace _1CodeBase::GameLogic::MetaLayerLogic {
class MetaLayer;
}

namespace _1CodeBase::Infrastructure::StateManagement::States {

// The cages of the meta layer.
class MetaLayerState : public IState {
 public:
  using Inject = engine::di::Inject<GameStateMachine&, Factories::IGameFactory&, _1CodeBase::UI::Services::Factory::IUIFactory&>;
  MetaLayerState(GameStateMachine& gameStateMachine, Factories::IGameFactory& gameFactory, _1CodeBase::UI::Services::Factory::IUIFactory& uiFactory)
      : _gameStateMachine(gameStateMachine), _gameFactory(gameFactory), _uiFactory(uiFactory) {}

  // Raised at the end of Enter and Exit, when the objects are already switched. Being static, the
  // events need no state object to subscribe to.
  static inline engine::StaticEvent<MetaLayerState> OnEntered;
  static inline engine::StaticEvent<MetaLayerState> OnExited;

  engine::Task<> Enter() override;
  engine::Task<> Exit() override;

 private:
  [[maybe_unused]] GameStateMachine& _gameStateMachine;
  Factories::IGameFactory& _gameFactory;
  _1CodeBase::UI::Services::Factory::IUIFactory& _uiFactory;
  // Set by Enter and null before it; Exit dereferences it directly, so the order of the two calls
  // matters.
  GameLogic::MetaLayerLogic::MetaLayer* _metaLayer = nullptr;
  engine::Ref<engine::SceneObject> _metaLayerCanvas;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
