/*
 * Checks save records from two sides: the raw keys and types that a save leaves in the file, and
 * the values that a load puts into the records a SaveLoadService holds. Two tests run tables whose
 * rows pair a file with callbacks that save or prepare, load and check; the others follow one
 * scenario each, such as a blocked write or a value that cannot be stored. Expected literals
 * mirror the sample builders in save_test, so a changed sample has to be followed by the numbers
 * here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/SaveFile.h"
#include "harness/GameHarness.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using namespace _1CodeBase;
using engine::SaveFile;
using forgerun::testing::GameHarness;
using Services::SaveLoad::SaveLoadService;
using Stage = GameLogic::LevelLogic::LevelStages;

using KeyTypes = std::vector<std::pair<std::string, std::string>>;

// Pairs each stored key with the name of its value's type, in the order the record lists its
// entries. The result is a vector, so comparing it with an expected list fails on a changed order
// as well as on a missing, extra or retyped key.
KeyTypes StoredKeys(const char* file) {
  KeyTypes out;
  const engine::SaveRecord record = SaveFile::ReadRecord(file);
  for (const auto& [key, value] : record.Entries()) out.emplace_back(key, engine::SaveTypeName(value));
  return out;
}

// GoogleTest builds a new fixture object for each TEST_F, so files and logged errors from one test
// do not reach the next. Within one test they do carry over, which is why the table loops delete
// their file after each row.
class SaveRecords : public ::testing::Test {
 protected:
  GameHarness game;  // a fresh data directory and a fake clock
};

// One row of the round-trip table. The save callback runs on one service, and load and
// expectLoaded run on a second one, so the callbacks must not count on sharing anything but the
// file.
struct RoundTrip {
  std::string name;
  const char* file;
  // Compared whole against StoredKeys, so a field added to a record needs its key here, at the
  // position where the save writes it.
  KeyTypes keys;  // in write order, with their stored types
  std::function<void(SaveLoadService&)> save;
  // Passes on the service's own result; true is expected for each row.
  std::function<bool(SaveLoadService&)> load;
  std::function<void(SaveLoadService&)> expectLoaded;
};

// Builds the rows afresh on each call. The key strings are spelled out instead of being taken from
// the code under test, so renaming a stored key, which would orphan existing files, shows up as a
// failure.
std::vector<RoundTrip> RoundTrips() {
  using namespace save_test;
  // These have to match the text of engine::SaveTypeName exactly, since the rows are compared as
  // strings.
  const std::string i32 = "int32", flag = "bool", ints = "int32 list";
  return {
      {"wallet",
       Data::WalletData::FILE,
       {{"MoneyAmount", i32}},
       [](SaveLoadService& s) {
         // The wallet is saved by building a Wallet on the service, so the amount has to be in the
         // held record first. The field is CoinsAmount but its stored key is MoneyAmount.
         s.WalletData().CoinsAmount = 4321;
         GameLogic::PlayerLogic::Wallet wallet(s);
       },
       [](SaveLoadService& s) { return s.LoadWalletData(); },
       [](SaveLoadService& s) { EXPECT_EQ(s.WalletData().CoinsAmount, 4321); }},
      {"merge table",
       Data::MergeTableData::FILE,
       {{"MaterialLevels", ints},
        {"MaterialSlotIndexes", ints},
        {"SwordLevels", ints},
        {"SwordSlotIndexes", ints},
        {"GiftBoxes", ints},
        {"StackItemsTypes", ints},
        {"StackItemsPayloads", ints},
        {"MaterialsBought", i32},
        {"AvailableMergeCount", i32},
        {"MaxUnlockedMaterialLevel", i32},
        {"CurrentMaterialLevel", i32}},
       [](SaveLoadService& s) { s.SaveMergeTableData(SampleMergeTable()); },
       [](SaveLoadService& s) { return s.LoadMergeTableData(); },
       [](SaveLoadService& s) {
         const auto& d = s.MergeTableData();
         const auto want = SampleMergeTable();
         EXPECT_EQ(d.MaterialLevels, want.MaterialLevels);
         EXPECT_EQ(d.MaterialSlotIndexes, want.MaterialSlotIndexes);
         EXPECT_EQ(d.SwordLevels, want.SwordLevels);
         EXPECT_EQ(d.SwordSlotIndexes, want.SwordSlotIndexes);
         EXPECT_EQ(d.GiftBoxes, want.GiftBoxes);
         // Spelled out rather than compared with want.ItemsStack, because the last entry changes
         // on the way: the sample holds {2, 7}, and a payload of kind 2 is stored as 0, so {2, 0}
         // comes back.
         EXPECT_EQ(d.ItemsStack, (std::vector<Data::SlotItemData>{{0, 4}, {1, 1}, {2, 0}}));
         EXPECT_EQ(d.MaterialsBought, 2);
         EXPECT_EQ(d.CurrentMaterialLevel, 3);
         EXPECT_EQ(d.MaxUnlockedMaterialLevel, 6);
         EXPECT_EQ(d.AvailableMergeCount, 41);
       }},
      {"level manager",
       Data::LevelManagerData::FILE,
       {{"RunsCompleted", i32},
        {"CurrentStageRunsCompleted", i32},
        {"LastCompletedLevelIndex", i32},
        {"CurrentLevelBossHealth", i32},
        {"CurrentBossPrefabIndex", i32},
        {"CurrentLevelInitialBossHealth", i32},
        {"DestroyedPartIds", "string list"},
        {"CurrentStage", "enum"},
        {"WasCurrentLevelTargetShown", flag}},
       [](SaveLoadService& s) {
         // The part ids go into the held record, not into the argument: the level manager's save
         // writes the ids the service already holds, and the sample passed below leaves its own
         // list empty.
         s.LevelManagerData().DestroyedPartIds = {"arm-L", "crown"};
         s.SaveLevelManagerData(SampleLevelManager());
       },
       [](SaveLoadService& s) { return s.LoadLevelManagerData(); },
       [](SaveLoadService& s) {
         const auto& d = s.LevelManagerData();
         EXPECT_EQ(d.RunsCompleted, 17);
         EXPECT_EQ(d.CurrentStageRunsCompleted, 6);
         EXPECT_EQ(d.LastCompletedLevelIndex, 15);
         EXPECT_EQ(d.CurrentLevelBossHealth, 420);
         EXPECT_EQ(d.CurrentBossPrefabIndex, 2);
         EXPECT_EQ(d.CurrentLevelInitialBossHealth, 900);
         EXPECT_EQ(d.DestroyedPartIds, (std::vector<std::string>{"arm-L", "crown"}));
         EXPECT_EQ(d.CurrentStage, Stage::Bows);
         EXPECT_TRUE(d.WasCurrentLevelTargetShown);
       }},
      {"finish record",
       Data::FinishRecordData::FILE,
       {{"RecordRow", i32}},
       [](SaveLoadService& s) {
         Data::FinishRecordData r;
         r.RecordRow = 11;
         s.SaveFinishRecordData(r);
       },
       [](SaveLoadService& s) { return s.LoadFinishRecordData(); },
       [](SaveLoadService& s) { EXPECT_EQ(s.FinishRecordData().RecordRow, 11); }},
      {"daily calendar",
       Data::DailyCalendarData::FILE,
       {{"WasIntroduced", flag}, {"LastDayOpened", i32}, {"CurrentDayIndex", i32}},
       [](SaveLoadService& s) {
         // Aggregate order matters here: true is WasIntroduced, 27 is LastDayOpened and 4 is
         // CurrentDayIndex. The two numbers differ, so swapped integer fields would fail the
         // checks.
         s.SaveDailyCalendarData({true, 27, 4});
       },
       [](SaveLoadService& s) { return s.LoadDailyCalendarData(); },
       [](SaveLoadService& s) {
         EXPECT_TRUE(s.DailyCalendarData().WasIntroduced);
         EXPECT_EQ(s.DailyCalendarData().LastDayOpened, 27);
         EXPECT_EQ(s.DailyCalendarData().CurrentDayIndex, 4);
       }},
      {"settings",
       Data::SettingsData::FILE,
       {{"MusicEnabled", flag}, {"SoundEnabled", flag}, {"VibrationEnabled", flag}},
       [](SaveLoadService& s) {
         // Sound alone is off, so confusing it with either of its neighbours in the save or the
         // load gives a wrong value.
         s.SaveSettingsData({true, false, true});
       },
       [](SaveLoadService& s) { return s.LoadSettingsData(); },
       [](SaveLoadService& s) {
         EXPECT_TRUE(s.SettingsData().MusicEnabled);
         EXPECT_FALSE(s.SettingsData().SoundEnabled);
         EXPECT_TRUE(s.SettingsData().VibrationEnabled);
       }},
      {"tutorials (the movement flag under its own key)",
       Data::TutorialsData::FILE,
       {{"MovementTutorialWasShown", flag}, {"MergeTutorialShown", flag}, {"FinishTutorialShown", flag}},
       [](SaveLoadService& s) {
         Data::TutorialsData r;
         // Only the movement flag is set. Its stored key, MovementTutorialWasShown, differs from
         // the field name, and the two flags left false show that it does not land in one of them.
         r.MovementTutorialShown = true;
         s.SaveTutorialData(r);
       },
       [](SaveLoadService& s) { return s.LoadTutorialsData(); },
       [](SaveLoadService& s) {
         EXPECT_TRUE(s.TutorialsData().MovementTutorialShown);
         EXPECT_FALSE(s.TutorialsData().MergeTutorialShown);
         EXPECT_FALSE(s.TutorialsData().FinishTutorialShown);
       }},
      {"enchantment books",
       Data::EnchantmentBooksData::FILE,
       {{"EquippedEnchantmentBookLevel", i32},
        {"EnchantmentBookStars", ints},
        {"EnchantmentBookUnlockStatuses", "bool list"},
        {"EnchantmentBookPercentagesCompleted", "float32 list"}},
       [](SaveLoadService& s) { s.SaveEnchantmentBooksData(SampleBooks()); },
       [](SaveLoadService& s) { return s.LoadEnchantmentBooksData(); },
       [](SaveLoadService& s) {
         // The lists are compared element by element with a fresh sample; the vectors hold three
         // entries each, one per book.
         const auto& d = s.EnchantmentBooksData();
         const auto want = SampleBooks();
         EXPECT_EQ(d.EquippedEnchantmentBookLevel, 2);
         EXPECT_EQ(d.EnchantmentBookStars, want.EnchantmentBookStars);
         EXPECT_EQ(d.EnchantmentBookUnlockStatuses, want.EnchantmentBookUnlockStatuses);
         EXPECT_EQ(d.EnchantmentBookPercentagesCompleted, want.EnchantmentBookPercentagesCompleted);  // bit-exact
       }},
      {"meta layer",
       Data::MetaLayerData::FILE,
       {{"CagesUnlockStatuses", "bool list"}, {"LastOnlineTime", "string"}},
       [](SaveLoadService& s) { s.SaveMetaLayerData(SampleMetaLayer()); },
       [](SaveLoadService& s) { return s.LoadMetaLayerData(); },
       [](SaveLoadService& s) {
         EXPECT_EQ(s.MetaLayerData().CagesUnlockStatuses, (std::vector<bool>{true, false, true}));
         EXPECT_EQ(s.MetaLayerData().LastOnlineTime, "03/07/2025 14:05:09");
       }},
      {"meta layer before any time was stamped",
       Data::MetaLayerData::FILE,
       {{"CagesUnlockStatuses", "bool list"}, {"LastOnlineTime", "null string"}},
       [](SaveLoadService& s) { s.SaveMetaLayerData({}); },
       [](SaveLoadService& s) {
         // The marker shows that a stored null string is a value in its own right: loading it has
         // to replace "stale" with nullopt. A missing key behaves differently and leaves the held
         // time alone.
         s.MetaLayerData().LastOnlineTime = "stale";
         return s.LoadMetaLayerData();
       },
       [](SaveLoadService& s) {
         EXPECT_TRUE(s.MetaLayerData().CagesUnlockStatuses.empty());
         EXPECT_EQ(s.MetaLayerData().LastOnlineTime, std::nullopt);
       }},
  };
}

// Runs each row as save, file check, load in a second service, value check. The key check comes
// before the load so that it sees the file just as the save left it.
TEST_F(SaveRecords, EachRecordRoundTripsWithItsKeysTypesAndWriteOrder) {
  for (const RoundTrip& c : RoundTrips()) {
    SCOPED_TRACE(c.name);
    SaveLoadService writer;
    c.save(writer);
    EXPECT_EQ(StoredKeys(c.file), c.keys);

    // A second service starts with its own held records, so the expected values have to arrive
    // through the load and cannot be left over from the writer.
    SaveLoadService reader;
    EXPECT_TRUE(c.load(reader));
    c.expectLoaded(reader);
    // The two meta layer rows use the same file; deleting it lets each row start without one.
    SaveFile::DeleteFile(c.file);
  }
  // GoogleTest evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

// Reads the two lists straight from the file, without a load that could hide a matching mistake in
// the save. The sample stack {0, 4}, {1, 1}, {2, 7} splits into types 0, 1, 2 and payloads 4, 1,
// 0, where equal indexes belong together.
TEST_F(SaveRecords, TheStackIsStoredAsParallelTypeAndPayloadLists) {
  SaveLoadService s;
  s.SaveMergeTableData(save_test::SampleMergeTable());
  EXPECT_EQ(SaveFile::Read<std::vector<int32_t>>("StackItemsTypes", Data::MergeTableData::FILE),
            (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(SaveFile::Read<std::vector<int32_t>>("StackItemsPayloads", Data::MergeTableData::FILE),
            (std::vector<int32_t>{4, 1, 0}));
}

// A file that exists but lacks keys: every record but the wallet loads, and each missing field keeps
// what the held record had (here first-run-like marker values).
TEST_F(SaveRecords, MissingKeysKeepTheHeldValuesAndOnlyTheWalletFails) {
  // A row writes a hand-made record, puts marker values into a new service and then loads. A field
  // whose key is absent should still show its marker, or the value the record was built with if
  // the row sets none.
  struct Case {
    std::string name;
    const char* file;
    engine::SaveRecord stored;
    // The result the load must return: false for the wallet row, true for the others, even when
    // the stored record is empty.
    bool loads;
    std::function<void(SaveLoadService&)> mark;
    std::function<bool(SaveLoadService&)> load;
    std::function<void(SaveLoadService&)> expect;
  };
  // A record with no entries still produces a file, which is a different case from having no file
  // at all.
  engine::SaveRecord none;
  const std::vector<Case> cases = {
      {"wallet without MoneyAmount", Data::WalletData::FILE, engine::SaveRecord().Set("Coins", 5), false,
       [](SaveLoadService& s) { s.WalletData().CoinsAmount = 100; },
       [](SaveLoadService& s) { return s.LoadWalletData(); },
       [](SaveLoadService& s) { EXPECT_EQ(s.WalletData().CoinsAmount, 100); }},
      {"finish record without RecordRow", Data::FinishRecordData::FILE, none, true, [](SaveLoadService&) {},
       [](SaveLoadService& s) { return s.LoadFinishRecordData(); },
       [](SaveLoadService& s) { EXPECT_EQ(s.FinishRecordData().RecordRow, -1); }},
      {"merge table without the material levels", Data::MergeTableData::FILE,
       engine::SaveRecord().Set("MaterialsBought", 2), true,
       [](SaveLoadService& s) {
         // Two markers with opposite outcomes: the merge count has no key in the file and stays 3,
         // while the held stack entry has to be gone after the load.
         s.MergeTableData().AvailableMergeCount = 3;
         s.MergeTableData().ItemsStack = {{0, 9}};
       },
       [](SaveLoadService& s) { return s.LoadMergeTableData(); },
       [](SaveLoadService& s) {
         EXPECT_EQ(s.MergeTableData().MaterialsBought, 2);
         // Neither this level nor the one below is marked or stored, so 1 and 0 are the values a
         // new service's record starts with.
         EXPECT_EQ(s.MergeTableData().CurrentMaterialLevel, 1);
         EXPECT_EQ(s.MergeTableData().MaxUnlockedMaterialLevel, 0);
         EXPECT_EQ(s.MergeTableData().AvailableMergeCount, 3);
         EXPECT_TRUE(s.MergeTableData().ItemsStack.empty());  // no stack keys: an empty stack
       }},
      {"merge table with payloads but no types", Data::MergeTableData::FILE,
       engine::SaveRecord().Set("StackItemsPayloads", std::vector<int32_t>{4, 1}), true, [](SaveLoadService&) {},
       [](SaveLoadService& s) { return s.LoadMergeTableData(); },
       [](SaveLoadService& s) { EXPECT_TRUE(s.MergeTableData().ItemsStack.empty()); }},
      {"merge table with more payloads than types", Data::MergeTableData::FILE,
       engine::SaveRecord()
           .Set("StackItemsTypes", std::vector<int32_t>{0, 1})
           .Set("StackItemsPayloads", std::vector<int32_t>{4, 2, 9}),
       true, [](SaveLoadService&) {}, [](SaveLoadService& s) { return s.LoadMergeTableData(); },
       [](SaveLoadService& s) {
         // Pairs are formed only while both lists have an entry: types 0, 1 with payloads 4, 2, 9
         // give {0, 4} and {1, 2}, and the 9 is dropped. In the row before, payloads without types
         // give no entries for the same reason.
         EXPECT_EQ(s.MergeTableData().ItemsStack, (std::vector<Data::SlotItemData>{{0, 4}, {1, 2}}));
       }},
      {"settings with one switch", Data::SettingsData::FILE, engine::SaveRecord().Set("SoundEnabled", false), true,
       [](SaveLoadService& s) {
         // All three start on and the file holds only SoundEnabled as false, so exactly one switch
         // may change. Starting from false would not tell a kept value from a reset one.
         s.SettingsData() = {true, true, true};
       },
       [](SaveLoadService& s) { return s.LoadSettingsData(); },
       [](SaveLoadService& s) {
         EXPECT_TRUE(s.SettingsData().MusicEnabled);
         EXPECT_FALSE(s.SettingsData().SoundEnabled);
         EXPECT_TRUE(s.SettingsData().VibrationEnabled);
       }},
      {"level manager without keys", Data::LevelManagerData::FILE, none, true, [](SaveLoadService&) {},
       [](SaveLoadService& s) { return s.LoadLevelManagerData(); },
       [](SaveLoadService& s) {
         // With no marker set, -1 and the stage below are the record's starting values, which an
         // empty file must leave in place.
         EXPECT_EQ(s.LevelManagerData().LastCompletedLevelIndex, -1);
         EXPECT_EQ(s.LevelManagerData().CurrentStage, Stage::OneHandedSwords);
       }},
      {"daily calendar without keys", Data::DailyCalendarData::FILE, none, true,
       [](SaveLoadService& s) { s.DailyCalendarData().CurrentDayIndex = 2; },
       [](SaveLoadService& s) { return s.LoadDailyCalendarData(); },
       [](SaveLoadService& s) { EXPECT_EQ(s.DailyCalendarData().CurrentDayIndex, 2); }},
      {"tutorials without keys", Data::TutorialsData::FILE, none, true,
       [](SaveLoadService& s) { s.TutorialsData().FinishTutorialShown = true; },
       [](SaveLoadService& s) { return s.LoadTutorialsData(); },
       [](SaveLoadService& s) { EXPECT_TRUE(s.TutorialsData().FinishTutorialShown); }},
      {"books without keys", Data::EnchantmentBooksData::FILE, none, true,
       [](SaveLoadService& s) {
         // The marker is a list of two zeros, not an empty list, so a load that cleared the list
         // for want of a key would be noticed.
         s.EnchantmentBooksData().EnchantmentBookStars = {0, 0};
       },
       [](SaveLoadService& s) { return s.LoadEnchantmentBooksData(); },
       [](SaveLoadService& s) {
         EXPECT_EQ(s.EnchantmentBooksData().EnchantmentBookStars, (std::vector<int32_t>{0, 0}));
       }},
      {"meta layer without keys", Data::MetaLayerData::FILE, none, true,
       [](SaveLoadService& s) { s.MetaLayerData().LastOnlineTime = "01/01/2025 00:00:00"; },
       [](SaveLoadService& s) { return s.LoadMetaLayerData(); },
       [](SaveLoadService& s) { EXPECT_EQ(s.MetaLayerData().LastOnlineTime, "01/01/2025 00:00:00"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Order matters from here on: the file must exist before the load, and the markers must be set
    // before it too, or they would overwrite what the load produced.
    SaveFile::WriteRecord(c.stored, c.file);
    SaveLoadService s;
    c.mark(s);
    // Compares with the row's flag instead of expecting true, since the wallet row has to report
    // failure and still keep its 100 coins.
    EXPECT_EQ(c.load(s), c.loads);
    c.expect(s);
    EXPECT_TRUE(SaveFile::HasFile(c.file));  // a missing key is no damage
    // Several rows use the merge table's file, so none may be left behind for the next one.
    SaveFile::DeleteFile(c.file);
  }
}

// A first run's settings screen reloads its record before any file exists: the filled values stay.
TEST_F(SaveRecords, AMissingFileChangesNothing) {
  SaveLoadService s;
  s.SettingsData() = {true, true, true};
  s.WalletData().CoinsAmount = 100;
  // False means that nothing was loaded, and the caller's filled values must survive it. A damaged
  // file is treated differently: there the held tutorial flags are reset, as the identity test
  // below shows.
  EXPECT_FALSE(s.LoadSettingsData());
  EXPECT_FALSE(s.LoadWalletData());
  EXPECT_TRUE(s.SettingsData().MusicEnabled && s.SettingsData().SoundEnabled && s.SettingsData().VibrationEnabled);
  EXPECT_EQ(s.WalletData().CoinsAmount, 100);
}

// Separates what a save writes from what it changes in memory. One service does all the saves and
// is never asked to load, so a value in a held record comes from its start, from a direct
// assignment or from a save that copied it in.
TEST_F(SaveRecords, SavesUpdateTheHeldRecordsOnlyWhereEachRecordRequires) {
  SaveLoadService s;
  save_test::SaveAllSamples(s);  // every save once, from values that differ from the held ones

  // The tutorial save takes the given flags into the held record.
  EXPECT_TRUE(s.TutorialsData().MergeTutorialShown);
  EXPECT_TRUE(s.TutorialsData().MovementTutorialShown);

  // The level manager's save copies its progress in, but keeps and writes the record's own part ids.
  EXPECT_EQ(s.LevelManagerData().RunsCompleted, 17);
  EXPECT_EQ(s.LevelManagerData().CurrentStage, Stage::Bows);
  // These ids were put into the held record by SaveAllSamples. The saved argument had an empty
  // list, so copying the whole argument would have erased them.
  EXPECT_EQ(s.LevelManagerData().DestroyedPartIds, (std::vector<std::string>{"arm-L", "crown"}));

  // The others write their live values and leave the held records as loaded.
  GameLogic::PlayerLogic::Wallet wallet(s);
  // The new amount reaches the file at once, while the held record keeps the 4321 that the wallet
  // was built from. Code that needs the current amount therefore cannot take it from the held
  // record.
  wallet.SetCoinsAmount(50);
  EXPECT_EQ(SaveFile::Read<int32_t>("MoneyAmount", Data::WalletData::FILE), 50);
  EXPECT_EQ(s.WalletData().CoinsAmount, 4321);
  EXPECT_TRUE(s.MergeTableData().MaterialLevels.empty());
  // The saved sample had 41 here, and the finish record below was saved with 11. Seeing 0 and -1
  // shows that those saves did not touch the held records.
  EXPECT_EQ(s.MergeTableData().AvailableMergeCount, 0);
  EXPECT_EQ(s.FinishRecordData().RecordRow, -1);
  EXPECT_FALSE(s.DailyCalendarData().WasIntroduced);
  EXPECT_FALSE(s.SettingsData().MusicEnabled);
  EXPECT_TRUE(s.EnchantmentBooksData().EnchantmentBookStars.empty());
  EXPECT_EQ(s.MetaLayerData().LastOnlineTime, std::nullopt);
}

// Collects the addresses of the nine held records as untyped pointers, so that one vector
// comparison covers records of different types. Contents do not matter to it. A record added to
// the service needs an entry here to be covered.
std::vector<const void*> HeldRecords(SaveLoadService& s) {
  return {&s.MergeTableData(),   &s.MetaLayerData(), &s.WalletData(),    &s.LevelManagerData(),
          &s.FinishRecordData(), &s.DailyCalendarData(), &s.SettingsData(), &s.TutorialsData(),
          &s.EnchantmentBooksData()};
}

// Components keep the records they read when they are built: no save or load may swap one out.
TEST_F(SaveRecords, EveryHeldRecordKeepsItsIdentityThroughSavesAndLoads) {
  SaveLoadService s;
  const std::vector<const void*> held = HeldRecords(s);
  // Taken before the first save, as a component would do. It is usable in the later checks only
  // because the service changes this object in place instead of replacing it.
  Data::TutorialsData& tutorials = s.TutorialsData();

  save_test::SaveAllSamples(s);  // the tutorial save hands in a record of its own
  EXPECT_EQ(HeldRecords(s), held);
  EXPECT_TRUE(tutorials.MergeTutorialShown);  // copied into the held record
  EXPECT_TRUE(tutorials.MovementTutorialShown);

  // The chain stops at the first load that fails, so after a failure the loads behind it have not
  // run.
  EXPECT_TRUE(s.LoadWalletData() && s.LoadMergeTableData() && s.LoadLevelManagerData() && s.LoadFinishRecordData() &&
              s.LoadDailyCalendarData() && s.LoadSettingsData() && s.LoadTutorialsData() &&
              s.LoadEnchantmentBooksData() && s.LoadMetaLayerData());
  EXPECT_EQ(HeldRecords(s), held);

  // Overwrites each of the nine files with text that is no record, which makes the loads take
  // their failure path on files that do exist.
  for (const char* file : {Data::WalletData::FILE, Data::MergeTableData::FILE, Data::LevelManagerData::FILE,
                           Data::FinishRecordData::FILE, Data::DailyCalendarData::FILE, Data::SettingsData::FILE,
                           Data::TutorialsData::FILE, Data::EnchantmentBooksData::FILE, Data::MetaLayerData::FILE})
    save_test::WriteBytes(file, "damaged");
  // Each load has to return false for the next one to run, so a passing check means that all nine
  // were tried and refused.
  EXPECT_FALSE(s.LoadWalletData() || s.LoadMergeTableData() || s.LoadLevelManagerData() || s.LoadFinishRecordData() ||
               s.LoadDailyCalendarData() || s.LoadSettingsData() || s.LoadTutorialsData() ||
               s.LoadEnchantmentBooksData() || s.LoadMetaLayerData());
  EXPECT_EQ(HeldRecords(s), held);
  // The flag was true before the damaged load, so the failure path does write to the record: it
  // clears the flags but keeps the object.
  EXPECT_FALSE(tutorials.MergeTutorialShown);  // reset in place
}

// The first save succeeds and its bytes are kept for comparison; the second is blocked and must
// leave those bytes alone and log one error that names the file.
TEST_F(SaveRecords, AFailedSaveKeepsThePreviousFileAndReportsIt) {
  SaveLoadService s;
  s.SaveMergeTableData(save_test::SampleMergeTable());
  const std::string before = save_test::ReadBytes(Data::MergeTableData::FILE);

  // A folder where the temporary file should go makes the write fail after the old file was in place.
  std::filesystem::create_directory(engine::AtomicTempPath(save_test::PathOf(Data::MergeTableData::FILE)));
  // An empty table differs from the sample, so if this save got through, the byte comparison would
  // show it.
  Data::MergeTableData reset;
  s.SaveMergeTableData(reset);
  EXPECT_EQ(save_test::ReadBytes(Data::MergeTableData::FILE), before);
  // An assertion that ends the test, because the next line reads the first error and needs one to
  // exist.
  ASSERT_EQ(game.Errors().size(), 1u);
  EXPECT_NE(game.Errors().front().find(Data::MergeTableData::FILE), std::string::npos);

  SaveLoadService next;
  // A new service shows that the surviving file still loads, beyond having the same bytes.
  EXPECT_TRUE(next.LoadMergeTableData());
  EXPECT_EQ(next.MergeTableData().MaterialLevels, save_test::SampleMergeTable().MaterialLevels);
}

// A save writes what the game holds and leaves out, with a warning, only what no file can hold: so
// the file never reads as damaged, and one odd value never costs the rest.
TEST_F(SaveRecords, ASaveLeavesOutOnlyWhatItCannotRepresent) {
  SaveLoadService s;
  Data::MergeTableData odd = save_test::SampleMergeTable();
  // Levels and slots are matched by index. With three levels {3, 5, 5} and two slots {1, 4}, the
  // third material is left out and levels {3, 5} are stored.
  odd.MaterialSlotIndexes.pop_back();  // the last material has no place
  odd.SwordSlotIndexes.pop_back();     // nor the last sword
  // The 7 is the value to be left out; its neighbours keep their order, giving {2, 0}.
  odd.GiftBoxes = {2, 7, 0};
  // The second and third entries are dropped and the rest closes up, so {0, 4} and {1, 1} are read
  // back as neighbours.
  odd.ItemsStack = {{0, 4}, {5, 1}, {1, 8}, {1, 1}};  // an unknown kind, a box of an unknown kind
  s.SaveMergeTableData(odd);
  Data::LevelManagerData badStage = save_test::SampleLevelManager();
  // The cast builds a stage value that the save does not write, while the other fields stay valid.
  badStage.CurrentStage = static_cast<Stage>(4);
  s.SaveLevelManagerData(badStage);

  SaveLoadService reader;
  // Stops the test if the load fails, since the table checks below would then only look at
  // starting values.
  ASSERT_TRUE(reader.LoadMergeTableData());
  const Data::MergeTableData& table = reader.MergeTableData();
  EXPECT_EQ(table.MaterialLevels, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(table.MaterialSlotIndexes, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(table.SwordLevels, (std::vector<int32_t>{6}));
  EXPECT_EQ(table.SwordSlotIndexes, (std::vector<int32_t>{0}));
  EXPECT_EQ(table.GiftBoxes, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(table.ItemsStack, (std::vector<Data::SlotItemData>{{0, 4}, {1, 1}}));
  EXPECT_EQ(table.AvailableMergeCount, 41);

  // No stage is written; the rest of the progress is.
  EXPECT_FALSE(SaveFile::HasKey("CurrentStage", Data::LevelManagerData::FILE));
  ASSERT_TRUE(reader.LoadLevelManagerData());
  EXPECT_EQ(reader.LevelManagerData().RunsCompleted, 17);
  // The key is absent from the file, so the reader keeps the stage its record started with, by the
  // rule for missing keys.
  EXPECT_EQ(reader.LevelManagerData().CurrentStage, Stage::OneHandedSwords);

  const auto warnings = game.LogSink().Texts(engine::LogLevel::Warning);
  // One warning for each value left out: a material, a sword, a gift box, two stack entries and
  // the stage make six.
  ASSERT_EQ(warnings.size(), 6u);
  // Position 0 means that the text begins with the folder name, not merely that it contains it.
  for (const std::string& w : warnings) EXPECT_EQ(w.find("gameData/"), 0u) << w;  // each names its file
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
