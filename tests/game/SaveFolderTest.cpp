/*
 * Checks how the game copes with save files that are stale, blocked, unwritable or damaged, and
 * what it logs about them. The first two tests save sample records through a service of their own,
 * disturb the folder, then boot the game and compare both the loaded values and the log. The
 * failing-disk test does not boot: it drives a wallet and a service directly while a write fault
 * is set, and has to clear that fault again. Error counts are exact, so an unrelated error line
 * fails a test too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/SaveFile.h"
#include "harness/GameHarness.h"
#include "tests/game/SaveTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace _1CodeBase;
using forgerun::testing::GameHarness;
using Services::SaveLoad::SaveLoadService;

// Also serves as the blocked list for obstacles that cut off the whole save folder, so a record
// left out here goes unchecked in both boot tests.
const std::vector<const char*> kFiles = {
    Data::WalletData::FILE,       Data::MergeTableData::FILE,       Data::LevelManagerData::FILE,
    Data::FinishRecordData::FILE, Data::DailyCalendarData::FILE,    Data::SettingsData::FILE,
    Data::TutorialsData::FILE,    Data::EnchantmentBooksData::FILE, Data::MetaLayerData::FILE,
};

SaveLoadService& BootAndLoad(GameHarness& game) {
  game.Boot();
  game.Step();
  return game.Container().Resolve<SaveLoadService>();
}

// Creates the parent folders first, because an ofstream does not create them and would fail
// without a word. The temporary stream closes at the end of its statement, so the bytes are on
// file when this returns.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "half a record";
}

// A save killed midway leaves its temporary file; the next start removes ours and nothing else.
TEST(SaveFolder, TheBootRemovesOurLeftoverTemporariesAndNothingElse) {
  GameHarness game;
  {
    // The writer is gone before the boot, so the values checked below can only have come from
    // disk.
    SaveLoadService writer;
    save_test::SaveAllSamples(writer);
  }
  for (const char* file : kFiles) Touch(engine::AtomicTempPath(save_test::PathOf(file)));
  const fs::path folder = save_test::PathOf(Data::WalletData::FILE).parent_path();
  // Near misses that must survive: one lacks the leading dot, one ends in an extra ~, one names no
  // record, and one lies in the data directory instead of the save folder.
  const std::vector<fs::path> others = {folder / "walletData.es3.tmp", folder / ".walletData.es3.tmp~",
                                        folder / ".notes.tmp", game.DataDir() / ".walletData.es3.tmp"};
  for (const fs::path& other : others) Touch(other);

  SaveLoadService& s = BootAndLoad(game);
  for (const char* file : kFiles) EXPECT_FALSE(fs::exists(engine::AtomicTempPath(save_test::PathOf(file)))) << file;
  for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other)) << other;
  EXPECT_EQ(s.WalletData().CoinsAmount, 4321);  // the records themselves are untouched
  EXPECT_EQ(s.LevelManagerData().RunsCompleted, 17);
  // The streamed front() is evaluated only when the check fails, so it never runs on an empty
  // list.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

// Something in the way of a record is not "no save": the boot names the path and what is wrong, once.
TEST(SaveFolder, TheBootReportsWhatStandsWhereARecordBelongs) {
  struct Case {
    std::string name;
    std::function<fs::path(GameHarness&)> block;  // puts the obstacle in place, returns its path
    std::string what;
    std::vector<const char*> blocked;  // the records it keeps from loading
  };
  // Works out the path when called. The table below is built before any harness exists, so its
  // lambdas must ask for paths only once their round's game is there.
  const auto record = [](const char* file) { return save_test::PathOf(file); };
  const std::vector<Case> cases = {
      {"a folder where the wallet belongs",
       [&](GameHarness&) {
         fs::create_directories(record(Data::WalletData::FILE));
         return record(Data::WalletData::FILE);
       },
       "is a folder, not a file", {Data::WalletData::FILE}},
      {"a pipe where the settings belong",
       [&](GameHarness&) {
         fs::create_directories(record(Data::SettingsData::FILE).parent_path());
         // Opening a pipe for reading waits for a writer, and none comes here, so a boot that
         // opened it like a file would hang instead of reporting it.
         EXPECT_EQ(mkfifo(record(Data::SettingsData::FILE).c_str(), 0600), 0);
         return record(Data::SettingsData::FILE);
       },
       "is not a regular file", {Data::SettingsData::FILE}},
      {"a file where the save folder belongs",
       [&](GameHarness&) {
         const fs::path folder = record(Data::WalletData::FILE).parent_path();
         fs::remove_all(folder);
         Touch(folder);
         return folder;
       },
       "is a file, not a folder", kFiles},
      {"a file where the data directory belongs",
       [&](GameHarness& game) {
         // Takes the save folder along with it, yet the error must name the data directory itself,
         // not the deeper paths that fail because of it.
         fs::remove_all(game.DataDir());
         Touch(game.DataDir());
         return game.DataDir();
       },
       "is a file, not a folder", kFiles},
      {"a folder where the tutorials put their temporary file",
       [&](GameHarness&) {
         // The record's own path stays free here; only the place its temporary file needs is
         // taken.
         const fs::path temp = engine::AtomicTempPath(record(Data::TutorialsData::FILE));
         fs::create_directories(temp);
         return temp;
       },
       "is a folder", {Data::TutorialsData::FILE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    {
      SaveLoadService writer;
      save_test::SaveAllSamples(writer);
    }
    // The samples just saved occupy these paths, and neither a folder nor a pipe can be created
    // over an existing file.
    for (const char* file : c.blocked) fs::remove_all(record(file));
    const fs::path obstacle = c.block(game);
    SaveLoadService& s = BootAndLoad(game);

    const std::vector<std::string> errors = game.Errors();
    // One line even when all nine records are blocked. It is an assertion because errors[0] is
    // read next.
    ASSERT_EQ(errors.size(), 1u);
    // The quotes pin the whole path: the data directory's path also begins the path of everything
    // inside it, so a bare search would accept a longer one.
    EXPECT_NE(errors[0].find("'" + obstacle.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.what), std::string::npos) << errors[0];
    for (const char* file : c.blocked) EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    // The game goes on from first-run values where the obstacle is.
    const bool walletBlocked = std::find(c.blocked.begin(), c.blocked.end(), Data::WalletData::FILE) != c.blocked.end();
    // The find above compares pointers, not text, which works because both sides come from the
    // same FILE constant. With the pipe at the settings the wallet still loads 4321; with a file
    // as the save folder it starts at 100.
    EXPECT_EQ(s.WalletData().CoinsAmount, walletBlocked ? 100 : 4321);
  }
}

// A full disk fails the wallet's save at every coin: one error line per record and run of failures,
// one line when its saving works again, and a new run of failures is told again.
TEST(SaveFolder, AFailingSaveIsToldOncePerRunOfFailuresAndAgainWhenItWorks) {
  GameHarness game;
  SaveLoadService s;
  GameLogic::PlayerLogic::Wallet wallet(s);
  const auto count = [&](engine::LogLevel level, const char* fragment) {
    const auto lines = game.LogSink().Texts(level);
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  };
  // Gives the wallet one save per coin but the settings a single save, so collect(20) makes 20
  // wallet attempts and one settings attempt.
  const auto collect = [&](int coins) {
    for (int i = 0; i < coins; ++i) wallet.AddCoins(1);
    s.SaveSettingsData(s.SettingsData());
  };
  engine::SetWriteFaultForTesting([](const fs::path&) { return std::make_error_code(std::errc::no_space_on_device); });
  collect(20);
  EXPECT_EQ(count(engine::LogLevel::Error, Data::WalletData::FILE), 1);
  EXPECT_EQ(count(engine::LogLevel::Error, Data::SettingsData::FILE), 1);
  EXPECT_EQ(game.Errors().size(), 2u);

  engine::SetWriteFaultForTesting({});
  collect(3);
  // Two records recover, so two lines, although the wallet saved three times.
  EXPECT_EQ(count(engine::LogLevel::Info, "works again"), 2);
  EXPECT_EQ(count(engine::LogLevel::Info, Data::WalletData::FILE), 1);
  EXPECT_EQ(game.Errors().size(), 2u);
  // The file must hold the full amount, including the 20 coins whose own saves failed.
  EXPECT_EQ(engine::SaveFile::Read<int32_t>("MoneyAmount", Data::WalletData::FILE), wallet.CoinsAmount());

  engine::SetWriteFaultForTesting([](const fs::path&) { return std::make_error_code(std::errc::no_space_on_device); });
  collect(5);
  // Cleared before the checks, so the fault does not outlast this test.
  engine::SetWriteFaultForTesting({});
  EXPECT_EQ(count(engine::LogLevel::Error, Data::WalletData::FILE), 2);
  // Two records times two runs of failures.
  EXPECT_EQ(game.Errors().size(), 4u);
}

// A damaged preferences file is discarded as a damaged save file is: with a warning naming it.
TEST(SaveFolder, ADamagedPreferencesFileIsDiscardedWithAWarningNamingIt) {
  // Three kinds of damage: JSON cut short, bytes that are no JSON at all, and valid JSON that is
  // an array, not an object. The length 9 counts two escaped bytes plus the seven letters of
  // "garbage".
  for (const std::string& bytes : {std::string("{\"ZP_PLAYER_LAUNCH_COUNT1\": {\"int\": 4"), std::string("\x9f\x02garbage", 9),
                                  std::string("[]")}) {
    GameHarness game;
    // Has to be written after the harness has made its data directory and before Boot.
    std::ofstream(game.DataDir() / "preferences.json", std::ios::binary) << bytes;
    game.Boot();
    game.Step(3);
    const auto warnings = game.LogSink().Texts(engine::LogLevel::Warning);
    const auto named = std::find_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find((game.DataDir() / "preferences.json").string()) != std::string::npos &&
             w.find("damaged") != std::string::npos;
    });
    EXPECT_NE(named, warnings.end()) << "no warning names the damaged file: " << bytes;
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
  }
}

}  // namespace
