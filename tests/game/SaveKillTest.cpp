#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SaveFile.h"
#include "harness/GameHarness.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using namespace _1CodeBase;
using engine::SaveFile;
using forgerun::testing::GameHarness;
using Services::SaveLoad::SaveLoadService;

// Two versions of every record the game saves during play; the child alternates between them.
struct Version {
  int32_t coins;
  Data::MergeTableData table;
  Data::LevelManagerData progress;
  Data::EnchantmentBooksData books;
  Data::MetaLayerData meta;
  Data::DailyCalendarData calendar;
};

Version Old() {
  return {100,
          Data::MergeTableData{},
          Data::LevelManagerData{},
          Data::EnchantmentBooksData{},
          Data::MetaLayerData{},
          Data::DailyCalendarData{}};
}

Version New() {
  Version v{987654,
            save_test::SampleMergeTable(),
            save_test::SampleLevelManager(),
            save_test::SampleBooks(),
            save_test::SampleMetaLayer(),
            {true, 12, 3}};
  // Big enough that a write takes a while, so kills land inside writes too.
  for (int i = 0; i < 200; ++i) v.table.ItemsStack.push_back({1, i % 3});
  return v;
}

void SaveVersion(SaveLoadService& s, GameLogic::PlayerLogic::Wallet& wallet, const Version& v) {
  wallet.SetCoinsAmount(v.coins);
  s.SaveMergeTableData(v.table);
  s.SaveLevelManagerData(v.progress);
  s.SaveEnchantmentBooksData(v.books);
  s.SaveMetaLayerData(v.meta);
  s.SaveDailyCalendarData(v.calendar);
}

const std::vector<const char*> kFiles = {Data::WalletData::FILE,       Data::MergeTableData::FILE,
                                         Data::LevelManagerData::FILE, Data::EnchantmentBooksData::FILE,
                                         Data::MetaLayerData::FILE,    Data::DailyCalendarData::FILE};

std::vector<std::string> FileBytes() {
  std::vector<std::string> out;
  for (const char* f : kFiles) out.push_back(save_test::ReadBytes(f));
  return out;
}

// A child saves the records in a loop, flipping between two versions, and is killed at random
// moments. Afterwards every record loads, and each file is whole: the old version or the new one.
TEST(SaveKill, KilledWhileSavingEveryRecordReadsAsTheOldOrTheNewVersion) {
  GameHarness game;
  SaveLoadService service;
  GameLogic::PlayerLogic::Wallet wallet(service);
  SaveVersion(service, wallet, New());
  const std::vector<std::string> newBytes = FileBytes();
  SaveVersion(service, wallet, Old());
  const std::vector<std::string> oldBytes = FileBytes();

  std::mt19937 rng(11);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Bounded, in case the parent is gone.
      for (int i = 0; i < 100000; ++i) SaveVersion(service, wallet, i % 2 == 0 ? New() : Old());
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself in round " << round;

    const std::vector<std::string> now = FileBytes();
    for (std::size_t i = 0; i < kFiles.size(); ++i)
      ASSERT_TRUE(now[i] == oldBytes[i] || now[i] == newBytes[i]) << kFiles[i] << " in round " << round;
    SaveLoadService reader;
    ASSERT_TRUE(reader.LoadWalletData() && reader.LoadMergeTableData() && reader.LoadLevelManagerData() &&
                reader.LoadEnchantmentBooksData() && reader.LoadMetaLayerData() && reader.LoadDailyCalendarData())
        << "round " << round;
  }
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
