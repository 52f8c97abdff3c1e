/*
 * Gathers counts, ad records and timings into the SessionData owned by _appData.session, and
 * offers them as JSON. The ad methods write through AddEvent and GetSession, while the engine
 * callbacks for wake, first frame, frame, pause and quit drive the manager through its life.
 * HasSession tells whether a record currently exists.
 */
#pragma once
// One statistics record per session of use (start or resume to pause or quit), POSTed to the
// games server when the session ends.
#include "engine/clock/Clock.h"
#include "publisher-sdk/Analytics/SessionRecords.h"
#include "publisher-sdk/Core/BaseManager.h"

#include <memory>
#include <string>

namespace Stellkit {

class AnalyticsManager : public BaseManager {
 public:
  using AdData = Stellkit::AdData;
  using GameData = Stellkit::GameData;
  using SessionData = Stellkit::SessionData;
  using AppData = Stellkit::AppData;
  using TenjinData = Stellkit::TenjinData;

  static inline bool SHOW_DEBUG = false;
  static constexpr int TIME_LOAD_NB = 10;

  AnalyticsManager() = default;
  // Copies only the base part: the session, game pointer, counters and times start from their
  // defaults. AppData holds a unique_ptr, so a memberwise copy would not compile.
  AnalyticsManager(const AnalyticsManager& other) : BaseManager(other) {}

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, const std::string& data);
  void AddCustomEvent(int key, int amount);

  // Ad displays and clicks are counted as named events with an amount of 1, whereas the ad data
  // methods below keep a full record per ad.
  void InterstitialShow() { AddEvent("interstitial_show", 1); }
  void InterstitialClick() { AddEvent("interstitial_click", 1); }
  void RewardedShow() { AddEvent("rewarded_show", 1); }
  void RewardedClick() { AddEvent("rewarded_click", 1); }
  void BannerShow() { AddEvent("banner_show", 1); }
  void BannerClick() { AddEvent("banner_click", 1); }
  void InappAdShow() { AddEvent("inapp_show", 1); }
  void InappAdClick() { AddEvent("inapp_click", 1); }
  // Appends a copy and counts nothing; the matching show event is a separate call.
  void AddInterstitialAdData(const AdData& d) { GetSession().ads_interstitial.push_back(d); }
  void AddRewardedAdData(const AdData& d) { GetSession().ads_rewarded.push_back(d); }
  void AddBannerAdData(const AdData& d) { GetSession().ads_banner.push_back(d); }
  void AddInappAdAdData(const AdData& d) { GetSession().ads_inapp.push_back(d); }
  void AddEvent(const std::string& key, int amount);

  SessionData& GetSession();
  bool HasSession() const { return _appData.session != nullptr; }
  void SessionStart();
  void SessionEnd();
  std::string GetAppJson() const;
  std::string GetSessionJson() const;
  int GetPlaytime(double start) const;
  float GetFps() const;
  float GetFpsNoAds() const;
  float GetFpsAds() const;
  std::string GetMMP() const;
  std::string GetUrlEmpty(const std::string& path) const;
  static std::string CreateGUIDV4();
  const AppData& appData() const { return _appData; }

 protected:
  void OnWake() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPauseChanged(bool paused) override;
  // The base version is what sets isQuitting. While that flag is false, OnDestroyHandler also runs
  // OnDestroyNotQuitting, so an override has to keep the flag set at quit.
  void OnApplicationQuit() override;

 private:
  void FillAppData();
  void DebugSession() const;

  bool _onStart = false;
  AppData _appData;
  // SessionData::games holds the same pointer type, so a game can sit in that list while it is
  // still being updated through this one.
  std::shared_ptr<GameData> _gameD;
  double _gamePlaytime = 0.0, _sessionPlaytime = 0.0;
  float _timeLoad = 0.0f;
  int _timeNb = 0;
  float _fpsNoAdsTime = 0.0f, _fpsAdsTime = 0.0f;
  int _fpsNoAdsNb = 0, _fpsAdsNb = 0;
  engine::UtcTime pauseTime{};
};

}  // namespace Stellkit
