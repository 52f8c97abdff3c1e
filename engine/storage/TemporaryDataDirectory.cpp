/*
 * Creates a uniquely named folder under the system's temporary path, makes it the data directory,
 * and deletes it at the end of the object's life.
 */
#include "engine/storage/TemporaryDataDirectory.h"

#include "engine/storage/DataDirectory.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace engine {

TemporaryDataDirectory::TemporaryDataDirectory(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X characters, so it needs a mutable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory under " + pattern);
  _path = pattern;
  SetDataDirectory(_path);
}

TemporaryDataDirectory::~TemporaryDataDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace engine
