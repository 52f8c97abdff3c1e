#pragma once
// A fresh data directory for a test or a benchmark: made and selected on construction, removed
// with everything in it on destruction.
#include <filesystem>
#include <string>

namespace engine {

class TemporaryDataDirectory {
 public:
  explicit TemporaryDataDirectory(const std::string& prefix = "forgerun");
  ~TemporaryDataDirectory();
  TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
  TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace engine
