#pragma once
// Typed access to the engine's preferences for the SDK, with every key versioned: the stored key is
// the prefix + key + the version number ("LANGUAGE" is stored as "LANGUAGE1"). A bool is the
// integer 1 or 0 (true only when the stored integer is 1); an object is its JSON text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Stellkit {

class ADataManager {
 public:
  static std::string GetKey(const std::string& key);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll(bool forceDeletion);
  // Writes the store now; a failed write is logged and the values stay in memory.
  static void ForceSave();

  static int GetInt(const std::string& key, int defaultValue);
  static void SetInt(const std::string& key, int value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& value);
  static void SetString(const std::string& key, const std::string& value);
  // 64-bit values: an integer entry while they fit 32 bits, else their decimal text, so nothing is
  // lost and today's values keep the store's own integer type.
  static int64_t GetLong(const std::string& key, int64_t defaultValue);
  static void SetLong(const std::string& key, int64_t value);

  // The stored JSON text parsed, or `value` (a JSON text) when absent; nullopt when the stored text
  // is not JSON.
  static std::optional<nlohmann::json> GetObject(const std::string& key, const std::string& value);
  static void SetObject(const std::string& key, const nlohmann::json& value);

 private:
  static inline const std::string _prefix = "";
  static constexpr int _version = 1;
};

}  // namespace Stellkit
