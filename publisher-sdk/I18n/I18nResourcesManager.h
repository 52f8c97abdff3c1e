#pragma once
// The translation tables: one key-to-text table per language, from the text resources under "I18n"
// (each named by its language code), completed by the base table "I18nBase/<code>" where it lacks
// a key. A table that is not a JSON object of texts is logged and skipped.
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "publisher-sdk/Core/BaseManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Stellkit {

class I18nResourcesManager : public BaseManager {
 public:
  using Table = std::map<std::string, std::string>;

  I18nResourcesManager() = default;
  I18nResourcesManager(const I18nResourcesManager& other) : BaseManager(other) {}

  // The key itself when the language has no table or the table lacks the key (then logged,
  // unless the table is empty).
  std::string GetString(const std::string& key, const std::string& lang, const engine::SceneObject* debugObject = nullptr);
  const Table* GetStrings(const std::string& lang);
  // The flag at "Sprites/I18n/<lang>", or null.
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& lang) const;
  // The loaded codes, in load order.
  const std::vector<std::string>& Languages();
  // Reads the tables once; a manager asked before it woke reads them then.
  void EnsureLoaded();

  std::map<std::string, Table> i18ns;

 protected:
  void OnWake() override { EnsureLoaded(); }

 private:
  bool _loaded = false;
  std::vector<std::string> _order;
};

}  // namespace Stellkit
