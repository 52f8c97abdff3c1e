#include "engine/storage/SaveFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"

namespace engine {
namespace {

// Write is read-modify-write: one operation at a time, so two writers never lose each other's key.
std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

// The records WriteTogether holds back, in first-write order; none while no group is open.
std::optional<std::vector<std::pair<std::string, SaveRecord>>>& Pending() {
  static std::optional<std::vector<std::pair<std::string, SaveRecord>>> pending;
  return pending;
}

// Holds a record back when a group is open; false when it is to be written now.
bool HoldBack(std::string_view file, const SaveRecord& record) {
  auto& pending = Pending();
  if (!pending) return false;
  for (auto& [name, held] : *pending)
    if (name == file) {
      held = record;
      return true;
    }
  pending->emplace_back(std::string(file), record);
  return true;
}

const SaveRecord* HeldBack(std::string_view file) {
  auto& pending = Pending();
  if (!pending) return nullptr;
  for (auto& [name, held] : *pending)
    if (name == file) return &held;
  return nullptr;
}

// Callers hold FileMutex. nullopt means that the file does not exist, which keeps absence apart
// from an oversized file, which throws.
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
  // ENOTDIR means that a folder on the way is really a file, so the save cannot exist either.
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
  // Returns a copy, since value points into the local record.
  return *value;
}

SaveRecord SaveFile::ReadRecord(std::string_view file) {
  std::lock_guard lock(FileMutex());
  // The empty key makes a not-found error name just the file.
  return LoadExisting(file, {});
}

std::vector<std::string> SaveFile::Keys(std::string_view file) {
  std::lock_guard lock(FileMutex());
  auto record = Load(file);
  return record ? record->Keys() : std::vector<std::string>{};
}

void SaveFile::WriteValue(std::string_view key, SaveValue value, std::string_view file) {
  std::lock_guard lock(FileMutex());
  const SaveRecord* held = HeldBack(file);
  SaveRecord record = held ? *held : Load(file).value_or(SaveRecord{});
  record.SetValue(key, std::move(value));
  if (HoldBack(file, record)) return;
  AtomicWriteFile(ResolveDataPath(file), record.Encode(file), file);
}

void SaveFile::WriteRecord(const SaveRecord& record, std::string_view file) {
  auto path = ResolveDataPath(file);
  auto bytes = record.Encode(file);
  std::lock_guard lock(FileMutex());
  if (HoldBack(file, record)) return;
  AtomicWriteFile(path, bytes, file);
}

void SaveFile::WriteTogether(const std::function<void()>& writes) {
  auto& pending = Pending();
  if (pending) {
    writes();
    return;
  }
  pending.emplace();
  std::vector<std::pair<std::string, SaveRecord>> files;
  try {
    writes();
    files = std::move(*pending);
    pending.reset();
  } catch (...) {
    pending.reset();
    throw;
  }
  if (!files.empty()) WriteRecords(files);
}

namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The first folder on the way to `path` that exists: fine when it is a folder.
std::optional<std::string> FolderProblem(const std::filesystem::path& path) {
  // Walks upwards past missing folders, which a write would create. If /d/a is a file, then for
  // /d/a/b/c.sav the stat of /d/a/b gives ENOTDIR and the next step finds /d/a and reports it.
  for (auto dir = path.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    struct stat st{};
    if (::stat(dir.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) return std::nullopt;
      return Quoted(dir) + " is a file, not a folder";
    }
    // errno is copied at once, because building the message may change it.
    if (const int err = errno; err != ENOENT && err != ENOTDIR)
      return Quoted(dir) + " cannot be checked: " + std::generic_category().message(err);
    // The root is its own parent, so without this break the loop would not end.
    if (dir == dir.root_path()) break;
  }
  return std::nullopt;
}

// What is at `path`: nothing to say for a regular file or nothing at all.
// A link at a temporary name is no obstacle: the next write removes it.
std::optional<std::string> EntryProblem(const std::filesystem::path& path, const char* role, bool temporary) {
  struct stat st{};
  if ((temporary ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) == 0) {
    if (S_ISREG(st.st_mode) || (temporary && S_ISLNK(st.st_mode))) return std::nullopt;
    return Quoted(path) + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a regular file") + role;
  }
  const int err = errno;
  if (err == ENOENT || err == ENOTDIR) return FolderProblem(path);
  return Quoted(path) + " cannot be checked: " + std::generic_category().message(err);
}

}  // namespace

std::optional<std::string> SaveFile::PathProblem(std::string_view file) {
  const auto path = ResolveDataPath(file);
  if (auto problem = EntryProblem(path, "", false)) return problem;
  return EntryProblem(AtomicTempPath(path), " (where its saves write their temporary file)", true);
}

bool SaveFile::RemoveLeftoverTemporary(std::string_view file) {
  const auto temp = AtomicTempPath(ResolveDataPath(file));
  std::lock_guard lock(FileMutex());
  struct stat st{};
  if (::lstat(temp.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return false;
  DurableRemoveFile(temp, file);
  return true;
}

void SaveFile::DeleteFile(std::string_view file) {
  auto path = ResolveDataPath(file);
  // Sharing the lock keeps a deletion from falling between the load and the write of a single-key
  // update, which would bring the old keys back.
  std::lock_guard lock(FileMutex());
  DurableRemoveFile(path, file);
}

namespace {

using FileBytes = std::vector<std::pair<std::string, std::string>>;

// Each file of a journal: the name as its key, its encoded bytes as a string. A journal that holds
// anything else, or a name outside the data directory, is damaged.
FileBytes JournalFiles(const SaveRecord& journal) {
  FileBytes files;
  for (const auto& [file, value] : journal.Entries()) {
    (void)ResolveDataPath(file);
    const auto* bytes = std::get_if<SaveString>(&value);
    if (!bytes || !*bytes) throw SaveFileDamaged(SaveFile::kJournalFile, "\"" + file + "\" is not a file's contents");
    files.emplace_back(file, **bytes);
  }
  return files;
}

// Replaces each file, then drops the journal that holds them all.
void ReplaceAllAndDropJournal(const FileBytes& files, const std::filesystem::path& journalPath) {
  for (const auto& [file, bytes] : files) AtomicWriteFile(ResolveDataPath(file), bytes, file);
  DurableRemoveFile(journalPath, SaveFile::kJournalFile);
}

}  // namespace

void SaveFile::WriteRecords(const std::vector<std::pair<std::string, SaveRecord>>& records) {
  FileBytes files;
  SaveRecord journal;
  for (const auto& [file, record] : records) {
    (void)ResolveDataPath(file);  // refuses a bad name before anything is written
    files.emplace_back(file, record.Encode(file));
    journal.SetValue(file, SaveString(files.back().second));
  }
  std::lock_guard lock(FileMutex());
  const auto journalPath = ResolveDataPath(kJournalFile);
  AtomicWriteFile(journalPath, journal.Encode(kJournalFile), kJournalFile);
  ReplaceAllAndDropJournal(files, journalPath);
}

bool SaveFile::FinishInterruptedWrites() {
  RemoveLeftoverTemporary(kJournalFile);  // the journal's own half-written temporary file
  std::lock_guard lock(FileMutex());
  const auto journalPath = ResolveDataPath(kJournalFile);
  // Nothing to read unless a regular file stands there (a folder problem is reported elsewhere).
  struct stat st{};
  if (::lstat(journalPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  bool tooLarge = false;
  auto bytes = ReadWholeFile(journalPath, kMaxSaveFileBytes, tooLarge, kJournalFile);
  if (!bytes && !tooLarge) return false;
  FileBytes files;
  try {
    if (tooLarge) throw SaveFileDamaged(kJournalFile, "the file is too large");
    files = JournalFiles(SaveRecord::Decode(*bytes, kJournalFile));
  } catch (const SaveFileError&) {
    DurableRemoveFile(journalPath, kJournalFile);
    throw;
  } catch (const std::exception& e) {
    DurableRemoveFile(journalPath, kJournalFile);
    throw SaveFileDamaged(kJournalFile, e.what());
  }
  ReplaceAllAndDropJournal(files, journalPath);
  return true;
}

}  // namespace engine
