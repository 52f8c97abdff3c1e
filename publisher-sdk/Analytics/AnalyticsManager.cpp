/*
 * Gathers play statistics into a session and hands it to the request manager as JSON when the
 * session ends. A session opens on the first frame or on resume and closes on pause or quit;
 * GetSession also opens one on demand, so a game or event reported in between has a place to go.
 * OnFrame adds up load and frame times, while the game and event methods write into the open
 * session. SessionEnd fills in the totals, sends the report and drops both the session and the
 * current game.
 */
#include "publisher-sdk/Analytics/AnalyticsManager.h"

#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SecureRandom.h"
#include "engine/time/Time.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Analytics/RequestManager.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/Mmp/MmpManager.h"
#include "publisher-sdk/Mmp/TenjinManager.h"
#include "publisher-sdk/ZPManager.h"

#include <cmath>
#include <cstdint>

namespace Stellkit {
namespace {

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The
// negated test also turns NaN into 0. The upper bound is 2^31 because a float cannot hold
// INT32_MAX exactly.
int RoundHalfEven(float v) {
  float r = std::nearbyint(v);
  if (!(r >= 0.0f)) return 0;
  if (r >= 2147483648.0f) return INT32_MAX;
  return static_cast<int>(r);
}

// Frames per second, so 120 frames in 2 seconds give 60. Returns 0 when nothing was measured,
// which avoids dividing by zero.
float Rate(int frames, float seconds) {
  if (frames <= 0 || seconds <= 0.0f) return 0.0f;
  return static_cast<float>(frames) / seconds;
}

// Adds in 64 bits, where two ints cannot overflow, and then clamps to the int range.
int SaturatingAdd(int a, int b) {
  int64_t s = static_cast<int64_t>(a) + b;
  if (s > INT32_MAX) return INT32_MAX;
  if (s < INT32_MIN) return INT32_MIN;
  return static_cast<int>(s);
}

}  // namespace

void AnalyticsManager::OnWake() {
  if (auto* root = Root()) root->RegisterManager(*this);
}

void AnalyticsManager::FillAppData() {
  auto device = engine::platform::CurrentDeviceInfo();
  auto* root = Root();
  _appData.device_key = device.deviceKey;
  _appData.device_platform = static_cast<int>(RequestManager::e_Platforms::Android);
  auto* data = root ? root->dataManager() : nullptr;
  _appData.device_advertising_id = data ? data->GetAdvertisingId() : std::string();
  _appData.device_model = device.model;
  _appData.device_os_version = device.osVersion;
  _appData.device_memory_size = device.memoryMb;
  _appData.device_processor_count = device.processorCount;
  _appData.device_processor_frequency = device.processorFrequencyMhz;
  _appData.device_processor_type = device.processorType;
  _appData.game_key = root ? root->zpConfig.gameZpId : std::string();
  _appData.game_version = device.appVersion;
  auto* ab = root ? root->abTestingManager() : nullptr;
  _appData.game_ab_testing = ab ? ab->GetPlayerSample() : std::string();
  _appData.sdk_version = ZPConfig::VERSION;
}

// The app data is filled first because the report is built from it. _onStart then lets
// OnPauseChanged act; a pause before this point is ignored.
void AnalyticsManager::OnFirstFrame() {
  FillAppData();
  SessionStart();
  _onStart = true;
}

void AnalyticsManager::OnFrame() {
  const float dt = engine::Time::UnscaledDeltaTime();
  // The first TIME_LOAD_NB frames count as loading time and stay out of the frame rates, which
  // their long durations would pull down.
  if (_timeNb < TIME_LOAD_NB) {
    _timeLoad += dt;
    ++_timeNb;
    return;
  }
  auto* root = Root();
  auto* ads = root ? root->adsManager() : nullptr;
  if (ads && ads->IsInterstitialOrRewardedVisible()) {
    _fpsAdsTime += dt;
    ++_fpsAdsNb;
  } else {
    _fpsNoAdsTime += dt;
    ++_fpsNoAdsNb;
  }
}

void AnalyticsManager::OnPauseChanged(bool paused) {
  if (!_onStart) return;
  if (paused) {
    SessionEnd();
    pauseTime = engine::Clock::Current()->UtcNow();
  } else {
    // The engine adds no frame time for the pause itself, so there is nothing to take back.
    SessionStart();
  }
}

void AnalyticsManager::OnApplicationQuit() {
  BaseManager::OnApplicationQuit();
  // Does nothing if a pause has already closed the session, so the same session is not sent twice.
  SessionEnd();
}

void AnalyticsManager::SessionStart() {
  if (_appData.session) return;
  GetSession();
}

SessionData& AnalyticsManager::GetSession() {
  auto device = engine::platform::CurrentDeviceInfo();
  if (!_appData.session) {
    _appData.session = std::make_unique<SessionData>();
    _sessionPlaytime = engine::Time::TimeSinceStart();
    auto& s = *_appData.session;
    s.key = CreateGUIDV4();
    s.bundleID = device.bundleId;
    s.mmp = GetMMP();
    s.mediation = "APPLOVIN";
    s.installerName = device.installerName;
    s.subplatform = "Google";
  }
  auto* root = Root();
  auto* mmp = root ? root->mmpManager() : nullptr;
  auto* tenjin = mmp ? mmp->tenjinManager.Get() : nullptr;
  // Refreshed on each call, not just at creation, so data that becomes available during the
  // session is picked up.
  _appData.session->tenjin = tenjin ? tenjin->tenjinData() : nullptr;
  return *_appData.session;
}

void AnalyticsManager::SessionEnd() {
  if (!_appData.session) return;
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  // Read again here, so the report carries the current value and not the one from the first frame.
  _appData.device_advertising_id = data ? data->GetAdvertisingId() : std::string();
  auto& s = *_appData.session;
  s.is_first = root && root->GetPlayerLaunchCount() == 1;
  s.is_consent_flow_shown = false;
  s.consent_flow_status = 0;
  s.playtime = GetPlaytime(_sessionPlaytime);
  s.time_load = RoundHalfEven(_timeLoad);
  s.time_no_ads = RoundHalfEven(_fpsNoAdsTime);
  s.time_ads = RoundHalfEven(_fpsAdsTime);
  s.fps = RoundHalfEven(GetFps());
  s.fps_no_ads = RoundHalfEven(GetFpsNoAds());
  s.fps_ads = RoundHalfEven(GetFpsAds());
  auto* ads = root ? root->adsManager() : nullptr;
  s.app_tracking_status = ads ? ads->GetAppTrackingStatus() : std::string();
  // A playtime of 0 marks a last game that has not been closed; it gets its time up to now. This
  // must come before the JSON is built.
  if (!s.games.empty() && s.games.back()->playtime == 0) s.games.back()->playtime = GetPlaytime(_gamePlaytime);
  if (auto* requests = root ? root->requestManager() : nullptr) requests->SendSession(GetUrlEmpty("session"), GetAppJson());
  _appData.session.reset();
  _gameD.reset();
}

// Milliseconds since start: from 12.5 to 15.0 seconds gives 2500. A negative or NaN difference
// gives 0, and a very long one is capped.
int AnalyticsManager::GetPlaytime(double start) const {
  double ms = (engine::Time::TimeSinceStart() - start) * 1000.0;
  if (!(ms > 0)) return 0;
  if (ms >= INT32_MAX) return INT32_MAX;
  return static_cast<int>(ms);
}

float AnalyticsManager::GetFps() const { return Rate(_fpsNoAdsNb + _fpsAdsNb, _fpsNoAdsTime + _fpsAdsTime); }
float AnalyticsManager::GetFpsNoAds() const { return Rate(_fpsNoAdsNb, _fpsNoAdsTime); }
float AnalyticsManager::GetFpsAds() const { return Rate(_fpsAdsNb, _fpsAdsTime); }

// A game still running is closed with its playtime but no result. The new one is shared between
// _gameD and the session's list, so what OnGameFinished writes later shows up in the report.
void AnalyticsManager::OnGameStarted(int level) {
  if (_gameD) _gameD->playtime = GetPlaytime(_gamePlaytime);
  _gameD = std::make_shared<GameData>();
  _gameD->level = level;
  _gamePlaytime = engine::Time::TimeSinceStart();
  auto& s = GetSession();
  s.games.push_back(_gameD);
  s.nb_start = SaturatingAdd(s.nb_start, 1);
  DebugSession();
}

void AnalyticsManager::OnGameFinished(bool levelComplete, const std::string& data) {
  if (!_gameD) return;
  _gameD->data = data;
  _gameD->playtime = GetPlaytime(_gamePlaytime);
  auto& s = GetSession();
  // nb_start counts games without a result: three started, one won and one lost leaves 1. It
  // cannot drop below zero here, since SessionEnd clears _gameD together with the session that
  // counted it.
  s.nb_start = SaturatingAdd(s.nb_start, -1);
  if (levelComplete) {
    _gameD->status = "WIN";
    s.nb_win = SaturatingAdd(s.nb_win, 1);
  } else {
    _gameD->status = "LOSE";
    s.nb_lose = SaturatingAdd(s.nb_lose, 1);
  }
  _gameD.reset();
  DebugSession();
}

// Amounts under the same key are added up, so 2 and then 3 give one entry of 5. New keys go to the
// end, which keeps the order of first use.
void AnalyticsManager::AddEvent(const std::string& key, int amount) {
  auto& events = GetSession().events;
  for (auto& [k, v] : events)
    if (k == key) {
      v = SaturatingAdd(v, amount);
      DebugSession();
      return;
    }
  events.emplace_back(key, amount);
  DebugSession();
}

// IDs from 0 to 63 become ordinary events, 7 being "custom_event_7"; others are logged as an error
// and not recorded.
void AnalyticsManager::AddCustomEvent(int key, int amount) {
  if (key >= 0 && key <= 63) {
    AddEvent("custom_event_" + std::to_string(key), amount);
    return;
  }
  engine::Log::Error(
      "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it between 0 and 63 "
      "included");
}

std::string AnalyticsManager::GetMMP() const {
  auto* root = Root();
  return root && root->zpConfig.MmpTenjin ? "TENJIN" : "";
}

std::string AnalyticsManager::GetUrlEmpty(const std::string& path) const {
  return RequestManager::GetUrlEmpty("analytics/" + path);
}

std::string AnalyticsManager::CreateGUIDV4() { return engine::platform::NewUuidV4(); }

// Compact output. The replace handler swaps invalid UTF-8 for a replacement character, where the
// library's default would throw and the report would be lost.
std::string AnalyticsManager::GetAppJson() const {
  return ToJson(_appData).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AnalyticsManager::GetSessionJson() const {
  if (!_appData.session) return "null";
  return ToJson(*_appData.session).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsManager::DebugSession() const {
  if (SHOW_DEBUG) engine::Log::Info("DebugSession " + GetSessionJson());
}

}  // namespace Stellkit
