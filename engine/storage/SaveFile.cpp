#include "engine/storage/SaveFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <optional>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"

namespace engine {
namespace {

// Write is read-modify-write: one operation at a time, so two writers never lose each other's key.
std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

std::optional<SaveRecord> Load(std::string_view file) {
  bool tooLarge = false;
  auto bytes = ReadWholeFile(ResolveDataPath(file), kMaxSaveFileBytes, tooLarge, file);
  if (tooLarge) throw SaveFileDamaged(std::string(file), "the file is too large");
  if (!bytes) return std::nullopt;
  return SaveRecord::Decode(*bytes, file);
}

SaveRecord LoadExisting(std::string_view file, std::string_view key) {
  auto record = Load(file);
  if (!record) throw SaveFileNotFound(std::string(file), std::string(key));
  return std::move(*record);
}

}  // namespace

bool SaveFile::HasFile(std::string_view file) {
  auto path = ResolveDataPath(file);
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return false;
  throw SaveFileIoError(std::string(file), "check", {errno, std::generic_category()});
}

bool SaveFile::HasKey(std::string_view key, std::string_view file) {
  std::lock_guard lock(FileMutex());
  auto record = Load(file);
  return record && record->Find(key) != nullptr;
}

SaveValue SaveFile::ReadAny(std::string_view key, std::string_view file) {
  std::lock_guard lock(FileMutex());
  auto record = LoadExisting(file, key);
  const SaveValue* value = record.Find(key);
  if (!value) throw SaveKeyNotFound(std::string(file), std::string(key));
  return *value;
}

SaveRecord SaveFile::ReadRecord(std::string_view file) {
  std::lock_guard lock(FileMutex());
  return LoadExisting(file, {});
}

std::vector<std::string> SaveFile::Keys(std::string_view file) {
  std::lock_guard lock(FileMutex());
  auto record = Load(file);
  return record ? record->Keys() : std::vector<std::string>{};
}

void SaveFile::WriteValue(std::string_view key, SaveValue value, std::string_view file) {
  std::lock_guard lock(FileMutex());
  SaveRecord record = Load(file).value_or(SaveRecord{});
  record.SetValue(key, std::move(value));
  AtomicWriteFile(ResolveDataPath(file), record.Encode(file), file);
}

void SaveFile::WriteRecord(const SaveRecord& record, std::string_view file) {
  auto path = ResolveDataPath(file);
  auto bytes = record.Encode(file);
  std::lock_guard lock(FileMutex());
  AtomicWriteFile(path, bytes, file);
}

void SaveFile::DeleteFile(std::string_view file) {
  auto path = ResolveDataPath(file);
  std::lock_guard lock(FileMutex());
  DurableRemoveFile(path, file);
}

}  // namespace engine
