#pragma once
// The hub over the attribution adapters. They start only once the ad-mediation SDK has
// initialised; events handed over before that wait here and go out when they start.
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "publisher-sdk/Core/BaseManager.h"
#include "publisher-sdk/Mmp/MmpBaseManager.h"
#include "publisher-sdk/Mmp/TenjinManager.h"

#include <string>
#include <vector>

namespace Stellkit {

class MmpManager : public BaseManager {
 public:
  MmpManager() = default;
  MmpManager(const MmpManager& other) : BaseManager(other), tenjinManager(other.tenjinManager) {}

  engine::Event<MmpManager> OnMmpsInit;
  engine::Ref<TenjinManager> tenjinManager;  // editor-supplied

  void Init();
  void SendEvent(const std::string& eventName);
  void SetConsent(bool consent);
  bool IsInit() const { return _isInit; }
  // Events waiting for the adapters.
  const std::vector<std::string>& Queued() const { return _queued; }

 protected:
  void OnWake() override;

 private:
  std::vector<engine::Ref<MmpBaseManager>> _mmps;
  std::vector<std::string> _queued;
  bool _isInit = false;
};

}  // namespace Stellkit
