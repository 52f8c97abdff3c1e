#pragma once
#include "1CodeBase/Data/DailyCalendarData.h"
#include "1CodeBase/Data/EnchantmentBooksData.h"
#include "1CodeBase/Data/FinishRecordData.h"
#include "1CodeBase/Data/LevelManagerData.h"
#include "1CodeBase/Data/MergeTableData.h"
#include "1CodeBase/Data/MetaLayerData.h"
#include "1CodeBase/Data/SettingsData.h"
#include "1CodeBase/Data/TutorialsData.h"
#include "1CodeBase/Data/WalletData.h"
#include "1CodeBase/Services/IService.h"

#include <functional>

namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}

namespace _1CodeBase::Services::SaveLoad {

// The only way to the save files. Holds one record of each kind for the whole process; components
// read the held records and change their fields in place. A held record is the same object for the
// life of the service: components may keep a reference to it.
//
// A load returns true when the file was read whole; false when there is no file (the held record is
// left as it is), when the wallet file lacks its balance, when the file is damaged (then the held
// record is back at its code defaults and the file is deleted), or when the system would not let it
// be read (the held record is back at its code defaults, the file is kept, and nothing in this process
// writes over it). A save writes the whole record in one atomic write; a failed save keeps the
// previous file.
class ISaveLoadService : public IService {
 public:
  virtual Data::MergeTableData& MergeTableData() = 0;
  virtual Data::MetaLayerData& MetaLayerData() = 0;
  virtual Data::WalletData& WalletData() = 0;
  virtual Data::LevelManagerData& LevelManagerData() = 0;
  virtual Data::FinishRecordData& FinishRecordData() = 0;
  virtual Data::DailyCalendarData& DailyCalendarData() = 0;
  virtual Data::SettingsData& SettingsData() = 0;
  virtual Data::TutorialsData& TutorialsData() = 0;
  virtual Data::EnchantmentBooksData& EnchantmentBooksData() = 0;

  // Once at start-up, before the loads: removes the temporary files that saves stopped midway left,
  // and reports (as errors naming the path) anything in the way of a record's file.
  virtual void PrepareSaveFiles() = 0;
  // Every save that `saves` makes reaches the files together: a crash leaves all of them or none
  // (the next start's PrepareSaveFiles completes them). A failure is logged; the held records keep
  // their values.
  virtual void SaveTogether(const std::function<void()>& saves) = 0;

  // The table's values, flattened by the caller; the held record is not changed.
  virtual void SaveMergeTableData(const Data::MergeTableData& mergeTable) = 0;
  virtual bool LoadMergeTableData() = 0;
  // The held record is not changed.
  virtual void SaveMetaLayerData(const Data::MetaLayerData& metaLayerData) = 0;
  virtual bool LoadMetaLayerData() = 0;
  // The wallet's live balance; the held record is not changed.
  virtual void SaveWalletData(const GameLogic::PlayerLogic::Wallet& wallet) = 0;
  virtual bool LoadWalletData() = 0;
  // The level manager's progress is copied into the held record, which is then written.
  virtual void SaveLevelManagerData(const Data::LevelManagerData& levelManager) = 0;
  virtual bool LoadLevelManagerData() = 0;
  virtual void SaveFinishRecordData(const Data::FinishRecordData& finishRecordData) = 0;
  virtual bool LoadFinishRecordData() = 0;
  virtual void SaveDailyCalendarData(const Data::DailyCalendarData& dailyCalendarData) = 0;
  virtual bool LoadDailyCalendarData() = 0;
  virtual void SaveSettingsData(const Data::SettingsData& settingsData) = 0;
  virtual bool LoadSettingsData() = 0;
  // The given record is copied into the held one, which is then written.
  virtual void SaveTutorialData(const Data::TutorialsData& tutorialsData) = 0;
  virtual bool LoadTutorialsData() = 0;
  // The held record is not changed.
  virtual void SaveEnchantmentBooksData(const Data::EnchantmentBooksData& enchantmentBooksData) = 0;
  virtual bool LoadEnchantmentBooksData() = 0;
};

}  // namespace _1CodeBase::Services::SaveLoad
