/*
 * Holds the game's save records in memory and moves them to and from their files. Loads and saves
 * pass through shared guards that turn exceptions into a log line and, for a load, a false result.
 * Both guards consult one set of unreadable files, so a load that fails that way also blocks later
 * loads and saves of the same file. PrepareSaveFiles must run before the first load, because it
 * may complete writes that a crash cut short.
 */
#pragma once
#include <set>
#include <string>

#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"

namespace _1CodeBase::Services::SaveLoad {

class SaveLoadService : public ISaveLoadService {
 public:
  using FileSet = std::set<std::string, std::less<>>;

  Data::LevelManagerData& LevelManagerData() override { return _levelManagerData; }
  Data::FinishRecordData& FinishRecordData() override { return _finishRecordData; }
  Data::MergeTableData& MergeTableData() override { return _mergeTableData; }
  Data::MetaLayerData& MetaLayerData() override { return _metaLayerData; }
  Data::WalletData& WalletData() override { return _walletData; }
  Data::DailyCalendarData& DailyCalendarData() override { return _dailyCalendarData; }
  Data::SettingsData& SettingsData() override { return _settingsData; }
  Data::TutorialsData& TutorialsData() override { return _tutorialsData; }
  Data::EnchantmentBooksData& EnchantmentBooksData() override { return _enchantmentBooksData; }

  void PrepareSaveFiles() override;
  // A file marked unreadable is skipped inside the group too, while the others are still written.
  void SaveTogether(const std::function<void()>& saves) override;
  void SaveMergeTableData(const Data::MergeTableData& mergeTable) override;
  // Three stack types with two payloads count as damage: the record is reset and the file deleted.
  bool LoadMergeTableData() override;
  void SaveMetaLayerData(const Data::MetaLayerData& metaLayerData) override;
  bool LoadMetaLayerData() override;
  void SaveWalletData(const GameLogic::PlayerLogic::Wallet& wallet) override;
  bool LoadWalletData() override;
  void SaveLevelManagerData(const Data::LevelManagerData& levelManager) override;
  bool LoadLevelManagerData() override;
  void SaveFinishRecordData(const Data::FinishRecordData& finishRecordData) override;
  bool LoadFinishRecordData() override;
  void SaveDailyCalendarData(const Data::DailyCalendarData& dailyCalendarData) override;
  bool LoadDailyCalendarData() override;
  void SaveSettingsData(const Data::SettingsData& settingsData) override;
  bool LoadSettingsData() override;
  // The held record takes the new values before the write, so it keeps them even when the write
  // fails or is skipped.
  void SaveTutorialData(const Data::TutorialsData& tutorialsData) override;
  bool LoadTutorialsData() override;
  void SaveEnchantmentBooksData(const Data::EnchantmentBooksData& enchantmentBooksData) override;
  bool LoadEnchantmentBooksData() override;

 private:
  // Loads and resets assign into these members, which keeps references handed out earlier valid.
  Data::LevelManagerData _levelManagerData;
  Data::FinishRecordData _finishRecordData;
  Data::MergeTableData _mergeTableData;
  Data::MetaLayerData _metaLayerData;
  // Changes only on loading: after loading 50, saving a wallet of 80 writes 80 and leaves 50 here.
  Data::WalletData _walletData;
  Data::DailyCalendarData _dailyCalendarData;
  Data::SettingsData _settingsData;
  Data::TutorialsData _tutorialsData;
  Data::EnchantmentBooksData _enchantmentBooksData;
  // Files that could not be read this process: kept as they are, never written over.
  FileSet _unreadable;
  // Files whose last save failed: the failure was reported, the next success will be.
  FileSet _failingSaves;
};

}  // namespace _1CodeBase::Services::SaveLoad
