#pragma once
// The attribution adapter: starts the attribution SDK, forwards milestone events and keeps the
// install-attribution record that every session carries.
#include "publisher-sdk/Analytics/SessionRecords.h"
#include "publisher-sdk/Mmp/MmpBaseManager.h"
#include "publisher-sdk/Platform/OutsideSdks.h"

#include <memory>
#include <string>

namespace Stellkit {

class TenjinManager : public MmpBaseManager {
 public:
  // From the SDK configuration file.
  static inline std::string API_KEY;

  TenjinManager() = default;
  TenjinManager(const TenjinManager& other) : MmpBaseManager(other) {}

  void Init() override;
  void SendEvent(const std::string& eventName) override;
  void SetConsent(bool consent) override;
  // Main thread; the SDK's answer is brought here through the dispatcher.
  void DeferredDeeplinkCallback(const DeeplinkData& data);
  int GetInters() const;
  int GetRewards() const;

  // Shared with every open session, which serialises it.
  const std::shared_ptr<TenjinData>& tenjinData() const { return _tenjinData; }

 protected:
  void OnDestroyHandler() override {}
  void OnPauseChanged(bool paused) override;

 private:
  std::shared_ptr<IAttributionSdk> _tenjin;
  std::shared_ptr<TenjinData> _tenjinData = std::make_shared<TenjinData>();
};

}  // namespace Stellkit
