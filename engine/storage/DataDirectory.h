#pragma once
// Where the game keeps its files. Defaults to $XDG_DATA_HOME/forgerun, else $HOME/.local/share/forgerun;
// the command line or a test sets another one. File names given to storage are relative to it.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace engine {

// A file name that is empty, absolute, names a folder, or would leave the data directory through "..".
class InvalidDataPath : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// $XDG_DATA_HOME/forgerun when XDG_DATA_HOME is absolute, else $HOME/.local/share/forgerun.
std::filesystem::path DefaultDataDirectory();

// Made absolute at once, so a later change of the working directory does not move it.
void SetDataDirectory(const std::filesystem::path& path);
// The one set, else the default.
std::filesystem::path DataDirectory();

// Bumped by every SetDataDirectory; caches keyed to the directory reload when it moves.
uint64_t DataDirectoryGeneration();

// The full path of a file name under the data directory; throws InvalidDataPath for a name that
// could escape it.
std::filesystem::path ResolveDataPath(std::string_view name);

}  // namespace engine
