#pragma once
// Save files: one record per file under the data directory, each a list of typed keys in write order.
//
// File format (version 1), all integers little-endian:
//   "FRSV"  u32 version = 1  u32 keyCount  then keyCount entries:
//   entry   := u32 keyLength, key bytes, u8 tag, payload
//   tag     0x01 int32   : 4 bytes, two's complement
//           0x02 bool    : 1 byte, 0 or 1
//           0x03 float32 : 4 bytes, the IEEE-754 binary32 bit pattern (NaN payloads, infinities and
//                          -0.0 round-trip exactly)
//           0x04 string  : u32 length, bytes
//           0x05 null string : no payload
//           0x06 enum    : 4 bytes, int32
//           0x11 0x12 0x13 0x14 : list of int32 / bool / float32 / string: u32 count, then count
//                          elements, each its element tag (0x01..0x04) followed by its payload
// Anything else is damaged: an empty or truncated file, bad magic or version, an unknown tag, a bool
// byte other than 0/1, a list element of another tag, a duplicate key, a length or count larger than
// the bytes left, bytes after the last entry, or a file over kMaxSaveFileBytes.
//
// Every write goes through AtomicWriteFile: a crash leaves the old file or the new one, never a mix.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/SaveErrors.h"
#include "engine/storage/SaveRecord.h"
#include "engine/storage/SaveValue.h"

namespace engine {

class SaveFile {
 public:
  // File names are relative to DataDirectory() ("gameData/walletData.es3"); an absolute name or one
  // with ".." throws InvalidDataPath.
  static bool HasFile(std::string_view file);
  // False for a missing file or key; a damaged file throws SaveFileDamaged.
  static bool HasKey(std::string_view key, std::string_view file);

  // Strict: SaveFileNotFound, SaveKeyNotFound, SaveTypeMismatch or SaveFileDamaged.
  template <class T>
  static T Read(std::string_view key, std::string_view file) {
    return FromSaveValue<T>(ReadAny(key, file), key, file);
  }
  static SaveValue ReadAny(std::string_view key, std::string_view file);
  // The whole record; SaveFileNotFound or SaveFileDamaged.
  static SaveRecord ReadRecord(std::string_view file);
  // Keys in file order; empty for a missing file.
  static std::vector<std::string> Keys(std::string_view file);

  // Replaces one key in place (or appends it) and keeps the others; creates the file and its folders.
  // A damaged file throws SaveFileDamaged and is left untouched.
  template <class T>
  static void Write(std::string_view key, const T& value, std::string_view file) {
    WriteValue(key, ToSaveValue(value), file);
  }
  static void WriteValue(std::string_view key, SaveValue value, std::string_view file);
  // Replaces the whole file with this record, keys in its order; the old contents are not read.
  static void WriteRecord(const SaveRecord& record, std::string_view file);

  // A missing file is not an error.
  static void DeleteFile(std::string_view file);

  // Replaces several files at once: a crash at any moment leaves either all of them old or, once
  // FinishInterruptedWrites has run at the next start, all of them new. The whole set goes first
  // into one journal file (written atomically), then each file is replaced, then the journal goes.
  // A later file of the same name replaces an earlier one.
  static void WriteRecords(const std::vector<std::pair<std::string, SaveRecord>>& records);
  // At start-up, before anything reads: completes a WriteRecords that a crash interrupted (and
  // drops the journal's own half-written temporary file). True when there was one to complete; a
  // journal that does not read whole is removed and reported by SaveFileDamaged.
  static bool FinishInterruptedWrites();
  // Runs `writes` with every WriteRecord and WriteValue held back, then writes what they wrote with
  // one WriteRecords. A call inside another joins the outer one. When `writes` throws, nothing of
  // it is written and the exception goes on. Main thread only.
  static void WriteTogether(const std::function<void()>& writes);
  // Where WriteRecords keeps its journal, relative to DataDirectory().
  static constexpr const char* kJournalFile = "gameData/pendingSaves.es3";

  // What keeps this file from being read or written, naming the full path: a folder or other
  // non-file where it belongs (or where its temporary file goes), or a file where one of its folders
  // belongs. Nothing when the way is clear; a missing file is clear.
  static std::optional<std::string> PathProblem(std::string_view file);
  // Removes the temporary file that a write stopped midway left for this file (a regular file or a
  // link of exactly that name, nothing else; a link is removed, never followed); true when there
  // was one.
  static bool RemoveLeftoverTemporary(std::string_view file);
};

}  // namespace engine
