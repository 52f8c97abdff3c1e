#pragma once
// What storage throws. Every error names the file (as the caller named it) and, where one is
// involved, the key.
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

class SaveFileError : public std::runtime_error {
 public:
  SaveFileError(std::string file, const std::string& message)
      : std::runtime_error(message), _file(std::move(file)) {}
  const std::string& File() const { return _file; }

 private:
  std::string _file;
};

// The file exists but is not a valid record: it is never read as "no key" and never overwritten
// by a single-key write.
class SaveFileDamaged : public SaveFileError {
 public:
  SaveFileDamaged(std::string file, const std::string& reason);
};

class SaveFileNotFound : public SaveFileError {
 public:
  SaveFileNotFound(std::string file, const std::string& key);
};

class SaveKeyNotFound : public SaveFileError {
 public:
  SaveKeyNotFound(std::string file, std::string key);
  const std::string& Key() const { return _key; }

 private:
  std::string _key;
};

// The key holds another type than the one asked for (or a null string where a string was asked for).
class SaveTypeMismatch : public SaveFileError {
 public:
  SaveTypeMismatch(std::string file, std::string key, const std::string& stored, const std::string& wanted);
  const std::string& Key() const { return _key; }

 private:
  std::string _key;
};

// Reading or writing failed at the operating system (disk full, file too large, no permission...).
// A failed write leaves the previous file as it was.
class SaveFileIoError : public SaveFileError {
 public:
  // `reason` says what went wrong in words where the code alone would not (what stands at the path).
  SaveFileIoError(std::string file, const std::string& action, std::error_code code, const std::string& reason = {});
  std::error_code Code() const { return _code; }

 private:
  std::error_code _code;
};

}  // namespace engine
