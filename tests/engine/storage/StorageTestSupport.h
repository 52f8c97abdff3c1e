#pragma once
// A fresh data directory per test, and raw file access for checking what reached the disk.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/TemporaryDataDirectory.h"

namespace storage_test {

using TempDataDir = engine::TemporaryDataDirectory;

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file name under a folder, recursively, relative to it.
inline std::set<std::string> FilesUnder(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (!e.is_directory()) names.insert(std::filesystem::relative(e.path(), dir).string());
  return names;
}

}  // namespace storage_test
