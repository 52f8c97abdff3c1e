#include "engine/storage/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::DataDirectoryInUse;
using engine::DataDirectoryLock;

// What a second process gets when it tries the folder: 0 taken, 1 refused naming the folder,
// anything else a fault.
int TryInAnotherProcess(const std::filesystem::path& dir) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 3;
    try {
      DataDirectoryLock lock(dir);
      code = 0;
    } catch (const DataDirectoryInUse& e) {
      const std::string what = e.what();
      code = what.find("'" + dir.string() + "'") != std::string::npos &&
                     what.find("another copy") != std::string::npos
                 ? 1
                 : 2;
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// One process at a time: the holder may take it again (a restart in the same process), another
// process is refused while it is held and gets it once the holder lets go, or dies.
TEST(DataDirectoryLockTest, OneProcessAtATimeOwnsTheFolderUntilItLetsGoOrDies) {
  storage_test::TempDataDir dir;
  const auto folder = dir.Path() / "saves";  // made by the lock
  {
    DataDirectoryLock first(folder);
    EXPECT_FALSE(first.Problem()) << *first.Problem();
    EXPECT_EQ(TryInAnotherProcess(folder), 1);
    {
      DataDirectoryLock again(folder / ".");  // the same folder, spelt another way
      EXPECT_FALSE(again.Problem());
    }
    EXPECT_EQ(TryInAnotherProcess(folder), 1);  // still held by `first`
  }
  EXPECT_EQ(TryInAnotherProcess(folder), 0);
  {
    DataDirectoryLock restarted(folder);  // taken again cleanly after it was let go
    EXPECT_EQ(TryInAnotherProcess(folder), 1);
  }

  // A holder killed outright: the system lets go for it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    DataDirectoryLock lock(folder);
    char byte = 'k';
    [[maybe_unused]] ssize_t n = write(ready[1], &byte, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_THROW(DataDirectoryLock refused(folder), DataDirectoryInUse);
  kill(holder, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  DataDirectoryLock mine(folder);
  EXPECT_FALSE(mine.Problem());
}

}  // namespace
