/*
 * Takes a text component's first text as a translation key, shows the translation, and registers
 * with the language manager so that later language changes refresh it.
 */
#include "publisher-sdk/I18n/I18nElement.h"

#include "engine/log/Log.h"
#include "publisher-sdk/I18n/I18nManager.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void I18nElement::OnWake() {
  _text = Object().GetComponent<engine::ui::Text>();
  if (!_text) {
    engine::Log::Error("Text component not found for translation");
    return;
  }
  // Must be read before UpdateText, which overwrites the text that holds the key.
  _key = _text->GetText();
  UpdateText();
  auto* root = Root();
  if (auto* i18n = root ? root->i18nManager() : nullptr) {
    i18n->AddElement(*this);
    _registered = true;
  }
}

void I18nElement::UpdateText() {
  auto* text = _text.Get();
  if (!text) return;
  auto* root = Root();
  auto* i18n = root ? root->i18nManager() : nullptr;
  // Without a manager the key itself is shown.
  text->SetText(i18n ? i18n->GetString(_key, &Object()) : _key);
}

void I18nElement::OnDestroyNotQuitting() {
  if (!_registered) return;
  auto* root = zpManager();
  if (auto* i18n = root ? root->i18nManager() : nullptr) i18n->DelElement(*this);
}

}  // namespace Stellkit
