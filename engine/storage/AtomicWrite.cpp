/*
 * Swaps, removes and reads whole files through raw POSIX calls, turning each failed step into a
 * SaveFileIoError with a label, a verb and an error code. Writes and removals run one at a time
 * under WriteMutex: announce the change to the observer, ask the injected fault, touch the disk,
 * then announce the commit. Reads skip that mutex, since a rename shows them either the old file
 * or the new one. The test hooks live in function-local statics, each with a mutex of its own.
 */
#include "engine/storage/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <mutex>

#include "engine/storage/SaveErrors.h"

namespace engine {
namespace {

std::string Label(const std::filesystem::path& path, std::string_view label) {
  return label.empty() ? path.string() : std::string(label);
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// Closes on every path out; close errors on the write path are checked by hand.
struct Fd {
  // -1 means nothing is owned, so a failed open needs no special handling in the destructor.
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Gives up ownership before the caller closes the descriptor by hand; otherwise the destructor
  // would close the same number again, which another thread may have reused by then.
  int Release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

// Returns 0 or the errno value instead of throwing, so that each caller can add its own label and
// verb. The value is copied out before Fd's destructor runs, so the close cannot change it.
int SyncDirectory(const std::filesystem::path& dir) {
  Fd d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (d.fd < 0) return errno;
  if (::fsync(d.fd) != 0) return errno;
  return 0;
}

// mkdir -p, fsyncing each parent that gained an entry so the new folders survive a crash too.
void EnsureDirectory(const std::filesystem::path& dir, const std::string& label) {
  struct stat st{};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    throw SaveFileIoError(label, "create the folder for", std::make_error_code(std::errc::not_a_directory));
  }
  if (errno != ENOENT) throw SaveFileIoError(label, "create the folder for", LastError());
  auto parent = dir.parent_path();
  // Parents come first: for /data/a/b with just /data present, the inner call makes /data/a and
  // syncs /data, then this one makes b and syncs /data/a. The comparison with dir ends the
  // recursion at the root, whose parent is itself.
  if (!parent.empty() && parent != dir) EnsureDirectory(parent, label);
  // EEXIST is accepted because another process may have made the folder since the stat above.
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
    throw SaveFileIoError(label, "create the folder for", LastError());
  if (!parent.empty()) {
    if (int err = SyncDirectory(parent); err != 0)
      throw SaveFileIoError(label, "create the folder for", {err, std::generic_category()});
  }
}

// One writer at a time per process: two threads saving the same file would share its temp name.
std::mutex& WriteMutex() {
  static std::mutex m;
  return m;
}

struct InjectedReadFault {
  std::mutex mutex;
  ReadFault fault;
};

InjectedReadFault& ReadFaultState() {
  static InjectedReadFault s;
  return s;
}

std::error_code InjectedReadError(const std::filesystem::path& path) {
  auto& s = ReadFaultState();
  std::lock_guard lock(s.mutex);
  // The fault runs with the hook mutex held, so it must not call SetReadFaultForTesting or
  // ReadWholeFile, which lock the same mutex.
  return s.fault ? s.fault(path) : std::error_code{};
}

struct InjectedWriteHooks {
  std::mutex mutex;
  WriteFault fault;
  WriteObserver observer;
};

InjectedWriteHooks& WriteHooks() {
  static InjectedWriteHooks s;
  return s;
}

std::error_code InjectedWriteError(const std::filesystem::path& path) {
  auto& s = WriteHooks();
  std::lock_guard lock(s.mutex);
  return s.fault ? s.fault(path) : std::error_code{};
}

// The observer is copied out and called after the hook mutex is released, so it may replace or
// clear itself. WriteMutex is still held by the caller, so it must not start a write or removal of
// its own.
void Observe(const std::filesystem::path& path, std::optional<std::string_view> bytes, bool committed) {
  WriteObserver observer;
  {
    auto& s = WriteHooks();
    std::lock_guard lock(s.mutex);
    observer = s.observer;
  }
  if (observer) observer(path, bytes, committed);
}

}  // namespace

void SetWriteFaultForTesting(WriteFault fault) {
  auto& s = WriteHooks();
  std::lock_guard lock(s.mutex);
  s.fault = std::move(fault);
}

void SetWriteObserverForTesting(WriteObserver observer) {
  auto& s = WriteHooks();
  std::lock_guard lock(s.mutex);
  s.observer = std::move(observer);
}

void SetReadFaultForTesting(ReadFault fault) {
  auto& s = ReadFaultState();
  std::lock_guard lock(s.mutex);
  s.fault = std::move(fault);
}

// For saves/slot.json this gives saves/.slot.json.tmp. Staying in the target's folder keeps both
// names on one file system, which rename requires.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target) {
  return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

void AtomicWriteFile(const std::filesystem::path& target, std::string_view bytes, std::string_view label) {
  const std::string name = Label(target, label);
  const auto dir = target.parent_path();
  const auto temp = AtomicTempPath(target);
  std::lock_guard lock(WriteMutex());
  // Comes before the fault check, so an injected failure is still seen as a change that started
  // and did not commit.
  Observe(target, bytes, false);
  if (std::error_code injected = InjectedWriteError(target)) throw SaveFileIoError(name, "write", injected);
  EnsureDirectory(dir, name);

  // The temporary is always a new file of our own: whatever stands at its name (a stale one, a link
  // planted to send the bytes elsewhere) goes first, and the open never follows a link.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR)
    throw SaveFileIoError(name, "write", LastError());
  // O_EXCL makes the open fail if something still stands at the name, such as a folder, which the
  // unlink above lets pass with EISDIR.
  Fd out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (out.fd < 0) throw SaveFileIoError(name, "write", LastError());
  // Shared exit for failures while the temporary exists: close it if still open, unlink it, throw.
  // The code is passed in as an argument, so errno is captured before the close and unlink here
  // can overwrite it.
  auto fail = [&](std::error_code code) {
    if (out.fd >= 0) ::close(out.Release());
    ::unlink(temp.c_str());
    throw SaveFileIoError(name, "write", code);
  };

  const char* data = bytes.data();
  std::size_t left = bytes.size();
  // write may take part of the data: if 4 of 10 bytes go out, data moves on by 4 and the loop
  // retries the other 6. An interrupted call is repeated, and a zero result counts as an error so
  // that the loop cannot spin forever.
  while (left > 0) {
    ssize_t n = ::write(out.fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(LastError());
    }
    if (n == 0) fail(std::make_error_code(std::errc::io_error));
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // Must come before the rename; otherwise a crash could leave the target's name on a file whose
  // contents had not reached the disk.
  if (::fsync(out.fd) != 0) fail(LastError());
  // Released before the result is known, so neither fail nor the destructor closes the descriptor
  // a second time when close reports an error.
  if (::close(out.Release()) != 0) fail(LastError());
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(LastError());
  // Makes the rename itself durable. The temporary name is gone by now, so a failure throws
  // directly instead of going through fail.
  if (int err = SyncDirectory(dir); err != 0) throw SaveFileIoError(name, "write", {err, std::generic_category()});
  Observe(target, bytes, true);
}

void DurableRemoveFile(const std::filesystem::path& target, std::string_view label) {
  std::lock_guard lock(WriteMutex());
  Observe(target, std::nullopt, false);
  if (std::error_code injected = InjectedWriteError(target))
    throw SaveFileIoError(Label(target, label), "delete", injected);
  if (::unlink(target.c_str()) != 0) {
    // Nothing was removed, so there is no directory change to sync, yet the observer still hears
    // of a commit.
    if (errno == ENOENT) return Observe(target, std::nullopt, true);
    throw SaveFileIoError(Label(target, label), "delete", LastError());
  }
  if (int err = SyncDirectory(target.parent_path()); err != 0)
    throw SaveFileIoError(Label(target, label), "delete", {err, std::generic_category()});
  Observe(target, std::nullopt, true);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, bool& tooLarge,
                                         std::string_view label) {
  tooLarge = false;
  if (std::error_code injected = InjectedReadError(path)) throw SaveFileIoError(Label(path, label), "read", injected);
  // O_NONBLOCK so that a FIFO put in place of a save file cannot hang the game.
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw SaveFileIoError(Label(path, label), "read", LastError());
  }
  struct stat st{};
  if (::fstat(in.fd, &st) != 0) throw SaveFileIoError(Label(path, label), "read", LastError());
  if (!S_ISREG(st.st_mode)) {
    auto code = S_ISDIR(st.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument;
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a named pipe"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                      : "something else";
    throw SaveFileIoError(Label(path, label), "read", std::make_error_code(code),
                          fmt::format("it is {}, not a regular file", what));
  }
  // Checked before reserving, so an oversized file costs no memory. The empty string returned with
  // tooLarge set differs from nullopt, which means there is no file; callers must test tooLarge
  // before using the contents.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    tooLarge = true;
    return std::string();
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SaveFileIoError(Label(path, label), "read", LastError());
    }
    if (n == 0) break;
    // The file may have grown since fstat.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      // With maxBytes at 100, 90 bytes held and 20 just read make 110, so the partial contents are
      // dropped.
      tooLarge = true;
      return std::string();
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace engine
