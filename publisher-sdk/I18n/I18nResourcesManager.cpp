/*
 * Loads the translation tables into memory once, on waking or at the first request that needs
 * them, and answers lookups from there. Each language's table is completed from its base table
 * before it is stored, so a lookup searches a single map. Sprites do not depend on the tables.
 */
#include "publisher-sdk/I18n/I18nResourcesManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "publisher-sdk/Data/AResourcesManager.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Stellkit {
namespace {

std::optional<I18nResourcesManager::Table> ParseTable(const std::string& name, const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is no object and so fails
  // the same check.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  bool ok = doc.is_object();
  if (ok)
    for (auto& [key, value] : doc.items())
      if (!value.is_string()) ok = false;
  if (!ok) {
    engine::Log::Error("[ZPManager.i18nManager] The translation table " + name + " is not a JSON object of texts: skipped");
    return std::nullopt;
  }
  I18nResourcesManager::Table table;
  for (auto& [key, value] : doc.items()) table[key] = value.get<std::string>();
  return table;
}

}  // namespace

void I18nResourcesManager::EnsureLoaded() {
  if (_loaded) return;
  // Set before the work, so a skipped table is not parsed and logged again on later calls.
  _loaded = true;
  for (auto& [code, asset] : AResourcesManager::LoadDictionary<engine::TextAsset>("I18n")) {
    auto table = ParseTable("I18n/" + code, asset->Text());
    if (!table) continue;
    if (auto* base = engine::Resources::Load<engine::TextAsset>("I18nBase/" + code)) {
      // The language's own entries win.
      if (auto baseTable = ParseTable("I18nBase/" + code, base->Text())) table->insert(baseTable->begin(), baseTable->end());
    }
    i18ns[code] = std::move(*table);
    _order.push_back(code);
  }
}

const std::vector<std::string>& I18nResourcesManager::Languages() {
  EnsureLoaded();
  return _order;
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(const std::string& lang) {
  EnsureLoaded();
  auto it = i18ns.find(lang);
  // Points into the map, so it is valid only while that entry stays.
  return it == i18ns.end() ? nullptr : &it->second;
}

std::string I18nResourcesManager::GetString(const std::string& key, const std::string& lang, const engine::SceneObject* debugObject) {
  const Table* table = GetStrings(lang);
  if (!table) return key;
  auto it = table->find(key);
  if (it != table->end()) return it->second;
  if (!table->empty()) {
    std::string line = "[ZPManager.i18nManager] Couldn't find the " + lang + " translation for \"" + key + "\"";
    if (debugObject) line += " (" + debugObject->Name() + ")";
    engine::Log::Error(line);
  }
  return key;
}

std::shared_ptr<engine::Sprite> I18nResourcesManager::GetSprite(const std::string& lang) const {
  return engine::Resources::LoadShared<engine::Sprite>("Sprites/I18n/" + lang);
}

}  // namespace Stellkit
