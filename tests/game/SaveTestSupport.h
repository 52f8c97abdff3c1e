/*
 * Supplies the save tests with fixed records and a way around the service. Each builder returns a
 * new value that a test may alter freely, and SaveAllSamples sends a full set through one service.
 * The byte helpers resolve names through PathOf, so they reach the same files as the service and
 * can damage or compare them directly.
 */
#pragma once
// Sample save records with no field at its default, and raw access to the files they land in.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "engine/storage/DataDirectory.h"

namespace save_test {

using namespace _1CodeBase;

inline Data::MergeTableData SampleMergeTable() {
  Data::MergeTableData d;
  // Matched by index with the slots below: level 3 lies in slot 1, and the two level 5 materials
  // in slots 4 and 9.
  d.MaterialLevels = {3, 5, 5};
  d.MaterialSlotIndexes = {1, 4, 9};
  d.SwordLevels = {6, 2};
  d.SwordSlotIndexes = {0, 2};
  d.GiftBoxes = {0, 2};
  // A level-4 material, a rare box and a secret box (whose payload is never stored).
  d.ItemsStack = {{0, 4}, {1, 1}, {2, 7}};
  d.MaterialsBought = 2;
  d.CurrentMaterialLevel = 3;
  d.MaxUnlockedMaterialLevel = 6;
  d.AvailableMergeCount = 41;
  return d;
}

// Leaves DestroyedPartIds empty, because the save takes those from the service's held record; a
// test that needs them sets them there.
inline Data::LevelManagerData SampleLevelManager() {
  Data::LevelManagerData d;
  d.RunsCompleted = 17;
  d.CurrentStageRunsCompleted = 6;
  d.LastCompletedLevelIndex = 15;
  d.CurrentLevelBossHealth = 420;
  d.CurrentBossPrefabIndex = 2;
  d.CurrentLevelInitialBossHealth = 900;
  d.CurrentStage = GameLogic::LevelLogic::LevelStages::Bows;
  d.WasCurrentLevelTargetShown = true;
  return d;
}

inline Data::EnchantmentBooksData SampleBooks() {
  Data::EnchantmentBooksData d;
  d.EquippedEnchantmentBookLevel = 2;
  d.EnchantmentBookStars = {5, 1, 0};
  d.EnchantmentBookUnlockStatuses = {true, true, false};
  // Values that a shortened decimal form would change: with six digits the last would become 1.
  d.EnchantmentBookPercentagesCompleted = {1.0f, 0.33333334f, 0.9999999f};
  return d;
}

inline Data::MetaLayerData SampleMetaLayer() {
  Data::MetaLayerData d;
  d.CagesUnlockStatuses = {true, false, true};
  d.LastOnlineTime = "03/07/2025 14:05:09";
  return d;
}

inline Data::TutorialsData SampleTutorials() {
  Data::TutorialsData d;
  d.MergeTutorialShown = true;
  d.MovementTutorialShown = true;
  d.FinishTutorialShown = false;
  return d;
}

// Writes all nine records, each with values that differ from both its defaults and its first-run values.
inline void SaveAllSamples(Services::SaveLoad::SaveLoadService& s) {
  // Has to come before the Wallet is built, which writes the amount during construction.
  s.WalletData().CoinsAmount = 4321;
  GameLogic::PlayerLogic::Wallet wallet(s);  // saves itself
  s.SaveMergeTableData(SampleMergeTable());
  Data::LevelManagerData progress = SampleLevelManager();
  s.LevelManagerData().DestroyedPartIds = {"arm-L", "crown"};
  s.SaveLevelManagerData(progress);
  Data::FinishRecordData finish;
  finish.RecordRow = 11;
  s.SaveFinishRecordData(finish);
  s.SaveDailyCalendarData({true, 27, 4});
  s.SaveSettingsData({true, false, true});
  s.SaveTutorialData(SampleTutorials());
  s.SaveEnchantmentBooksData(SampleBooks());
  s.SaveMetaLayerData(SampleMetaLayer());
}

inline std::filesystem::path PathOf(const char* file) { return engine::DataDirectory() / file; }

// Creates the folder first, so it also works before any save. The temporary stream closes at the
// end of its statement, so the bytes are written out before the next call.
inline void WriteBytes(const char* file, const std::string& bytes) {
  std::filesystem::create_directories(PathOf(file).parent_path());
  std::ofstream(PathOf(file), std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadBytes(const char* file) {
  std::ifstream in(PathOf(file), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace save_test
