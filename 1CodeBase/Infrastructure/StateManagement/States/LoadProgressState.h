/*
 * Declares the state that fills the saved records before the game scene is loaded. The container
 * supplies the state machine, the save service and the static data. The state keeps references to
 * them and no progress of its own.
 */
#pragma once
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "engine/di/Container.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// Loads the saved progress, then starts loading the game scene.
class LoadProgressState : public IState {
 public:
  using Inject = engine::di::Inject<GameStateMachine&, Services::SaveLoad::ISaveLoadService&,
                                    Services::StaticData::IStaticDataService&>;
  LoadProgressState(GameStateMachine& gameStateMachine, Services::SaveLoad::ISaveLoadService& saveLoadService,
                    Services::StaticData::IStaticDataService& staticDataService)
      : _gameStateMachine(gameStateMachine), _saveLoadService(saveLoadService), _staticDataService(staticDataService) {}

  engine::Task<> Enter() override;
  // Leaving has nothing to undo. The co_return makes the empty body a coroutine, so the caller
  // still gets a valid task.
  engine::Task<> Exit() override { co_return; }

 private:
  // The nine loads in order; right after a load that fails, its record's first-run filler.
  void LoadProgressOrInitNew();
  // One filler per record, so a single failed load does not reset the records that loaded.
  void CreateNewWalletProgress();
  void CreateNewMergeTableProgress();
  void CreateNewLevelManagerProgress();
  void CreateNewFinishRecordData();
  void CreateNewDailyCalendarProgress();
  void CreateNewSettingsProgress();
  void CreateNewTutorialsProgress();
  void CreateNewEnchantmentBooksData();
  void CreateMetaLayerData();

  // Held by reference: the machine and both services must outlive this state.
  GameStateMachine& _gameStateMachine;
  Services::SaveLoad::ISaveLoadService& _saveLoadService;
  Services::StaticData::IStaticDataService& _staticDataService;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
