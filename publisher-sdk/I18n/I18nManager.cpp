/*
 * Joins the language code kept by the data manager with the tables kept by the resources manager.
 * Both are looked up on each call, and when one is missing the answer falls back to the key, "EN"
 * or a null sprite. SetLanguage stores the code before it refreshes the elements and raises
 * onChange, so whatever runs then reads the new language.
 */
#include "publisher-sdk/I18n/I18nManager.h"

#include "engine/log/Log.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/I18n/I18nElement.h"
#include "publisher-sdk/I18n/SystemLanguage.h"
#include "publisher-sdk/ZPManager.h"

#include <algorithm>

namespace Stellkit {

void I18nManager::OnWake() {
  if (auto* root = Root()) root->RegisterManager(*this);
  InitLanguage();
}

I18nResourcesManager* I18nManager::Resources() const {
  if (auto* own = i18NResourcesManager.Get()) return own;
  auto* root = Root();
  return root ? root->Object().FindComponentInChildren<I18nResourcesManager>(true) : nullptr;
}

std::string I18nManager::StoredLanguage() const {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  return data ? data->GetLanguage() : "EN";
}

void I18nManager::InitLanguage() {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  // A stored choice wins over the system language.
  if (!data || data->HasLanguage()) return;
  SetLanguage(LanguageCode(CurrentSystemLanguage()));
}

std::string I18nManager::GetString(const std::string& key, const engine::SceneObject* debugObject) const {
  auto* resources = Resources();
  if (!resources) return key;
  std::string text = resources->GetString(key, StoredLanguage(), debugObject);
  // An empty translation counts as missing.
  return text.empty() ? key : text;
}

std::string I18nManager::GetLanguage() const {
  std::string stored = StoredLanguage();
  auto* resources = Resources();
  // Differs from StoredLanguage when the code has no table: with "FO" stored, this returns "EN",
  // while GetString still asks for "FO" and shows keys.
  return resources && resources->GetStrings(stored) ? stored : "EN";
}

void I18nManager::SetLanguage(const std::string& lang) {
  auto* root = Root();
  if (auto* data = root ? root->dataManager() : nullptr) data->SetLanguage(lang);
  auto* resources = Resources();
  if (resources && !resources->GetStrings(lang))
    engine::Log::Warning("[ZPManager.i18nManager] No translation table for the language \"" + lang + "\": texts show their keys");
  // Iterates over a copy, so an element added or removed during a refresh cannot invalidate the
  // loop.
  auto elements = _elements;
  for (auto& element : elements)
    if (auto* e = element.Get()) e->UpdateText();
  onChange.Raise();
}

std::shared_ptr<engine::Sprite> I18nManager::GetCurrentSprite() const { return GetLangSprite(GetLanguage()); }

std::shared_ptr<engine::Sprite> I18nManager::GetLangSprite(const std::string& lang) const {
  auto* resources = Resources();
  return resources ? resources->GetSprite(lang) : nullptr;
}

void I18nManager::AddElement(I18nElement& element) { _elements.emplace_back(&element); }

void I18nManager::DelElement(I18nElement& element) {
  // Also clears out references whose element is already gone.
  std::erase_if(_elements, [&](const engine::Ref<I18nElement>& e) { return !e || e.Get() == &element; });
}

}  // namespace Stellkit
