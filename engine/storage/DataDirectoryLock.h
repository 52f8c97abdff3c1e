#pragma once
// One process at a time owns a data directory: its saves share temporary names, and each start
// clears the temporaries it finds. The lock is an flock on "<dir>/.lock", so the system drops it
// when the process dies, however it dies. Within one process the lock is shared: a game started
// again on the same folder (or two at once) takes it again at no cost.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class DataDirectoryInUse : public std::runtime_error {
 public:
  explicit DataDirectoryInUse(const std::filesystem::path& dir);
  const std::filesystem::path& Directory() const { return _dir; }

 private:
  std::filesystem::path _dir;
};

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = ".lock";

  // Takes `dir` (made when missing) for this process; throws DataDirectoryInUse when another
  // process holds it. A folder where no lock can be made (read-only, no such file system support)
  // is not refused: Problem() says why, and the game plays on as the saves allow.
  explicit DataDirectoryLock(const std::filesystem::path& dir);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  const std::optional<std::string>& Problem() const { return _problem; }

 private:
  std::filesystem::path _key;
  std::optional<std::string> _problem;
};

}  // namespace engine
