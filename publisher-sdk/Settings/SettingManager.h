#pragma once
// The SDK's settings panel: registered under the root; its screen comes with the SDK's screens.
#include "publisher-sdk/Core/BaseManager.h"

namespace Stellkit {

class SettingManager : public BaseManager {
 public:
  SettingManager() = default;
  SettingManager(const SettingManager& other) : BaseManager(other) {}
  // Nothing to show yet.
  void Show() {}

 protected:
  void OnWake() override;
};

}  // namespace Stellkit
