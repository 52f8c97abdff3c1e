#pragma once
// Starts the social-network SDK and reports app activation.
#include "publisher-sdk/Core/BaseManager.h"

namespace Stellkit {

class FBManager : public BaseManager {
 public:
  FBManager() = default;
  FBManager(const FBManager& other) : BaseManager(other) {}
  void InitCallback();
  void OnHideUnity(bool isGameShown);
  bool IsEnabled() const { return _isEnable; }

 protected:
  void OnWake() override;

 private:
  bool _isEnable = false;
};

// Switches the app-analytics SDK's collection on once its dependency check is done.
class FirebaseManager : public BaseManager {
 public:
  FirebaseManager() = default;
  FirebaseManager(const FirebaseManager& other) : BaseManager(other) {}

 protected:
  void OnFirstFrame() override;
};

}  // namespace Stellkit
