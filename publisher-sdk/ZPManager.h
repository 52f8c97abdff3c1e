#pragma once
// The publisher SDK's root: a persistent object made before the first scene loads (see
// ZPBootstrapper), holding the configuration and every manager. The game reaches the SDK only
// through ZPManager::instance().
#include "engine/events/Subscription.h"
#include "engine/core/Engine.h"
#include "publisher-sdk/Core/BaseManager.h"
#include "publisher-sdk/Core/ZPConfig.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Stellkit {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class I18nManager;
class MmpManager;
class RequestManager;
class SettingManager;
class ZPDataManager;

class ZPManager : public BaseManager {
 public:
  ZPManager() = default;
  ZPManager(const ZPManager& other) : BaseManager(other), zpConfig(other.zpConfig) {}

  // The live root: null until the first root wakes, and again once it is destroyed.
  static ZPManager* instance();

  ZPConfig zpConfig;

  // The managers under this root; each registers when it wakes, and is looked up on first use
  // otherwise, so no manager depends on the order in which they wake.
  ABTestingManager* abTestingManager() const;
  AdsManager* adsManager() const;
  AnalyticsManager* analyticsManager() const;
  FBManager* fbManager() const;
  I18nManager* i18nManager() const;
  MmpManager* mmpManager() const;
  RequestManager* requestManager() const;
  SettingManager* settingManager() const;
  ZPDataManager* dataManager() const;
  void RegisterManager(BaseManager& manager);
  // Reads and checks the SDK configuration file into zpConfig, once; the root does it when it
  // wakes, and a manager that wakes before it asks for it first.
  void EnsureConfigured();

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete);
  void OnGameFinished(bool levelComplete, float score);
  // Any record the JSON library can serialise.
  template <class T>
  void OnGameFinished(bool levelComplete, const T& data) {
    _OnGameFinished(levelComplete, nlohmann::ordered_json(data));
  }

  int currentLevel() const { return _currentLevel; }
  bool HasGameStarted() const { return _hasGameStarted; }
  bool IsTestBuild() const;
  int GetPlayerLaunchCount() const;
  bool IsFirstTimeAppLaunched() const;

 protected:
  void OnWake() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void _OnGameFinished(bool levelComplete, std::optional<nlohmann::ordered_json> data);
  void SendTwentiethLaunch();
  template <class T>
  T* Lookup(int slot) const;

  bool _hasGameStarted = false;
  int _currentLevel = 0;
  bool _isRoot = false;
  bool _configured = false;
  // One slot per manager kind, in the order of the getters.
  static constexpr int kManagerKinds = 9;
  mutable engine::Ref<BaseManager> _managers[kManagerKinds];
  engine::Subscription _mmpsInit;
  engine::SystemHandle _dispatcher;
};

}  // namespace Stellkit
