/*
 * Prepares save files in different states, loads them through a full game boot or a bare save
 * service, and checks both the records held in memory and what has become of the files. Tests that
 * boot put their files in place first, because the loads run during start-up. The first-run
 * helpers keep the expected defaults in one place, so a missing, a damaged and an unreadable file
 * are measured against the same values. The outcomes for the file differ: a damaged one is
 * deleted, one with an out-of-range value stays, and one the system refuses to read keeps its
 * exact bytes even when saves follow.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/SaveFile.h"
#include "harness/GameHarness.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using namespace _1CodeBase;
using engine::SaveFile;
using engine::SaveRecord;
using forgerun::testing::GameHarness;
using Services::SaveLoad::SaveLoadService;
using Stage = GameLogic::LevelLogic::LevelStages;

// Keep this list in step with LoadAll and SaveHeld. The unreadable-file test expects exactly one
// error per entry, and the byte snapshots cover only the files named here.
const std::vector<const char*> kFiles = {
    Data::WalletData::FILE,       Data::MergeTableData::FILE,       Data::LevelManagerData::FILE,
    Data::FinishRecordData::FILE, Data::DailyCalendarData::FILE,    Data::SettingsData::FILE,
    Data::TutorialsData::FILE,    Data::EnchantmentBooksData::FILE, Data::MetaLayerData::FILE,
};

// Boots until the progress is loaded (the boot object's first frame runs the start-up states).
SaveLoadService& BootAndLoad(GameHarness& game) {
  game.Boot();
  game.Step();
  // The service belongs to the harness's container, so the reference is good only while that
  // harness lives.
  return game.Container().Resolve<SaveLoadService>();
}

// What each record holds on a first run, once its filler has run.
void ExpectFirstRunWallet(SaveLoadService& s) { EXPECT_EQ(s.WalletData().CoinsAmount, 100); }
void ExpectFirstRunMergeTable(SaveLoadService& s) {
  const auto& d = s.MergeTableData();
  EXPECT_TRUE(d.MaterialLevels.empty() && d.MaterialSlotIndexes.empty() && d.SwordLevels.empty() &&
              d.SwordSlotIndexes.empty() && d.GiftBoxes.empty() && d.ItemsStack.empty());
  EXPECT_EQ(d.MaterialsBought, 0);
  // A fresh table starts at material level 1 with the highest unlocked level still 0, so the two
  // fields can't be assumed equal.
  EXPECT_EQ(d.CurrentMaterialLevel, 1);
  EXPECT_EQ(d.MaxUnlockedMaterialLevel, 0);
  EXPECT_EQ(d.AvailableMergeCount, 3);
}
void ExpectFirstRunLevelManager(SaveLoadService& s) {
  const auto& d = s.LevelManagerData();
  EXPECT_EQ(d.RunsCompleted, 0);
  EXPECT_EQ(d.CurrentStageRunsCompleted, 0);
  // The default is -1, not 0, so a fresh record differs from one that has stored index 0.
  EXPECT_EQ(d.LastCompletedLevelIndex, -1);
  EXPECT_EQ(d.CurrentLevelBossHealth, 0);
  EXPECT_TRUE(d.DestroyedPartIds.empty());
  EXPECT_EQ(d.CurrentStage, Stage::OneHandedSwords);
  EXPECT_FALSE(d.WasCurrentLevelTargetShown);
}
void ExpectFirstRunFinish(SaveLoadService& s) { EXPECT_EQ(s.FinishRecordData().RecordRow, -1); }
void ExpectFirstRunCalendar(SaveLoadService& s) {
  EXPECT_FALSE(s.DailyCalendarData().WasIntroduced);
  EXPECT_EQ(s.DailyCalendarData().LastDayOpened, 0);
  EXPECT_EQ(s.DailyCalendarData().CurrentDayIndex, 0);
}
void ExpectFirstRunSettings(SaveLoadService& s) {
  EXPECT_TRUE(s.SettingsData().MusicEnabled);
  EXPECT_TRUE(s.SettingsData().SoundEnabled);
  EXPECT_TRUE(s.SettingsData().VibrationEnabled);
}
void ExpectFirstRunTutorials(SaveLoadService& s) {
  EXPECT_FALSE(s.TutorialsData().MergeTutorialShown);
  EXPECT_FALSE(s.TutorialsData().MovementTutorialShown);
  EXPECT_FALSE(s.TutorialsData().FinishTutorialShown);
}
// The filler sizes two of the lists from the static data, so the expected length is read from the
// configs instead of being written here. Adding a book then needs no change to this check.
void ExpectFirstRunBooks(GameHarness& game, SaveLoadService& s) {
  const auto books = game.Container().Resolve<StaticData::StaticDataService>().EnchantmentBookConfigs().size();
  // With no books configured, the list comparisons below would pass on empty lists even if the
  // filler had never run. A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_GT(books, 0u);
  const auto& d = s.EnchantmentBooksData();
  EXPECT_EQ(d.EquippedEnchantmentBookLevel, 0);
  EXPECT_EQ(d.EnchantmentBookUnlockStatuses, std::vector<bool>(books, false));
  EXPECT_EQ(d.EnchantmentBookStars, std::vector<int32_t>(books, 0));
  // Unlike the two lists above, this one isn't sized by book count on a first run.
  EXPECT_TRUE(d.EnchantmentBookPercentagesCompleted.empty());
}
// The expected time is passed in as month/day/year text because it comes from the harness clock.
// Tests that leave the clock alone pass "01/01/2025 00:00:00".
void ExpectFirstRunMetaLayer(GameHarness& game, SaveLoadService& s, const std::string& now) {
  const auto* config = game.Container().Resolve<StaticData::StaticDataService>().MetaLayerConfig();
  // Stops the helper before the config pointer is used on the next line.
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(s.MetaLayerData().CagesUnlockStatuses, std::vector<bool>(config->CagesIncomes.size(), false));
  EXPECT_EQ(s.MetaLayerData().LastOnlineTime, now);
}

TEST(LoadProgress, AFirstRunFillsEveryRecordAndWritesNothing) {
  GameHarness game;
  // 7 March 2025, 14:05:09 UTC.
  game.Clock().Set(engine::UtcTime{std::chrono::sys_days{std::chrono::year{2025} / 3 / 7} + std::chrono::hours{14} +
                                   std::chrono::minutes{5} + std::chrono::seconds{9}});
  // The clock has to be set before this call, since the filler takes LastOnlineTime from it during
  // start-up. Day 7 and month 3 differ, so swapping them in the text would fail the comparison
  // with "03/07/2025 14:05:09".
  SaveLoadService& s = BootAndLoad(game);
  ExpectFirstRunWallet(s);
  ExpectFirstRunMergeTable(s);
  ExpectFirstRunLevelManager(s);
  ExpectFirstRunFinish(s);
  ExpectFirstRunCalendar(s);
  ExpectFirstRunSettings(s);
  ExpectFirstRunTutorials(s);
  ExpectFirstRunBooks(game, s);
  ExpectFirstRunMetaLayer(game, s, "03/07/2025 14:05:09");
  for (const char* file : kFiles) EXPECT_FALSE(SaveFile::HasFile(file)) << file;
  // The message after << is evaluated only when the check fails, so front() isn't called on an
  // empty list.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST(LoadProgress, OnlyTheRecordThatFailsIsFilled) {
  GameHarness game;
  {
    // A separate service in its own scope writes the samples, so the booted game can get these
    // values only from the files.
    SaveLoadService writer;
    save_test::SaveAllSamples(writer);
  }
  // Must follow the sample save, which would otherwise replace the broken bytes with a good
  // settings file.
  save_test::WriteBytes(Data::SettingsData::FILE, "not a save file");
  SaveLoadService& s = BootAndLoad(game);

  ExpectFirstRunSettings(s);
  // The filler puts defaults in memory only: the damaged file is gone and no new one has taken its
  // place.
  EXPECT_FALSE(SaveFile::HasFile(Data::SettingsData::FILE));
  // The sample values differ from the first-run ones (4321 coins against 100, 41 merges against
  // 3), so finding them here shows that these records were loaded and not filled.
  EXPECT_EQ(s.WalletData().CoinsAmount, 4321);
  EXPECT_EQ(s.MergeTableData().AvailableMergeCount, 41);
  EXPECT_EQ(s.LevelManagerData().LastCompletedLevelIndex, 15);
  EXPECT_EQ(s.FinishRecordData().RecordRow, 11);
  EXPECT_EQ(s.DailyCalendarData().CurrentDayIndex, 4);
  EXPECT_TRUE(s.TutorialsData().MergeTutorialShown);
  EXPECT_EQ(s.EnchantmentBooksData().EnchantmentBookStars, (std::vector<int32_t>{5, 1, 0}));
  // The clock isn't set in this test, and a filled record would hold "01/01/2025 00:00:00". This
  // text can therefore only come from the saved sample.
  EXPECT_EQ(s.MetaLayerData().LastOnlineTime, "03/07/2025 14:05:09");
}

// Makes a file that begins correctly and breaks off inside its encoding, by dropping the last
// three bytes.
std::string Truncated(const SaveRecord& r) {
  std::string bytes = r.Encode();
  // The size is unsigned, so an encoding shorter than three bytes would wrap round to a huge
  // length. Pass records that have entries.
  bytes.resize(bytes.size() - 3);
  return bytes;
}

// A damaged file: the load reports false, the file is deleted, the held record starts again from its
// code defaults (nothing half-read survives) and the filler runs over it.
TEST(LoadProgress, ADamagedFileIsDeletedAndItsRecordStartsAfresh) {
  // One damaged file with the check for its record. The check also receives the harness, because
  // the book and meta layer expectations read static data from its container.
  struct Case {
    std::string name;
    const char* file;
    std::string bytes;
    std::function<void(GameHarness&, SaveLoadService&)> expect;
  };
  const auto wallet = [](GameHarness&, SaveLoadService& s) { ExpectFirstRunWallet(s); };
  const auto table = [](GameHarness&, SaveLoadService& s) { ExpectFirstRunMergeTable(s); };
  const auto progress = [](GameHarness&, SaveLoadService& s) { ExpectFirstRunLevelManager(s); };
  // Valid keys ahead of the broken one: none of them may survive.
  const auto tableWith = [](SaveRecord tail) {
    SaveRecord r;
    // The two lists have one entry each and so agree with each other, which leaves the tail as the
    // only fault in the record.
    r.Set("MaterialLevels", std::vector<int32_t>{5}).Set("MaterialSlotIndexes", std::vector<int32_t>{2});
    // Values are passed on with the type they already have, so a wrongly typed entry reaches the
    // encoded bytes as it is.
    for (const auto& [key, value] : tail.Entries()) r.SetValue(key, value);
    return r.Encode();
  };
  // Puts the stage between two good values. A reader that kept what it had parsed would leave
  // RunsCompleted at 9, and one that skipped the bad key would leave LastCompletedLevelIndex at 8;
  // the expected values are 0 and -1.
  const auto progressWith = [](engine::SaveValue stage) {
    return SaveRecord()
        .Set("RunsCompleted", 9)
        .SetValue("CurrentStage", stage)
        .Set("LastCompletedLevelIndex", 8)
        .Encode();
  };
  // The faults come in three kinds: bytes that don't decode, a value stored with the wrong type,
  // and paired lists of unequal length, such as three StackItemsTypes against two
  // StackItemsPayloads. Several rows also store a good value that differs from its default.
  // SoundEnabled, for example, is saved as false next to an int in MusicEnabled, and has to come
  // back as true.
  const std::vector<Case> cases = {
      {"garbage", Data::WalletData::FILE, "this is not a save file", wallet},
      {"empty", Data::MergeTableData::FILE, "", table},
      {"truncated", Data::LevelManagerData::FILE,
       Truncated(SaveRecord().Set("RunsCompleted", 9).Set("DestroyedPartIds", std::vector<std::string>{"a"})),
       progress},
      {"wrong tag: a list stored as an int", Data::MergeTableData::FILE, tableWith(SaveRecord().Set("GiftBoxes", 2)),
       table},
      {"a list of another type", Data::MergeTableData::FILE,
       tableWith(SaveRecord().Set("SwordLevels", std::vector<bool>{true})), table},
      {"payloads shorter than types", Data::MergeTableData::FILE,
       tableWith(SaveRecord()
                     .Set("StackItemsTypes", std::vector<int32_t>{0, 1, 2})
                     .Set("StackItemsPayloads", std::vector<int32_t>{4, 1})),
       table},
      {"material places shorter than materials", Data::MergeTableData::FILE,
       SaveRecord()
           .Set("MaterialLevels", std::vector<int32_t>{5, 6})
           .Set("MaterialSlotIndexes", std::vector<int32_t>{2})
           .Encode(),
       table},
      {"a stage stored as an int", Data::LevelManagerData::FILE, progressWith(int32_t{2}), progress},
      {"wallet balance as a float", Data::WalletData::FILE, SaveRecord().Set("MoneyAmount", 5.0f).Encode(), wallet},
      {"finish row as a bool", Data::FinishRecordData::FILE, SaveRecord().Set("RecordRow", true).Encode(),
       [](GameHarness&, SaveLoadService& s) { ExpectFirstRunFinish(s); }},
      {"calendar truncated", Data::DailyCalendarData::FILE,
       Truncated(SaveRecord().Set("WasIntroduced", true).Set("LastDayOpened", 3).Set("CurrentDayIndex", 2)),
       [](GameHarness&, SaveLoadService& s) { ExpectFirstRunCalendar(s); }},
      {"settings switch as an int", Data::SettingsData::FILE,
       SaveRecord().Set("SoundEnabled", false).Set("MusicEnabled", 1).Encode(),
       [](GameHarness&, SaveLoadService& s) { ExpectFirstRunSettings(s); }},
      {"tutorial flag as a string", Data::TutorialsData::FILE,
       SaveRecord().Set("FinishTutorialShown", true).Set("MergeTutorialShown", "yes").Encode(),
       [](GameHarness&, SaveLoadService& s) { ExpectFirstRunTutorials(s); }},
      {"book stars as floats", Data::EnchantmentBooksData::FILE,
       SaveRecord()
           .Set("EquippedEnchantmentBookLevel", 2)
           .Set("EnchantmentBookStars", std::vector<float>{1.0f})
           .Encode(),
       [](GameHarness& g, SaveLoadService& s) { ExpectFirstRunBooks(g, s); }},
      {"online time as an int", Data::MetaLayerData::FILE,
       SaveRecord().Set("CagesUnlockStatuses", std::vector<bool>{true}).Set("LastOnlineTime", 7).Encode(),
       [](GameHarness& g, SaveLoadService& s) { ExpectFirstRunMetaLayer(g, s, "01/01/2025 00:00:00"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case boots its own game, so no held record is carried over from the case before.
    GameHarness game;
    save_test::WriteBytes(c.file, c.bytes);
    SaveLoadService& s = BootAndLoad(game);
    // This holds after the whole boot, so it shows both that the damaged file was deleted and that
    // the filler saved nothing in its place.
    EXPECT_FALSE(SaveFile::HasFile(c.file));
    c.expect(game, s);
  }
}

// A value outside its range costs that field only: it takes its default (an unknown item is left
// out), a warning names the file, the key and the value, and the rest of the record loads.
TEST(LoadProgress, AnOutOfRangeValueCostsOnlyItsField) {
  // One well-formed file with a single value out of range. Here the load is called directly, so
  // each case names the load function for its own record.
  struct Case {
    std::string name;
    const char* file;
    SaveRecord stored;
    std::string key, value;  // named by the warning
    std::function<bool(SaveLoadService&)> load;
    std::function<void(SaveLoadService&)> expect;
  };
  const auto progress = [](engine::SaveValue stage) {
    return SaveRecord().Set("RunsCompleted", 9).SetValue("CurrentStage", stage).Set("WasCurrentLevelTargetShown", true);
  };
  // The bad stage falls back to OneHandedSwords, while the values stored on either side of it, 9
  // and true, are kept. Both differ from their defaults of 0 and false.
  const auto expectProgress = [](SaveLoadService& s) {
    EXPECT_EQ(s.LevelManagerData().CurrentStage, Stage::OneHandedSwords);
    EXPECT_EQ(s.LevelManagerData().RunsCompleted, 9);
    EXPECT_TRUE(s.LevelManagerData().WasCurrentLevelTargetShown);
  };
  const auto table = [](SaveRecord tail) {
    SaveRecord r;
    r.Set("MaterialLevels", std::vector<int32_t>{5}).Set("MaterialSlotIndexes", std::vector<int32_t>{2});
    for (const auto& [key, value] : tail.Entries()) r.SetValue(key, value);
    // Added after the tail, so reading has to go on past the bad value to find it. 7 also differs
    // from the first-run count of 3.
    return r.Set("AvailableMergeCount", 7);
  };
  const auto loadTable = [](SaveLoadService& s) { return s.LoadMergeTableData(); };
  const auto expectTableAround = [](SaveLoadService& s) {
    EXPECT_EQ(s.MergeTableData().MaterialLevels, std::vector<int32_t>{5});
    EXPECT_EQ(s.MergeTableData().AvailableMergeCount, 7);
  };
  // Types and payloads are parallel lists in which index i of both makes one stack item, so they
  // need the same length. Unequal lengths count as a damaged file, not as a value out of range.
  const auto stack = [](std::vector<int32_t> types, std::vector<int32_t> payloads) {
    return SaveRecord().Set("StackItemsTypes", types).Set("StackItemsPayloads", payloads);
  };
  // Dropping an item must remove its type and payload together, or later pairs would shift. Types
  // {0, 3, 2} with payloads {4, 0, 0} give {0, 4} and {2, 0}. For type 1 the payload is itself
  // checked as a box kind: {1, 0, 1} with {9, 4, 2} loses only the first pair, because 9 is no
  // known kind, while the 4 under type 0 is accepted.
  const std::vector<Case> cases = {
      {"a stage of 99", Data::LevelManagerData::FILE, progress(engine::SaveEnum{99}), "CurrentStage", "99",
       [](SaveLoadService& s) { return s.LoadLevelManagerData(); }, expectProgress},
      {"a negative stage", Data::LevelManagerData::FILE, progress(engine::SaveEnum{-1}), "CurrentStage", "-1",
       [](SaveLoadService& s) { return s.LoadLevelManagerData(); }, expectProgress},
      {"a gift box of no known kind", Data::MergeTableData::FILE,
       table(SaveRecord().Set("GiftBoxes", std::vector<int32_t>{0, 5, 2})), "GiftBoxes", "5", loadTable,
       [&](SaveLoadService& s) {
         expectTableAround(s);
         EXPECT_EQ(s.MergeTableData().GiftBoxes, (std::vector<int32_t>{0, 2}));
       }},
      {"a stack item of no known kind", Data::MergeTableData::FILE, table(stack({0, 3, 2}, {4, 0, 0})),
       "StackItemsTypes", "3", loadTable,
       [&](SaveLoadService& s) {
         expectTableAround(s);
         EXPECT_EQ(s.MergeTableData().ItemsStack, (std::vector<Data::SlotItemData>{{0, 4}, {2, 0}}));
       }},
      {"a stacked box of no known kind", Data::MergeTableData::FILE, table(stack({1, 0, 1}, {9, 4, 2})),
       "StackItemsPayloads", "9", loadTable,
       [&](SaveLoadService& s) {
         expectTableAround(s);
         EXPECT_EQ(s.MergeTableData().ItemsStack, (std::vector<Data::SlotItemData>{{0, 4}, {1, 2}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Not booted here: it is needed for its log sink, which collects the warning read below.
    GameHarness game;
    SaveFile::WriteRecord(c.stored, c.file);
    // A bare service runs just the one load, so warnings from other records can't disturb the
    // count.
    SaveLoadService s;
    // An out-of-range value still counts as a successful load, so the caller gets true and the
    // file is kept.
    EXPECT_TRUE(c.load(s));
    c.expect(s);
    EXPECT_TRUE(SaveFile::HasFile(c.file));
    const auto warnings = game.LogSink().Texts(engine::LogLevel::Warning);
    // Has to be an ASSERT, since the loop below reads warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    // The key is looked for with its quotes, so a longer key that merely contains it doesn't
    // match.
    for (const std::string& part : {std::string(c.file), "\"" + c.key + "\"", c.value})
      EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0] << " lacks " << part;
    EXPECT_TRUE(game.Errors().empty());
  }
}

// The same faults seen from the service: false, and the held record back at its code defaults.
TEST(LoadProgress, ADamagedLoadReportsFalseAndResetsTheHeldRecord) {
  GameHarness game;
  SaveLoadService s;
  // Taken before the load on purpose: code that keeps such a reference must see the reset values
  // through it.
  Data::TutorialsData& held = s.TutorialsData();
  save_test::WriteBytes(Data::TutorialsData::FILE, "garbage");
  // Moves the record away from its defaults first; without this, a load that left it untouched
  // would pass as well.
  held.FinishTutorialShown = true;
  EXPECT_FALSE(s.LoadTutorialsData());
  EXPECT_EQ(&s.TutorialsData(), &held);  // reset in place
  EXPECT_FALSE(held.FinishTutorialShown);
  EXPECT_FALSE(SaveFile::HasFile(Data::TutorialsData::FILE));
}

// Snapshots the files in kFiles order, so two results can be compared with ==.
std::vector<std::string> AllBytes() {
  std::vector<std::string> out;
  for (const char* file : kFiles) out.push_back(save_test::ReadBytes(file));
  return out;
}

bool LoadAll(SaveLoadService& s) {
  // Every load runs, whatever the earlier ones gave.
  bool all = s.LoadWalletData();
  // The load stands to the left of &&. With the operands swapped, one false would skip every load
  // after it.
  all = s.LoadMergeTableData() && all;
  all = s.LoadLevelManagerData() && all;
  all = s.LoadFinishRecordData() && all;
  all = s.LoadDailyCalendarData() && all;
  all = s.LoadSettingsData() && all;
  all = s.LoadTutorialsData() && all;
  all = s.LoadEnchantmentBooksData() && all;
  all = s.LoadMetaLayerData() && all;
  return all;
}

// Every record saved from what the service holds (after a failed start: first-run values, which
// differ from the samples).
void SaveHeld(SaveLoadService& s) {
  // The wallet goes through a Wallet built on the service; the other eight records are handed
  // straight to their save functions.
  GameLogic::PlayerLogic::Wallet wallet(s);
  s.SaveMergeTableData(s.MergeTableData());
  s.SaveLevelManagerData(s.LevelManagerData());
  s.SaveFinishRecordData(s.FinishRecordData());
  s.SaveDailyCalendarData(s.DailyCalendarData());
  s.SaveSettingsData(s.SettingsData());
  s.SaveTutorialData(s.TutorialsData());
  s.SaveEnchantmentBooksData(s.EnchantmentBooksData());
  s.SaveMetaLayerData(s.MetaLayerData());
}

// Clears the injected read fault however the scope ends.
class ReadFault {
 public:
  explicit ReadFault(std::errc code) {
    // The hook ignores the path, so one instance makes reads of all the files fail alike. It holds
    // the code by value and doesn't depend on the constructor's argument staying alive.
    engine::SetReadFaultForTesting([code](const std::filesystem::path&) { return std::make_error_code(code); });
  }
  ~ReadFault() { engine::SetReadFaultForTesting({}); }
  // The hook is global, so a copy's destructor would clear it while the original was still meant
  // to be active.
  ReadFault(const ReadFault&) = delete;
  ReadFault& operator=(const ReadFault&) = delete;
};

// A file the system would not let us read is no damaged file: it stays as it is, the error names it
// and the cause, the game runs on first-run values, and nothing is written over it for the rest of
// the process, so the next start finds the progress again.
TEST(LoadProgress, AnUnreadableFileIsKeptAndNotSavedOver) {
  for (std::errc code : {std::errc::io_error, std::errc::too_many_files_open, std::errc::permission_denied}) {
    // Kept as text because the logged errors are searched for it below.
    const std::string cause = std::make_error_code(code).message();
    SCOPED_TRACE(cause);
    GameHarness game;
    {
      SaveLoadService writer;
      save_test::SaveAllSamples(writer);
    }
    // Taken before the fault is set and compared only after it is lifted, so the snapshots
    // themselves don't meet the fault.
    const std::vector<std::string> before = AllBytes();

    // The optional lets the fault be lifted halfway through the test, and still clears it if the
    // scope ends sooner. It is built in place because ReadFault can't be copied or moved.
    std::optional<ReadFault> fault(std::in_place, code);
    SaveLoadService& s = BootAndLoad(game);
    ExpectFirstRunWallet(s);
    ExpectFirstRunMergeTable(s);
    ExpectFirstRunLevelManager(s);
    ExpectFirstRunFinish(s);
    ExpectFirstRunCalendar(s);
    ExpectFirstRunSettings(s);
    ExpectFirstRunTutorials(s);
    ExpectFirstRunBooks(game, s);
    ExpectFirstRunMetaLayer(game, s, "01/01/2025 00:00:00");
    SaveHeld(s);
    fault.reset();  // the cause goes away; this process still keeps off the files
    // The settings could be read again by now, but the service remembers that they were refused
    // during the boot and still reports false.
    EXPECT_FALSE(s.LoadSettingsData());
    // The held values are first-run ones and differ from the samples, so if even one save got
    // through, the bytes below would change.
    SaveHeld(s);
    EXPECT_EQ(AllBytes(), before);

    const std::vector<std::string> errors = game.Errors();
    // One error per file in total: the repeated settings load and the two rounds of saves must add
    // none.
    EXPECT_EQ(errors.size(), kFiles.size());
    for (const char* file : kFiles) {
      // The file name and the cause have to appear in the same message.
      EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return e.find(file) != std::string::npos && e.find(cause) != std::string::npos;
      })) << file;
    }

    // The refusal belongs to the service that met it. A new service plays the part of the next
    // start and has to load all the records, even within this process.
    SaveLoadService next;
    EXPECT_TRUE(LoadAll(next));
    EXPECT_EQ(next.WalletData().CoinsAmount, 4321);
    EXPECT_EQ(next.LevelManagerData().LastCompletedLevelIndex, 15);
  }
}

// The same refusal from the system itself: a process that may open no file at all.
TEST(LoadProgress, AReadRefusedForTooManyOpenFilesDeletesNothing) {
  GameHarness game;
  {
    SaveLoadService writer;
    save_test::SaveAllSamples(writer);
  }
  const std::vector<std::string> before = AllBytes();
  // The limit set below applies to a whole process, so it is tried in a child and the test runner
  // can go on opening files.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // This branch must end in _exit. Returning from it would let the child carry on as a second test
  // runner.
  if (child == 0) {
    // The sanitizers check each dynamic type once, with a pipe they could not open later: let them
    // see the failure path first, while they still can.
    {
      ReadFault warmUp(std::errc::too_many_files_open);
      SaveLoadService s;
      (void)(s.LoadWalletData() || s.LoadMergeTableData() || s.LoadLevelManagerData());
    }
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Only the soft limit is lowered, which needs no privilege. Descriptors already open stay
    // usable, but a new open fails with "too many open files".
    limit.rlim_cur = 0;
    // Exit code 3 tells a limit that couldn't be set apart from a load that wrongly succeeded,
    // which gives 1.
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(3);
    // A new service, because the one used for the warm-up has already been refused and would no
    // longer show what a first attempt does.
    SaveLoadService s;
    // The || moves on only after a false, so when reads are refused as expected all three loads
    // are tried.
    const bool anyRead = s.LoadWalletData() || s.LoadMergeTableData() || s.LoadLevelManagerData();
    // Unlike exit, _exit runs no exit handlers and flushes no buffered output copied from the
    // parent, which would otherwise appear twice.
    _exit(anyRead ? 1 : 0);
  }
  int status = 0;
  // Waits for the child to finish, so the bytes compared at the end are what it left behind.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit; a child killed by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The parent makes this comparison, since the child can no longer open the files.
  EXPECT_EQ(AllBytes(), before);
}

}  // namespace
