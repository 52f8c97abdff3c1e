#include "publisher-sdk/Settings/SettingManager.h"

#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void SettingManager::OnWake() {
  if (auto* root = Root()) root->RegisterManager(*this);
}

}  // namespace Stellkit
