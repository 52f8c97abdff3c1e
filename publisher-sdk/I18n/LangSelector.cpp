/*
 * Sets up one language button: its sprite comes from the language manager, and a tap sets the
 * language, then runs the caller's callback.
 */
#include "publisher-sdk/I18n/LangSelector.h"

#include "publisher-sdk/I18n/I18nManager.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void LangSelector::Init(const std::string& lang, std::function<void()> onChoose) {
  _lang = lang;
  auto* root = ZPManager::instance();
  auto* i18n = root ? root->i18nManager() : nullptr;
  if (auto* image = icon.Get(); image && i18n) image->SetSprite(i18n->GetLangSprite(lang));
  auto* button = bLang.Get();
  if (!button) return;
  // Lets Init run again without one tap firing several listeners.
  button->OnClick().RemoveAllListeners();
  _click = button->OnClick().AddListener([this, onChoose = std::move(onChoose)] {
    if (auto* r = ZPManager::instance())
      if (auto* manager = r->i18nManager()) manager->SetLanguage(_lang);
    if (onChoose) onChoose();
  });
}

}  // namespace Stellkit
