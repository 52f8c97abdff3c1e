/*
 * Keeps a process-wide table from a folder's real path to one flocked descriptor and a count of
 * the lock objects using it. The first constructor for a folder opens and locks the file, later
 * ones raise the count, and the last destructor closes the descriptor, which releases the flock.
 * The table's mutex is held across each of these steps, and entries carry a process id so that a
 * forked child does not take its parent's lock for its own.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

struct Held {
  int fd = -1;
  int users = 0;
  pid_t owner = 0;  // a child made by fork shares the parent's table, not its ownership
};

struct Table {
  std::mutex mutex;
  std::map<std::filesystem::path, Held> held;
};

Table& Locks() {
  static Table t;
  return t;
}

}  // namespace

DataDirectoryInUse::DataDirectoryInUse(const std::filesystem::path& dir)
    : std::runtime_error(
          fmt::format("the data folder '{}' is in use by another copy of the game; quit that one first", dir.string())),
      _dir(dir) {}

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dir) {
  std::error_code ec;
  // The result is not checked here: if the folder could not be made, opening the lock file below
  // fails and sets _problem.
  std::filesystem::create_directories(dir, ec);
  // The folder by its real name, so that two spellings of it are one lock within a process too.
  _key = std::filesystem::weakly_canonical(std::filesystem::absolute(dir), ec);
  if (ec) _key = std::filesystem::absolute(dir).lexically_normal();
  auto& t = Locks();
  std::lock_guard lock(t.mutex);
  Held& h = t.held[_key];
  if (h.owner == ::getpid() && h.users > 0) {
    ++h.users;
    return;
  }
  // Closing leaves the parent's flock in place, because the parent still holds the same open file.
  // The fresh open below then competes with it like any other process.
  if (h.fd >= 0) ::close(h.fd);  // inherited through fork: the parent's lock, not ours
  h = Held{};
  const auto file = _key / kFileName;
  // O_CLOEXEC keeps a program started from the game from holding the lock after the game has gone.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    _problem = fmt::format("could not lock the data folder '{}': {}", _key.string(), std::generic_category().message(errno));
    t.held.erase(_key);
    return;
  }
  int rc;
  // LOCK_NB reports a held lock at once as EWOULDBLOCK instead of waiting for the other process to
  // quit.
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    // Removes the empty entry that operator[] made. The destructor does not run after a throw, so
    // nothing later would clear it.
    t.held.erase(_key);
    if (err == EWOULDBLOCK) throw DataDirectoryInUse(_key);
    _problem = fmt::format("could not lock the data folder '{}': {}", _key.string(), std::generic_category().message(err));
    return;
  }
  h = Held{fd, 1, ::getpid()};
}

DataDirectoryLock::~DataDirectoryLock() {
  // With a problem set, this object was not counted in the table and has nothing to give back.
  if (_problem) return;
  auto& t = Locks();
  std::lock_guard lock(t.mutex);
  auto it = t.held.find(_key);
  if (it == t.held.end() || it->second.owner != ::getpid()) return;
  // With two lock objects on one folder, the first destructor takes users from 2 to 1 and leaves
  // the lock held; the second closes it.
  if (--it->second.users > 0) return;
  ::close(it->second.fd);
  t.held.erase(it);
}

}  // namespace engine
