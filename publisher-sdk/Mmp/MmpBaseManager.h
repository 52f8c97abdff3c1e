#pragma once
#include "publisher-sdk/Core/BaseManager.h"

#include <string>

namespace Stellkit {

// An attribution adapter behind MmpManager.
class MmpBaseManager : public BaseManager {
 public:
  MmpBaseManager() = default;
  MmpBaseManager(const MmpBaseManager& other) : BaseManager(other) {}
  virtual void Init() {}
  virtual void SendEvent(const std::string& /*eventName*/) {}
  virtual void SetConsent(bool /*consent*/) {}
};

}  // namespace Stellkit
