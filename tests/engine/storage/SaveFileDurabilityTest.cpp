#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::SaveFile;
using engine::SaveRecord;

constexpr const char* kFile = "gameData/walletData.es3";

SaveRecord Wallet(int32_t coins, const std::string& note) {
  SaveRecord r;
  r.Set("coins", coins)
      .Set("gems", coins / 2)
      .Set("history", std::vector<int32_t>(64, coins))
      .Set("note", note)
      .Set("flags", std::vector<bool>{coins % 2 == 0, true});
  return r;
}

class SaveFileDurabilityTest : public ::testing::Test {
 protected:
  storage_test::TempDataDir _dir;
};

// Runs `body` in a child process and returns its exit code (or -signal).
template <class F>
int InChild(F body) {
  pid_t child = fork();
  if (child == 0) {
    int code = 1;
    try {
      code = body();
    } catch (...) {
      code = 99;
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(SaveFileDurabilityTest, AFailedWriteKeepsThePreviousFileAndLeavesNoTemp) {
  const SaveRecord before = Wallet(7, "before");
  SaveFile::WriteRecord(before, kFile);
  const auto filesBefore = storage_test::FilesUnder(_dir.Path());

  // A file-size limit makes the kernel refuse the bigger new file part way (EFBIG), as a full disk would.
  int code = InChild([] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    const std::string big(100000, 'x');
    int failures = 0;
    try {
      SaveFile::WriteRecord(Wallet(8, big), kFile);
    } catch (const engine::SaveFileIoError& e) {
      failures += e.Code() == std::errc::file_too_large;
    }
    try {
      SaveFile::Write("note", big, kFile);
    } catch (const engine::SaveFileIoError& e) {
      failures += e.Code() == std::errc::file_too_large;
    }
    return failures == 2 ? 0 : 1;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(SaveFile::ReadRecord(kFile).Encode(), before.Encode());
  EXPECT_EQ(storage_test::FilesUnder(_dir.Path()), filesBefore);
}

TEST_F(SaveFileDurabilityTest, AFolderThatCannotBeMadeIsAWriteError) {
  storage_test::WriteBytes(_dir.Path() / "gameData", "a file where the folder should be");
  EXPECT_THROW(SaveFile::Write("coins", 1, kFile), engine::SaveFileIoError);
  EXPECT_THROW(SaveFile::WriteRecord(Wallet(1, ""), kFile), engine::SaveFileIoError);
}

// A child saves two alternating records as fast as it can and is killed at random moments: the file
// must always read as one of the two, whole.
TEST_F(SaveFileDurabilityTest, KilledMidSaveLeavesTheOldOrTheNewRecord) {
  const SaveRecord a = Wallet(100, "first");
  const SaveRecord b = Wallet(2001, std::string(3000, 'b'));
  const std::string aBytes = a.Encode(), bBytes = b.Encode();
  SaveFile::WriteRecord(a, kFile);

  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayMicros(0, 15000);
  for (int round = 0; round < 30; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        // Bounded, in case the parent is gone.
        for (int i = 0; i < 200000; ++i) SaveFile::WriteRecord(i % 2 == 0 ? b : a, kFile);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

    const std::string now = SaveFile::ReadRecord(kFile).Encode();
    ASSERT_TRUE(now == aBytes || now == bBytes) << "round " << round;
  }
  // Whatever the kill left behind, the next save goes through.
  SaveFile::WriteRecord(b, kFile);
  EXPECT_EQ(SaveFile::ReadRecord(kFile).Encode(), bBytes);
  EXPECT_EQ(storage_test::FilesUnder(_dir.Path()), (std::set<std::string>{kFile}));
}

// The test hooks the fault runs use: a refused write fails as the system's refusal would, naming
// the file and leaving the old one; every change is told as it starts and once it is on disk.
TEST_F(SaveFileDurabilityTest, InjectedWriteFaultsFailLikeTheSystemAndObserversSeeEachChange) {
  SaveFile::WriteRecord(Wallet(1, "first"), kFile);
  std::vector<std::pair<std::string, bool>> seen;
  engine::SetWriteObserverForTesting([&](const std::filesystem::path& p, std::optional<std::string_view> bytes, bool done) {
    seen.emplace_back(p.filename().string() + (bytes ? "" : " removed"), done);
  });
  engine::SetWriteFaultForTesting([](const std::filesystem::path&) { return std::make_error_code(std::errc::read_only_file_system); });
  try {
    SaveFile::WriteRecord(Wallet(2, "refused"), kFile);
    ADD_FAILURE() << "the write went through";
  } catch (const engine::SaveFileIoError& e) {
    EXPECT_NE(std::string(e.what()).find(kFile), std::string::npos) << e.what();
  }
  EXPECT_THROW(SaveFile::DeleteFile(kFile), engine::SaveFileIoError);
  engine::SetWriteFaultForTesting({});
  EXPECT_EQ(SaveFile::ReadRecord(kFile).Encode(), Wallet(1, "first").Encode());
  EXPECT_EQ(storage_test::FilesUnder(_dir.Path()), (std::set<std::string>{kFile}));

  SaveFile::WriteRecord(Wallet(3, "after"), kFile);
  SaveFile::DeleteFile(kFile);
  engine::SetWriteObserverForTesting({});
  const std::vector<std::pair<std::string, bool>> expected = {
      {"walletData.es3", false},         {"walletData.es3 removed", false}, {"walletData.es3", false},
      {"walletData.es3", true},          {"walletData.es3 removed", false}, {"walletData.es3 removed", true}};
  EXPECT_EQ(seen, expected);
}

// Whatever stands at a write's temporary name (a link planted to send the bytes elsewhere, a link
// to nothing, a hard link to a file outside, a stale temporary) neither receives the bytes nor
// becomes the file: each record and the preferences end up a regular file of their own.
TEST_F(SaveFileDurabilityTest, AWriteNeverGoesThroughWhatStandsAtItsTemporaryName) {
  namespace fs = std::filesystem;
  engine::Engine engine;  // the preferences are the running engine's
  const fs::path outside = _dir.Path() / "elsewhere" / "victim.txt";
  struct Writer {
    const char* name;
    fs::path target;
    std::function<void()> write;
    std::function<bool()> holdsIt;  // the target reads back what was written
  };
  const std::vector<Writer> writers = {
      {"a record", _dir.Path() / kFile, [] { SaveFile::WriteRecord(Wallet(5, "five"), kFile); },
       [] { return SaveFile::ReadRecord(kFile).Encode() == Wallet(5, "five").Encode(); }},
      {"the preferences", _dir.Path() / engine::Preferences::kFileName,
       [] {
         engine::Preferences::SetInt("launches", 3);
         engine::Preferences::Save();
       },
       [] {
         engine::SetDataDirectory(engine::DataDirectory());  // read back from the disk
         return engine::Preferences::GetInt("launches") == 3;
       }},
  };
  struct Plant {
    const char* name;
    std::function<void(const fs::path& temp)> put;
    bool outsideExists;
  };
  const std::vector<Plant> plants = {
      {"a link to a file elsewhere", [&](const fs::path& temp) { fs::create_symlink(outside, temp); }, true},
      {"a link to nothing", [&](const fs::path& temp) { fs::create_symlink(outside, temp); }, false},
      {"a hard link to a file elsewhere", [&](const fs::path& temp) { fs::create_hard_link(outside, temp); }, true},
      {"a stale temporary", [&](const fs::path& temp) { storage_test::WriteBytes(temp, "half a record"); }, true},
  };
  for (const Writer& w : writers) {
    for (const Plant& p : plants) {
      SCOPED_TRACE(std::string(w.name) + ", " + p.name);
      fs::remove_all(_dir.Path());
      fs::create_directories(outside.parent_path());
      fs::create_directories(w.target.parent_path());
      if (p.outsideExists) storage_test::WriteBytes(outside, "keep me");
      const fs::path temp = engine::AtomicTempPath(w.target);
      p.put(temp);
      engine::SetDataDirectory(_dir.Path());  // the preferences read their folder afresh

      w.write();

      if (p.outsideExists) EXPECT_EQ(storage_test::ReadBytes(outside), "keep me");
      else EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(w.target)));
      EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
      EXPECT_TRUE(w.holdsIt());
    }
  }
}

}  // namespace

namespace {

// Records written together: cut short before any one of its changes reaches the disk, the next
// start's FinishInterruptedWrites leaves every file old or every file new, never a mix; the journal
// is gone afterwards, and a second call finds nothing to do.
TEST_F(SaveFileDurabilityTest, RecordsWrittenTogetherAreAllOldOrAllNewAfterACutAtAnyChange) {
  constexpr const char* kOther = "gameData/levelManagerData.es3";
  const auto generationOf = [](const char* file) { return SaveFile::Read<int32_t>("coins", file); };
  for (int cut = 0;; ++cut) {
    SCOPED_TRACE(cut);
    SaveFile::WriteRecord(Wallet(1, "old"), kFile);
    SaveFile::WriteRecord(Wallet(1, "old"), kOther);
    int changes = 0;
    engine::SetWriteFaultForTesting([&](const std::filesystem::path&) {
      return changes++ == cut ? std::make_error_code(std::errc::io_error) : std::error_code{};
    });
    bool cutShort = false;
    try {
      SaveFile::WriteTogether([&] {
        SaveFile::WriteRecord(Wallet(2, "new"), kFile);
        SaveFile::WriteTogether([&] { SaveFile::WriteRecord(Wallet(2, "new"), kOther); });  // joins
        EXPECT_EQ(generationOf(kFile), 1) << "held back until the group ends";
      });
    } catch (const engine::SaveFileIoError&) {
      cutShort = true;
    }
    engine::SetWriteFaultForTesting({});
    SaveFile::FinishInterruptedWrites();
    EXPECT_EQ(generationOf(kFile), generationOf(kOther));
    EXPECT_FALSE(std::filesystem::exists(engine::ResolveDataPath(SaveFile::kJournalFile)));
    EXPECT_FALSE(SaveFile::FinishInterruptedWrites());
    if (!cutShort) break;  // every change went through: all cuts were tried
  }
}

TEST_F(SaveFileDurabilityTest, AJournalThatDoesNotReadWholeIsDroppedAndReported) {
  SaveFile::WriteRecord(Wallet(1, "old"), kFile);
  const auto journal = engine::ResolveDataPath(SaveFile::kJournalFile);
  engine::AtomicWriteFile(journal, "FRSV-not-a-record");
  EXPECT_THROW(SaveFile::FinishInterruptedWrites(), engine::SaveFileDamaged);
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(SaveFile::Read<int32_t>("coins", kFile), 1);
}

}  // namespace
