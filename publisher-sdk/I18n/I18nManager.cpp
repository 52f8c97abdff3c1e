#include "publisher-sdk/I18n/I18nManager.h"

#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void I18nManager::OnWake() {
  if (auto* root = Root()) root->RegisterManager(*this);
}

std::string I18nManager::GetLanguage() const {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  return data ? data->GetLanguage() : "EN";
}

void I18nManager::SetLanguage(const std::string& lang) {
  auto* root = Root();
  if (auto* data = root ? root->dataManager() : nullptr) data->SetLanguage(lang);
  onChange.Raise();
}

}  // namespace Stellkit
