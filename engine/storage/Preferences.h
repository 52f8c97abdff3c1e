#pragma once
// Settings (not progress): int, float and string keys kept in "preferences.json" under the data
// directory. Changes live in memory (the current engine's) until Save(). The file is read on first use and again after the
// data directory changes (unsaved changes for the old directory are dropped then).
//
// File: one JSON object, key -> {"int": n} | {"float": "xxxxxxxx"} | {"string": "text"}; a float is
// its binary32 bit pattern in 8 hex digits, so every value round-trips exactly. A file that is not
// this is damaged: it reads as empty (with a warning in the log naming the file) and stays on disk
// untouched until the next Save() with changes.
// A file that could not be read at all (no permission, an I/O error) reads as empty too, but is
// never written over: every Save() with changes throws until the data directory is set again.
// Reading the file removes the temporary file an interrupted Save() left.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // A missing key, or one stored as another type, yields the default.
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Setting a key replaces it, whatever type it had.
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the keys atomically when something changed since the last load or save; throws
  // SaveFileIoError on failure, keeping the changes in memory.
  static void Save();

  // Why the file was ignored on the last load (damaged or unreadable), for the caller to log; empty
  // when it was fine.
  static std::optional<std::string> LoadProblem();
};

}  // namespace engine
