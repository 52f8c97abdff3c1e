#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "1CodeBase/Data/SaveFields.h"
#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "1CodeBase/GameLogic/MergeTableLogic/SlotItemType.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/SaveFile.h"

namespace _1CodeBase::Services::SaveLoad {
namespace {

using Data::SaveFields::ReadIfPresent;
using Data::SaveFields::InRange;
using engine::SaveFile;
using engine::SaveRecord;
using GameLogic::Collectables::GiftBoxType;
using GameLogic::MergeTableLogic::SlotItemType;

constexpr int32_t Value(SlotItemType t) { return static_cast<int32_t>(t); }
constexpr int32_t Value(GiftBoxType t) { return static_cast<int32_t>(t); }

// Runs one load. On failure the held record goes back to its code defaults (so no half-read values
// mix with first-run ones) and the load reports false. Only a damaged file is deleted: one that could
// not be read at all (no permission, an I/O error, too many open files) may hold intact progress, so
// it is kept, and `unreadable` keeps every save of this process off it.
template <class Record, class Read>
bool GuardedLoad(Record& held, const char* file, SaveLoadService::FileSet& unreadable, Read read) {
  if (unreadable.count(file)) return false;
  const auto keep = [&](const char* cause) {
    engine::Log::Error("Could not read save file {}: {}; it is kept as it is and not saved over until the next start",
                       file, cause);
    unreadable.emplace(file);
    held = Record{};
    return false;
  };
  try {
    return read();
  } catch (const engine::SaveFileNotFound&) {
    return false;  // gone between the check and the read
  } catch (const engine::SaveFileDamaged& e) {
    engine::Log::Warning("Discarding save file {}: {}", file, e.what());
  } catch (const engine::SaveTypeMismatch& e) {
    engine::Log::Warning("Discarding save file {}: {}", file, e.what());
  } catch (const std::exception& e) {
    return keep(e.what());
  } catch (...) {
    return keep("unknown failure");
  }
  held = Record{};
  try {
    SaveFile::DeleteFile(file);
  } catch (const std::exception& e) {
    engine::Log::Error("Could not delete save file {}: {}", file, e.what());
  }
  return false;
}

// Reads a record the service reads itself: into a copy of the held one, committed only once the
// whole file has been read. `read` returns false to report a record it does not accept.
template <class Record, class Read>
bool LoadInto(Record& held, const char* file, SaveLoadService::FileSet& unreadable, Read read) {
  return GuardedLoad(held, file, unreadable, [&] {
    if (!SaveFile::HasFile(file)) return false;
    const SaveRecord record = SaveFile::ReadRecord(file);
    Record scratch = held;
    if (!read(record, scratch)) return false;
    held = std::move(scratch);
    return true;
  });
}

// A failed save keeps the previous file; it is reported in the log and the caller goes on. A file
// that could not be read this process is not written at all (reported once, at its load). A run of
// failures of one file (a full disk fails every coin's save) is one error line, and the first save
// that works again says so.
template <class Write>
void GuardedSave(const char* file, const SaveLoadService::FileSet& unreadable, SaveLoadService::FileSet& failing,
                 Write write) {
  if (unreadable.count(file)) return;
  const auto failed = [&](const char* cause) {
    if (!failing.emplace(file).second) return;
    engine::Log::Error("Could not save {}: {}", file, cause);
  };
  try {
    write();
  } catch (const std::exception& e) {
    return failed(e.what());
  } catch (...) {
    return failed("unknown failure");
  }
  if (failing.erase(file) > 0) engine::Log::Info("Saving {} works again", file);
}

bool KnownGiftBox(int32_t box, const char* key, std::string_view instead) {
  return InRange(box, Value(GiftBoxType::Regular), Value(GiftBoxType::Mystery), key, Data::MergeTableData::FILE,
                 instead);
}

// A stack item of a kind the table knows, with a box of a known kind; any other costs only itself.
bool KnownStackItem(const Data::SlotItemData& item, std::string_view instead) {
  if (!InRange(item.SlotItemType, Value(SlotItemType::TableMaterial), Value(SlotItemType::TableSecretBox),
               "StackItemsTypes", Data::MergeTableData::FILE, instead))
    return false;
  return item.SlotItemType != Value(SlotItemType::TableMaterialBox) ||
         KnownGiftBox(item.Payload, "StackItemsPayloads", instead);
}

bool ReadMergeTable(const SaveRecord& r, Data::MergeTableData& d) {
  const char* f = Data::MergeTableData::FILE;
  ReadIfPresent(r, "MaterialLevels", f, d.MaterialLevels);
  ReadIfPresent(r, "MaterialSlotIndexes", f, d.MaterialSlotIndexes);
  ReadIfPresent(r, "SwordLevels", f, d.SwordLevels);
  ReadIfPresent(r, "SwordSlotIndexes", f, d.SwordSlotIndexes);
  ReadIfPresent(r, "GiftBoxes", f, d.GiftBoxes);
  // The places are what the restore relies on: lists that do not pair up are damage.
  if (d.MaterialSlotIndexes.size() < d.MaterialLevels.size())
    throw engine::SaveFileDamaged(f, "\"MaterialSlotIndexes\" is shorter than \"MaterialLevels\"");
  if (d.SwordSlotIndexes.size() < d.SwordLevels.size())
    throw engine::SaveFileDamaged(f, "\"SwordSlotIndexes\" is shorter than \"SwordLevels\"");
  std::erase_if(d.GiftBoxes, [](int32_t box) { return !KnownGiftBox(box, "GiftBoxes", "the box is left out"); });

  // The stack is rebuilt from its two parallel lists, a missing list reading as empty.
  std::vector<int32_t> types, payloads;
  ReadIfPresent(r, "StackItemsTypes", f, types);
  ReadIfPresent(r, "StackItemsPayloads", f, payloads);
  if (payloads.size() < types.size())
    throw engine::SaveFileDamaged(f, "\"StackItemsPayloads\" is shorter than \"StackItemsTypes\"");
  d.ItemsStack.clear();
  for (std::size_t i = 0; i < types.size(); ++i) {
    const Data::SlotItemData item{types[i], payloads[i]};
    if (KnownStackItem(item, "the item is left out")) d.ItemsStack.push_back(item);
  }

  ReadIfPresent(r, "MaterialsBought", f, d.MaterialsBought);
  ReadIfPresent(r, "MaxUnlockedMaterialLevel", f, d.MaxUnlockedMaterialLevel);
  ReadIfPresent(r, "CurrentMaterialLevel", f, d.CurrentMaterialLevel);
  ReadIfPresent(r, "AvailableMergeCount", f, d.AvailableMergeCount);
  return true;
}

// Entries of `values` that have a partner in `places`; the others are left out with a warning.
std::vector<int32_t> Placed(const std::vector<int32_t>& values, const std::vector<int32_t>& places, const char* key,
                            const char* placesKey) {
  for (std::size_t i = places.size(); i < values.size(); ++i)
    engine::Log::Warning("{}: \"{}\" entry {} ({}) has no \"{}\" entry; not saved", Data::MergeTableData::FILE, key,
                         i, values[i], placesKey);
  return {values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(values.size(), places.size()))};
}

// What the table holds, less what no file can hold (so that the file never reads as damaged).
SaveRecord EncodeMergeTable(const Data::MergeTableData& d) {
  const std::vector<int32_t> materials = Placed(d.MaterialLevels, d.MaterialSlotIndexes, "MaterialLevels",
                                                "MaterialSlotIndexes");
  const std::vector<int32_t> swords = Placed(d.SwordLevels, d.SwordSlotIndexes, "SwordLevels", "SwordSlotIndexes");
  std::vector<int32_t> boxes;
  for (int32_t box : d.GiftBoxes)
    if (KnownGiftBox(box, "GiftBoxes", "not saved")) boxes.push_back(box);
  std::vector<int32_t> types, payloads;
  for (const Data::SlotItemData& item : d.ItemsStack) {
    if (!KnownStackItem(item, "not saved")) continue;
    types.push_back(item.SlotItemType);
    const bool carriesPayload = item.SlotItemType == Value(SlotItemType::TableMaterial) ||
                                item.SlotItemType == Value(SlotItemType::TableMaterialBox);
    payloads.push_back(carriesPayload ? item.Payload : 0);
  }
  SaveRecord r;
  r.Set("MaterialLevels", materials)
      .Set("MaterialSlotIndexes",
           std::vector<int32_t>(d.MaterialSlotIndexes.begin(), d.MaterialSlotIndexes.begin() + materials.size()))
      .Set("SwordLevels", swords)
      .Set("SwordSlotIndexes",
           std::vector<int32_t>(d.SwordSlotIndexes.begin(), d.SwordSlotIndexes.begin() + swords.size()))
      .Set("GiftBoxes", boxes)
      .Set("StackItemsTypes", types)
      .Set("StackItemsPayloads", payloads)
      .Set("MaterialsBought", d.MaterialsBought)
      .Set("AvailableMergeCount", d.AvailableMergeCount)
      // Always the live values, so that a table reset at a stage change reaches the file.
      .Set("MaxUnlockedMaterialLevel", d.MaxUnlockedMaterialLevel)
      .Set("CurrentMaterialLevel", d.CurrentMaterialLevel);
  return r;
}

bool ReadDailyCalendar(const SaveRecord& r, Data::DailyCalendarData& d) {
  const char* f = Data::DailyCalendarData::FILE;
  ReadIfPresent(r, "WasIntroduced", f, d.WasIntroduced);
  ReadIfPresent(r, "LastDayOpened", f, d.LastDayOpened);
  ReadIfPresent(r, "CurrentDayIndex", f, d.CurrentDayIndex);
  return true;
}

bool ReadSettings(const SaveRecord& r, Data::SettingsData& d) {
  const char* f = Data::SettingsData::FILE;
  ReadIfPresent(r, "MusicEnabled", f, d.MusicEnabled);
  ReadIfPresent(r, "SoundEnabled", f, d.SoundEnabled);
  ReadIfPresent(r, "VibrationEnabled", f, d.VibrationEnabled);
  return true;
}

bool ReadTutorials(const SaveRecord& r, Data::TutorialsData& d) {
  const char* f = Data::TutorialsData::FILE;
  ReadIfPresent(r, "MovementTutorialWasShown", f, d.MovementTutorialShown);
  ReadIfPresent(r, "MergeTutorialShown", f, d.MergeTutorialShown);
  ReadIfPresent(r, "FinishTutorialShown", f, d.FinishTutorialShown);
  return true;
}

}  // namespace

void SaveLoadService::PrepareSaveFiles() {
  static constexpr const char* kFiles[] = {
      Data::WalletData::FILE,       Data::MergeTableData::FILE,    Data::LevelManagerData::FILE,
      Data::FinishRecordData::FILE, Data::DailyCalendarData::FILE, Data::SettingsData::FILE,
      Data::TutorialsData::FILE,    Data::EnchantmentBooksData::FILE, Data::MetaLayerData::FILE};
  // One line per obstacle: a file where the save folder belongs blocks every record at once.
  std::vector<std::pair<std::string, std::vector<std::string>>> problems;
  for (const char* file : kFiles) {
    try {
      if (auto problem = SaveFile::PathProblem(file)) {
        auto it = std::find_if(problems.begin(), problems.end(), [&](const auto& p) { return p.first == *problem; });
        if (it == problems.end()) problems.push_back({std::move(*problem), {file}});
        else it->second.emplace_back(file);
        continue;
      }
      if (SaveFile::RemoveLeftoverTemporary(file))
        engine::Log::Info("Removed the temporary file an interrupted save of {} left", file);
    } catch (const std::exception& e) {
      engine::Log::Error("Could not check save file {}: {}", file, e.what());
    }
  }
  for (const auto& [problem, files] : problems)
    engine::Log::Error("Save file{} {} cannot be used: {}", files.size() > 1 ? "s" : "", fmt::join(files, ", "),
                       problem);
  // Records saved together whose writing a crash cut short are completed before anything reads them.
  try {
    if (SaveFile::FinishInterruptedWrites())
      engine::Log::Info("Completed the saves that were written together when the game stopped");
  } catch (const engine::SaveFileDamaged& e) {
    engine::Log::Warning("Discarding the unfinished saves: {}", e.what());
  } catch (const std::exception& e) {
    engine::Log::Error("Could not complete the unfinished saves: {}", e.what());
  }
}

void SaveLoadService::SaveTogether(const std::function<void()>& saves) {
  try {
    SaveFile::WriteTogether(saves);
  } catch (const std::exception& e) {
    engine::Log::Error("Could not save the records written together: {}", e.what());
  }
}

void SaveLoadService::SaveMergeTableData(const Data::MergeTableData& mergeTable) {
  GuardedSave(Data::MergeTableData::FILE, _unreadable, _failingSaves, [&] {
    SaveFile::WriteRecord(EncodeMergeTable(mergeTable), Data::MergeTableData::FILE);
  });
}

bool SaveLoadService::LoadMergeTableData() {
  return LoadInto(_mergeTableData, Data::MergeTableData::FILE, _unreadable, ReadMergeTable);
}

void SaveLoadService::SaveMetaLayerData(const Data::MetaLayerData& metaLayerData) {
  GuardedSave(Data::MetaLayerData::FILE, _unreadable, _failingSaves, [&] { _metaLayerData.Save(&metaLayerData); });
}

bool SaveLoadService::LoadMetaLayerData() {
  return GuardedLoad(_metaLayerData, Data::MetaLayerData::FILE, _unreadable, [&] { return _metaLayerData.Load(); });
}

void SaveLoadService::SaveWalletData(const GameLogic::PlayerLogic::Wallet& wallet) {
  GuardedSave(Data::WalletData::FILE, _unreadable, _failingSaves, [&] {
    SaveRecord r;
    r.Set("MoneyAmount", wallet.CoinsAmount());
    SaveFile::WriteRecord(r, Data::WalletData::FILE);
  });
}

bool SaveLoadService::LoadWalletData() {
  // Without its balance the file counts as no wallet at all.
  return LoadInto(_walletData, Data::WalletData::FILE, _unreadable, [](const SaveRecord& r, Data::WalletData& d) {
    if (!r.Find("MoneyAmount")) return false;
    ReadIfPresent(r, "MoneyAmount", Data::WalletData::FILE, d.CoinsAmount);
    return true;
  });
}

void SaveLoadService::SaveLevelManagerData(const Data::LevelManagerData& levelManager) {
  GuardedSave(Data::LevelManagerData::FILE, _unreadable, _failingSaves, [&] { _levelManagerData.Save(&levelManager); });
}

bool SaveLoadService::LoadLevelManagerData() {
  return GuardedLoad(_levelManagerData, Data::LevelManagerData::FILE, _unreadable,
                     [&] { return _levelManagerData.Load(); });
}

void SaveLoadService::SaveFinishRecordData(const Data::FinishRecordData& finishRecordData) {
  GuardedSave(Data::FinishRecordData::FILE, _unreadable, _failingSaves, [&] { _finishRecordData.Save(&finishRecordData); });
}

bool SaveLoadService::LoadFinishRecordData() {
  return GuardedLoad(_finishRecordData, Data::FinishRecordData::FILE, _unreadable,
                     [&] { return _finishRecordData.Load(); });
}

void SaveLoadService::SaveDailyCalendarData(const Data::DailyCalendarData& dailyCalendarData) {
  GuardedSave(Data::DailyCalendarData::FILE, _unreadable, _failingSaves, [&] {
    SaveRecord r;
    r.Set("WasIntroduced", dailyCalendarData.WasIntroduced)
        .Set("LastDayOpened", dailyCalendarData.LastDayOpened)
        .Set("CurrentDayIndex", dailyCalendarData.CurrentDayIndex);
    SaveFile::WriteRecord(r, Data::DailyCalendarData::FILE);
  });
}

bool SaveLoadService::LoadDailyCalendarData() {
  return LoadInto(_dailyCalendarData, Data::DailyCalendarData::FILE, _unreadable, ReadDailyCalendar);
}

void SaveLoadService::SaveSettingsData(const Data::SettingsData& settingsData) {
  GuardedSave(Data::SettingsData::FILE, _unreadable, _failingSaves, [&] {
    SaveRecord r;
    r.Set("MusicEnabled", settingsData.MusicEnabled)
        .Set("SoundEnabled", settingsData.SoundEnabled)
        .Set("VibrationEnabled", settingsData.VibrationEnabled);
    SaveFile::WriteRecord(r, Data::SettingsData::FILE);
  });
}

bool SaveLoadService::LoadSettingsData() {
  return LoadInto(_settingsData, Data::SettingsData::FILE, _unreadable, ReadSettings);
}

void SaveLoadService::SaveTutorialData(const Data::TutorialsData& tutorialsData) {
  // Copied in, not swapped: the tutorials keep the record they read when they were built.
  _tutorialsData = tutorialsData;
  GuardedSave(Data::TutorialsData::FILE, _unreadable, _failingSaves, [&] {
    SaveRecord r;
    r.Set("MovementTutorialWasShown", _tutorialsData.MovementTutorialShown)
        .Set("MergeTutorialShown", _tutorialsData.MergeTutorialShown)
        .Set("FinishTutorialShown", _tutorialsData.FinishTutorialShown);
    SaveFile::WriteRecord(r, Data::TutorialsData::FILE);
  });
}

bool SaveLoadService::LoadTutorialsData() {
  return LoadInto(_tutorialsData, Data::TutorialsData::FILE, _unreadable, ReadTutorials);
}

void SaveLoadService::SaveEnchantmentBooksData(const Data::EnchantmentBooksData& enchantmentBooksData) {
  GuardedSave(Data::EnchantmentBooksData::FILE, _unreadable, _failingSaves,
              [&] { _enchantmentBooksData.Save(&enchantmentBooksData); });
}

bool SaveLoadService::LoadEnchantmentBooksData() {
  return GuardedLoad(_enchantmentBooksData, Data::EnchantmentBooksData::FILE, _unreadable,
                     [&] { return _enchantmentBooksData.Load(); });
}

}  // namespace _1CodeBase::Services::SaveLoad
