#include "publisher-sdk/ZPManager.h"

#include "engine/json/JsonNumbers.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildKind.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Analytics/AnalyticsManager.h"
#include "publisher-sdk/Analytics/RequestManager.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/I18n/I18nManager.h"
#include "publisher-sdk/Mmp/FBManager.h"
#include "publisher-sdk/Mmp/MmpManager.h"
#include "publisher-sdk/Settings/SettingManager.h"

namespace Stellkit {

ZPManager* ZPManager::instance() { return ZPMANAGER.Get(); }

template <class T>
T* ZPManager::Lookup(int slot) const {
  if (auto* t = dynamic_cast<T*>(_managers[slot].Get())) return t;
  T* found = Object().FindComponentInChildren<T>(true);
  _managers[slot] = found;
  return found;
}

ABTestingManager* ZPManager::abTestingManager() const { return Lookup<ABTestingManager>(0); }
AdsManager* ZPManager::adsManager() const { return Lookup<AdsManager>(1); }
AnalyticsManager* ZPManager::analyticsManager() const { return Lookup<AnalyticsManager>(2); }
FBManager* ZPManager::fbManager() const { return Lookup<FBManager>(3); }
I18nManager* ZPManager::i18nManager() const { return Lookup<I18nManager>(4); }
MmpManager* ZPManager::mmpManager() const { return Lookup<MmpManager>(5); }
RequestManager* ZPManager::requestManager() const { return Lookup<RequestManager>(6); }
SettingManager* ZPManager::settingManager() const { return Lookup<SettingManager>(7); }
ZPDataManager* ZPManager::dataManager() const { return Lookup<ZPDataManager>(8); }

void ZPManager::RegisterManager(BaseManager& m) {
  if (dynamic_cast<ABTestingManager*>(&m)) _managers[0] = &m;
  else if (dynamic_cast<AdsManager*>(&m)) _managers[1] = &m;
  else if (dynamic_cast<AnalyticsManager*>(&m)) _managers[2] = &m;
  else if (dynamic_cast<FBManager*>(&m)) _managers[3] = &m;
  else if (dynamic_cast<I18nManager*>(&m)) _managers[4] = &m;
  else if (dynamic_cast<MmpManager*>(&m)) _managers[5] = &m;
  else if (dynamic_cast<RequestManager*>(&m)) _managers[6] = &m;
  else if (dynamic_cast<SettingManager*>(&m)) _managers[7] = &m;
  else if (dynamic_cast<ZPDataManager*>(&m)) _managers[8] = &m;
}

bool ZPManager::IsTestBuild() const { return engine::platform::IsTestBuild(); }

int ZPManager::GetPlayerLaunchCount() const {
  auto* data = dataManager();
  return data ? data->GetPlayerLaunchCount() : 0;
}

bool ZPManager::IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

void ZPManager::OnWake() {
  if (instance() && instance() != this) {
    engine::DestroyNow(Object());
    return;
  }
  _isRoot = true;
  ZPMANAGER = this;
  engine::KeepAcrossScenes(Object().Root());
  EnsureConfigured();
  // Outside SDKs answer from their own threads; their answers run here once a frame.
  _dispatcher = engine::platform::MainThreadDispatcher::Install(engine::Engine::Current());
  engine::Log::Info("[Stellkit] ZPManager : Initialize !");
}

void ZPManager::EnsureConfigured() {
  if (_configured) return;
  _configured = true;
  // Keys, identifiers and addresses come from the configuration file, checked here once.
  ApplySdkSettings(LoadSdkSettings(), zpConfig);
  if (!IsTestBuild()) {
    zpConfig.activeLogs = 0;
    zpConfig.ABDebugLog = false;
  }
}

void ZPManager::OnFirstFrame() {
  if (!_isRoot) return;
  auto* data = dataManager();
  if (!data) return;
  int count = GetPlayerLaunchCount() + 1;
  data->SetPlayerLaunchCount(count);
  if (count != 20) return;
  auto* mmp = mmpManager();
  if (!mmp) return;
  // The adapters may already be up (the mediation SDK answered before this first frame).
  if (mmp->IsInit()) SendTwentiethLaunch();
  else _mmpsInit = mmp->OnMmpsInit.Subscribe([this] { SendTwentiethLaunch(); });
}

void ZPManager::SendTwentiethLaunch() {
  _mmpsInit.Reset();
  if (auto* mmp = mmpManager()) mmp->SendEvent("20_game_launch");
}

void ZPManager::OnDestroyed() {
  BaseManager::OnDestroyed();
  if (!_isRoot) return;
  _mmpsInit.Reset();
  _dispatcher.Reset();
  if (ZPMANAGER.Get() == this || !ZPMANAGER) ZPMANAGER = nullptr;
}

void ZPManager::OnGameStarted(int level) {
  if (_hasGameStarted) return;
  _hasGameStarted = true;
  if (auto* analytics = analyticsManager()) analytics->OnGameStarted(level);
  if (auto* data = dataManager()) data->IncrementPlayerGameCount();
  _currentLevel = level;
}

void ZPManager::OnGameFinished(bool levelComplete) { _OnGameFinished(levelComplete, std::nullopt); }

void ZPManager::OnGameFinished(bool levelComplete, float score) {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data["score"] = engine::json::FloatNumber(score);
  _OnGameFinished(levelComplete, std::move(data));
}

void ZPManager::_OnGameFinished(bool levelComplete, std::optional<nlohmann::ordered_json> data) {
  if (!_hasGameStarted) return;
  std::string text = data && !data->is_null() ? data->dump() : "{}";
  _hasGameStarted = false;
  if (auto* analytics = analyticsManager()) analytics->OnGameFinished(levelComplete, text);
  if (auto* dm = dataManager()) dm->IncrementLevelPlayed(_currentLevel, levelComplete);
}

}  // namespace Stellkit
