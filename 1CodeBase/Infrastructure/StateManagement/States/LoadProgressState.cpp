/*
 * Loads each saved record and fills in starting values for those that cannot be loaded, then moves
 * on to loading the main scene. The records live in the save service and are changed in place
 * through references. Book and cage lists are sized from the static configuration, so that data
 * must be available before this state is entered.
 */
#include "1CodeBase/Infrastructure/StateManagement/States/LoadProgressState.h"

#include <string>

#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LoadLevelState.h"
#include "engine/clock/Clock.h"
#include "engine/clock/TimeText.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

engine::Task<> LoadProgressState::Enter() {
  // Runs to its end before the next state is started, so the world is built from filled records.
  LoadProgressOrInitNew();
  // Not awaited: Enter completes when the level state first suspends, at the scene load.
  _gameStateMachine.Enter<LoadLevelState, std::string>(InfrastructureAssetPath::MainScene).Forget();
  co_return;
}

// Nothing is saved here: a filled record reaches its file with its owner's next save.
void LoadProgressState::LoadProgressOrInitNew() {
  _saveLoadService.PrepareSaveFiles();
  // Each record is judged on its own: if only the wallet fails to load, only the wallet gets
  // starting values.
  if (!_saveLoadService.LoadWalletData()) CreateNewWalletProgress();
  if (!_saveLoadService.LoadMergeTableData()) CreateNewMergeTableProgress();
  if (!_saveLoadService.LoadLevelManagerData()) CreateNewLevelManagerProgress();
  if (!_saveLoadService.LoadFinishRecordData()) CreateNewFinishRecordData();
  if (!_saveLoadService.LoadDailyCalendarData()) CreateNewDailyCalendarProgress();
  if (!_saveLoadService.LoadSettingsData()) CreateNewSettingsProgress();
  if (!_saveLoadService.LoadTutorialsData()) CreateNewTutorialsProgress();
  if (!_saveLoadService.LoadEnchantmentBooksData()) CreateNewEnchantmentBooksData();
  if (!_saveLoadService.LoadMetaLayerData()) CreateMetaLayerData();
}

void LoadProgressState::CreateNewWalletProgress() { _saveLoadService.WalletData().CoinsAmount = 100; }

void LoadProgressState::CreateNewMergeTableProgress() {
  // A reference, so the assignments change the service's record and not a copy; fields not named
  // here keep their values.
  auto& data = _saveLoadService.MergeTableData();
  data.CurrentMaterialLevel = 1;
  data.AvailableMergeCount = 3;
}

void LoadProgressState::CreateNewLevelManagerProgress() {
  _saveLoadService.LevelManagerData().LastCompletedLevelIndex = -1;
}

void LoadProgressState::CreateNewFinishRecordData() { _saveLoadService.FinishRecordData().RecordRow = -1; }

void LoadProgressState::CreateNewDailyCalendarProgress() { _saveLoadService.DailyCalendarData().WasIntroduced = false; }

void LoadProgressState::CreateNewSettingsProgress() {
  auto& data = _saveLoadService.SettingsData();
  // Music, sound and vibration all start switched on.
  data.MusicEnabled = true;
  data.SoundEnabled = true;
  data.VibrationEnabled = true;
}

void LoadProgressState::CreateNewTutorialsProgress() {
  auto& data = _saveLoadService.TutorialsData();
  // Each tutorial has its own flag, and all three start as not yet shown.
  data.MergeTutorialShown = false;
  data.MovementTutorialShown = false;
  data.FinishTutorialShown = false;
}

// One locked, starless entry per configured book; no completion entries (a missing one reads as 0).
void LoadProgressState::CreateNewEnchantmentBooksData() {
  auto& data = _saveLoadService.EnchantmentBooksData();
  data.EquippedEnchantmentBookLevel = 0;
  // The lists are emptied first because the loop below appends: leftover entries would come before
  // the new ones and make the lists too long.
  data.EnchantmentBookStars.clear();
  data.EnchantmentBookUnlockStatuses.clear();
  data.EnchantmentBookPercentagesCompleted.clear();
  // The index only counts rounds. With three configured books it runs for 1, 2 and 3, giving
  // false, false, false and 0, 0, 0; with none, both lists stay empty.
  for (std::size_t i = 1; i <= _staticDataService.EnchantmentBookConfigs().size(); ++i) {
    data.EnchantmentBookUnlockStatuses.push_back(false);
    data.EnchantmentBookStars.push_back(0);
  }
}

// One locked cage per configured income; a missing configuration gives none.
void LoadProgressState::CreateMetaLayerData() {
  auto& data = _saveLoadService.MetaLayerData();
  const auto* config = _staticDataService.MetaLayerConfig();
  // Replaces the whole list: four configured incomes give four false entries, whatever was there
  // before.
  data.CagesUnlockStatuses.assign(config ? config->CagesIncomes.size() : 0, false);
  // Stored as UTC text, so the value does not depend on the device's time zone.
  data.LastOnlineTime = engine::FormatUtcTime(engine::Clock::Current()->UtcNow());
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
