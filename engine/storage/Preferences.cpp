/*
 * Keeps typed settings in memory per engine and stores them as one JSON file in the data
 * directory. Each public call locks the state's mutex and goes through Loaded, which reads the
 * file on first use and again after the data directory has moved. Setters and deletions change
 * just the map and mark it dirty; nothing reaches the disk until Save. Load failures are logged
 * and kept for LoadProblem, while write failures throw out of Save.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveErrors.h"

namespace engine {
namespace {

// 4 x 1,048,576 = 4,194,304 bytes; a larger file is treated as damaged.
constexpr std::size_t kMaxPreferencesBytes = 4u << 20;

using Value = std::variant<int32_t, float, std::string>;
using Json = nlohmann::ordered_json;

struct State {
  std::mutex mutex;
  bool loaded = false;
  // The data directory generation these values were loaded under; a different current one makes
  // Loaded start over.
  uint64_t generation = 0;
  // True when the map has been changed since the last load or successful save.
  bool dirty = false;
  std::map<std::string, Value, std::less<>> values;
  std::optional<std::string> problem;
  // The file exists but could not be read: it may hold good settings, so nothing writes over it.
  std::optional<std::error_code> unreadable;
};

// Each engine keeps its own (one of its systems).
State& TheState() { return Engine::Current().System<State>(); }

// Stores the bit pattern rather than a decimal, so a float comes back bit for bit: 1.0f becomes
// "3f800000".
std::string FloatBits(float f) { return fmt::format("{:08x}", std::bit_cast<uint32_t>(f)); }

// Takes exactly eight hex digits, so "3f800000" gives 1.0f while "3f8" is refused.
std::optional<float> ParseFloatBits(const std::string& text) {
  if (text.size() != 8) return std::nullopt;
  uint32_t bits = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
  if (ec != std::errc() || end != text.data() + text.size() || text.find_first_of("+-") != std::string::npos)
    return std::nullopt;
  return std::bit_cast<float>(bits);
}

// The keys of a valid file, or a reason why it is not one.
std::variant<std::map<std::string, Value, std::less<>>, std::string> Parse(const std::string& bytes) {
  // One bad entry rejects the whole file: the caller gets either the full map or a reason, not a
  // partial set.
  Json doc = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return std::string("not valid JSON");
  if (!doc.is_object()) return std::string("not a JSON object");
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, entry] : doc.items()) {
    // Each entry is an object with a single member naming its type, as in "volume": {"int": 3}.
    if (!entry.is_object() || entry.size() != 1) return fmt::format("key '{}' is not a typed value", key);
    const std::string& type = entry.begin().key();
    const Json& v = entry.begin().value();
    if (type == "int" && v.is_number_integer()) {
      // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would turn
      // into -1 and seem to fit. 3000000000 is refused too, being above 2147483647.
      bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                         : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
      if (!fits) return fmt::format("key '{}' is out of the int range", key);
      values.emplace(key, static_cast<int32_t>(v.get<int64_t>()));
    } else if (type == "float" && v.is_string()) {
      auto f = ParseFloatBits(v.get<std::string>());
      if (!f) return fmt::format("key '{}' has a bad float pattern", key);
      values.emplace(key, *f);
    } else if (type == "string" && v.is_string()) {
      values.emplace(key, v.get<std::string>());
    } else {
      return fmt::format("key '{}' has an unknown type", key);
    }
  }
  return values;
}

// Call with the mutex held.
State& Loaded() {
  auto& s = TheState();
  uint64_t generation = DataDirectoryGeneration();
  // When the generation differs, everything below is reset, including changes not yet saved under
  // the old directory.
  if (s.loaded && s.generation == generation) return s;
  s.values.clear();
  s.problem.reset();
  s.unreadable.reset();
  s.dirty = false;
  // Set before the read, so a file that fails to load is reported once and not retried on each
  // access.
  s.loaded = true;
  s.generation = generation;
  bool tooLarge = false;
  std::optional<std::string> bytes;
  const auto path = ResolveDataPath(Preferences::kFileName);
  // What a save stopped midway left; should it stay, the next save replaces it anyway.
  std::error_code ignored;
  if (const auto kind = std::filesystem::symlink_status(AtomicTempPath(path), ignored).type();
      kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::symlink) {
    try {
      DurableRemoveFile(AtomicTempPath(path), Preferences::kFileName);
    } catch (const SaveFileIoError&) {
    }
  }
  try {
    bytes = ReadWholeFile(path, kMaxPreferencesBytes, tooLarge, Preferences::kFileName);
  } catch (const SaveFileIoError& e) {
    // Settings are not worth stopping the game for: run on defaults.
    s.problem = e.what();
    // Only a file can hold settings worth keeping (a folder in its place holds none).
    if (std::filesystem::is_regular_file(path, ignored)) s.unreadable = e.Code();
    Log::Warning("Could not read preferences file '{}': {}; default settings are used{}", path.string(), e.what(),
                 s.unreadable ? ", and the file is not saved over" : "");
    return s;
  }
  std::optional<std::string> damage;
  if (tooLarge) {
    damage = "too large";
  } else if (bytes) {
    auto parsed = Parse(*bytes);
    if (auto* values = std::get_if<0>(&parsed)) s.values = std::move(*values);
    else damage = std::get<1>(parsed);
  }
  if (damage) {
    s.problem = fmt::format("{} is damaged ({}); ignored", Preferences::kFileName, *damage);
    // As a damaged save file is: the settings start afresh, and the log says why.
    Log::Warning("Discarding preferences file '{}': damaged ({}); default settings are used", path.string(), *damage);
  }
  return s;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
  auto& s = TheState();
  std::lock_guard lock(s.mutex);
  auto& state = Loaded();
  auto it = state.values.find(key);
  if (it == state.values.end()) return defaultValue;
  // A key stored under another type counts as missing: an int 5 read through GetFloat gives the
  // default, with no conversion.
  if (const auto* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

// Replaces the old value whatever its type, and marks the state dirty even when the value is the
// same.
void Set(std::string_view key, Value value) {
  auto& s = TheState();
  std::lock_guard lock(s.mutex);
  auto& state = Loaded();
  state.values.insert_or_assign(std::string(key), std::move(value));
  state.dirty = true;
}

}  // namespace

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) {
  auto& s = TheState();
  std::lock_guard lock(s.mutex);
  // Ignores the type, so a key can exist here while GetInt still returns its default.
  return Loaded().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
  auto& s = TheState();
  std::lock_guard lock(s.mutex);
  auto& state = Loaded();
  // Deleting an absent key leaves the dirty flag alone, so it does not cause a write by itself.
  if (auto it = state.values.find(key); it != state.values.end()) {
    state.values.erase(it);
    state.dirty = true;
  }
}

void Preferences::DeleteAll() {
  auto& s = TheState();
  std::lock_guard lock(s.mutex);
  auto& state = Loaded();
  state.values.clear();
  // Set even when the map was already empty, so the next Save replaces a damaged file with an
  // empty object.
  state.dirty = true;
}

void Preferences::Save() {
  auto& s = TheState();
  std::lock_guard lock(s.mutex);
  auto& state = Loaded();
  // Tested before the unreadable check, so saving without changes does not throw when the file
  // could not be read.
  if (!state.dirty) return;
  if (state.unreadable) throw SaveFileIoError(std::string(kFileName), "save over the unreadable", *state.unreadable);
  Json doc = Json::object();
  // The map iterates in key order and ordered_json keeps it, so equal settings give the same file
  // text.
  for (const auto& [key, value] : state.values) {
    if (const auto* i = std::get_if<int32_t>(&value)) doc[key] = {{"int", *i}};
    else if (const auto* f = std::get_if<float>(&value)) doc[key] = {{"float", FloatBits(*f)}};
    else doc[key] = {{"string", std::get<std::string>(value)}};
  }
  // Strings are bytes to the game: never let invalid UTF-8 make the dump throw.
  AtomicWriteFile(ResolveDataPath(kFileName), doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                  kFileName);
  // Reached after the write has succeeded; if it throws, the state stays dirty and a later Save
  // tries again. The file on disk is now a good one, so the load problem no longer applies.
  state.dirty = false;
  state.problem.reset();
}

std::optional<std::string> Preferences::LoadProblem() {
  auto& s = TheState();
  std::lock_guard lock(s.mutex);
  // Triggers the load if it has not happened yet, so the answer does not depend on an earlier read
  // of a setting.
  return Loaded().problem;
}

}  // namespace engine
