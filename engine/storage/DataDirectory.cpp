/*
 * Holds the process-wide data directory and turns relative file names into paths under it. The
 * path and its generation counter share one mutex, which lets caches compare the counter to notice
 * a move.
 */
#include "engine/storage/DataDirectory.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {
namespace {

struct DirectoryState {
  std::mutex mutex;
  std::optional<std::filesystem::path> path;
  uint64_t generation = 0;
};

DirectoryState& State() {
  static DirectoryState s;
  return s;
}

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no fixed limit, hence the fallback size. The strings in entry
  // point into this buffer, so it must live until the path has been built.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  throw std::runtime_error("no data directory: neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  // The XDG rules say a relative value is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "forgerun";
  return HomeDirectory() / ".local" / "share" / "forgerun";
}

void SetDataDirectory(const std::filesystem::path& path) {
  if (path.empty()) throw InvalidDataPath("the data directory cannot be empty");
  auto absolute = std::filesystem::absolute(path).lexically_normal();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.path = std::move(absolute);
  ++s.generation;
}

std::filesystem::path DataDirectory() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The default is worked out on first use and kept, so later environment changes do not move the
  // directory. The generation stays as it was, because no earlier path is being replaced.
  if (!s.path) s.path = DefaultDataDirectory();
  return *s.path;
}

uint64_t DataDirectoryGeneration() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.generation;
}

std::filesystem::path ResolveDataPath(std::string_view name) {
  if (name.empty()) throw InvalidDataPath("empty file name");
  if (name.find('\0') != std::string_view::npos)
    throw InvalidDataPath(fmt::format("file name '{}' contains a NUL byte", name));
  std::filesystem::path relative(name);
  if (relative.is_absolute() || name.front() == '/')
    throw InvalidDataPath(fmt::format("file name '{}' must be relative to the data directory", name));
  // Compares whole components, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : relative) {
    if (part == "..")
      throw InvalidDataPath(fmt::format("file name '{}' must not contain '..'", name));
  }
  auto filename = relative.filename();
  // "saves/" has an empty last component and "saves/." ends in a dot; neither names a file.
  if (filename.empty() || filename == ".")
    throw InvalidDataPath(fmt::format("file name '{}' names a folder, not a file", name));
  return DataDirectory() / relative;
}

}  // namespace engine
