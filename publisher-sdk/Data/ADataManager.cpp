/*
 * Stores typed values in the engine's preferences under keys built by GetKey. Types that
 * preferences lack are mapped onto the ones they have: booleans to integers, wide integers to an
 * integer or a text, and JSON to a text. Setters do not save; ForceSave does that explicitly.
 */
#include "publisher-sdk/Data/ADataManager.h"

#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

#include <charconv>
#include <exception>

namespace Stellkit {

using engine::Preferences;

// With the prefix "p_", the key "coins" and version 1, the entry is "p_coins1". Changing either
// the prefix or the version makes earlier entries unreachable through this class, though they are
// not deleted.
std::string ADataManager::GetKey(const std::string& key) { return _prefix + key + std::to_string(_version); }
bool ADataManager::HasKey(const std::string& key) { return Preferences::HasKey(GetKey(key)); }
void ADataManager::DeleteKey(const std::string& key) { Preferences::DeleteKey(GetKey(key)); }
void ADataManager::DeleteAll(bool forceDeletion) {
  // Clears all preferences, not just those with this prefix, which is why nothing happens unless
  // the caller forces it.
  if (forceDeletion) Preferences::DeleteAll();
}

void ADataManager::ForceSave() {
  // A failed save is logged and goes no further, so callers get no sign of it.
  try {
    Preferences::Save();
  } catch (const std::exception& e) {
    engine::Log::Error("[Stellkit] preferences not saved: {}", e.what());
  }
}

int ADataManager::GetInt(const std::string& key, int defaultValue) { return Preferences::GetInt(GetKey(key), defaultValue); }
void ADataManager::SetInt(const std::string& key, int value) { Preferences::SetInt(GetKey(key), value); }
bool ADataManager::GetBool(const std::string& key, bool defaultValue) {
  // Only a stored 1 reads as true; any other integer, such as 2, is false.
  return Preferences::GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(const std::string& key, bool value) { Preferences::SetInt(GetKey(key), value ? 1 : 0); }
float ADataManager::GetFloat(const std::string& key, float defaultValue) {
  return Preferences::GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(const std::string& key, float value) { Preferences::SetFloat(GetKey(key), value); }
std::string ADataManager::GetString(const std::string& key, const std::string& value) {
  return Preferences::GetString(GetKey(key), value);
}
void ADataManager::SetString(const std::string& key, const std::string& value) {
  Preferences::SetString(GetKey(key), value);
}

int64_t ADataManager::GetLong(const std::string& key, int64_t defaultValue) {
  const std::string k = GetKey(key);
  if (!Preferences::HasKey(k)) return defaultValue;
  // An integer entry answers the same whatever default is asked for; a text entry is the wide form.
  int32_t a = Preferences::GetInt(k, 0), b = Preferences::GetInt(k, 1);
  if (a == b) return a;
  const std::string text = Preferences::GetString(k, "");
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text has to be a number in range: "12x" stops early and an overflow sets ec, and
  // both give the default.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return defaultValue;
  return v;
}

void ADataManager::SetLong(const std::string& key, int64_t value) {
  // Values that fit 32 bits stay integers, so GetInt can read them too: 2147483647 is stored as an
  // integer, 2147483648 as text.
  if (value >= INT32_MIN && value <= INT32_MAX) Preferences::SetInt(GetKey(key), static_cast<int32_t>(value));
  else Preferences::SetString(GetKey(key), std::to_string(value));
}

std::optional<nlohmann::json> ADataManager::GetObject(const std::string& key, const std::string& value) {
  // The fallback is parsed as well, so it must be JSON text; if the chosen text is malformed the
  // result is nullopt.
  const std::string text = HasKey(key) ? GetString(key, value) : value;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

void ADataManager::SetObject(const std::string& key, const nlohmann::json& value) {
  // Written compactly on one line. Invalid UTF-8 is replaced by the Unicode replacement character,
  // where the default handler would throw.
  SetString(key, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace Stellkit
