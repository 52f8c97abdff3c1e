/*
 * Runs the ad-mediation SDK and answers the game's requests for ads. OnWake starts it when an ad
 * key is configured, and its initialized event then sets up the formats, whose handlers drive what
 * follows. A full-screen request raises a requested flag, passes through the displayed, hidden or
 * failed handlers and ends in AnswerInterstitial or AnswerRewarded, which clear the state and run
 * the caller's callback. OnFrame moves the cooldown, the delayed show and the watchdogs that end a
 * request when the SDK stays silent. Revenue events go to the analytics manager and, summed while
 * small, to the app analytics.
 */
#include "publisher-sdk/Ads/AdsManager.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/time/Time.h"
#include "publisher-sdk/Analytics/AnalyticsManager.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/Mmp/MmpManager.h"
#include "publisher-sdk/Platform/SdkPlatform.h"
#include "publisher-sdk/ZPManager.h"

#include <exception>

namespace Stellkit {
namespace {

constexpr const char* kAdsPrefix = "[Stellkit - Ads] ";

// Logs whatever a caller's callback throws, after the given text. The callbacks run inside SDK
// event handlers and OnFrame, and an exception would otherwise unwind through them.
template <class Fn>
void RunGuarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kAdsPrefix) + what + e.what());
  } catch (...) {
    engine::Log::Error(std::string(kAdsPrefix) + what + "unknown exception");
  }
}

}  // namespace

// An explicit override wins in both directions; NoOverride leaves the switch and yields the
// configured value.
bool AdsManager::Effective(BooleanOverride o, bool configured) {
  switch (o) {
    case BooleanOverride::True: return true;
    case BooleanOverride::False: return false;
    case BooleanOverride::NoOverride: break;
  }
  return configured;
}

// An empty key, configured so or returned because there is no root, means the format is not set
// up: its Initialize method returns early. The other two keys work alike.
std::string AdsManager::GetInterstitialKey() const {
  auto* root = Root();
  return root ? root->zpConfig.AndroidInterstitial : "";
}
std::string AdsManager::GetRewardedKey() const {
  auto* root = Root();
  return root ? root->zpConfig.AndroidRewarded : "";
}
std::string AdsManager::GetBannerKey() const {
  auto* root = Root();
  return root ? root->zpConfig.AndroidBanner : "";
}

void AdsManager::OnWake() {
  auto* root = Root();
  // Comes before the key check, so registration also happens when no key is configured and the
  // rest of the set-up is skipped.
  if (root) root->RegisterManager(*this);
  if (iBanner) iBanner->Object().SetActive(false);
  if (iInterstitial) iInterstitial->Object().SetActive(false);
  // One key is enough to go on. With none, _max stays null, which is why the load and ready checks
  // test it.
  if (GetInterstitialKey().empty() && GetRewardedKey().empty() && GetBannerKey().empty()) {
    ZPConfig::LogWarning("[Ads] not init");
    return;
  }
  InitMax();
}

void AdsManager::InitMax() {
  auto* root = Root();
  _max = Platform().mediation;
  // Subscribed before Initialize below, so the event is not missed if the SDK answers at once.
  _subscriptions.push_back(Tie(
      _max->OnSdkInitialized().Subscribe([this](const MediationConfiguration& c) { OnSdkInitializedEvent(c); })));
  _max->SetUserId(ZPConfig::deviceKey());
  bool verbose = root && root->zpConfig.HasLog(ZPConfig::ApplovinMax);
  _max->SetVerboseLogging(verbose);
  // The parameter is the inverse of the flag: verbose logging sends "false" here.
  _max->SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
  _max->Initialize();
}

void AdsManager::OnSdkInitializedEvent(const MediationConfiguration& configuration) {
  if (_sdkConfiguration) return;  // told twice: set up once
  _sdkConfiguration = configuration;
  auto* root = Root();
  if (auto* mmp = root ? root->mmpManager() : nullptr) mmp->Init();
  InitAds();
}

void AdsManager::InitAds() {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  // Restored before the revenue handlers are subscribed; otherwise the first small payment would
  // start from an empty map and its save would lose the stored sums.
  _tooSmallRevenuesAV = data ? data->GetAshvaleRevenue() : std::map<std::string, double>{};
  if (root && root->zpConfig.UseBanners) InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void AdsManager::InitializeInterstitialAds() {
  if (GetInterstitialKey().empty()) return;
  // Set before the LoadInterstitial call at the end, which does nothing while the flag is false.
  _isEnableInterstitial = true;
  // The cooldown starts here, so the first ad also waits a full interval unless the request is
  // forced.
  _delayInterstitial = GetInterstitialDelay();
  auto& ev = _max->Events(AdKind::Interstitial);
  // Looked up when an event arrives rather than captured as a pointer, so a manager that is absent
  // now but present later is still used.
  auto analytics = [this] {
    auto* root = Root();
    return root ? root->analyticsManager() : nullptr;
  };
  _subscriptions.push_back(Tie(ev.loaded.Subscribe([](const std::string&, const AdInfo&) {})));
  // A failed load is tried again 2 seconds later, and a failure of that attempt schedules the next
  // one.
  _subscriptions.push_back(Tie(ev.loadFailed.Subscribe([this](const std::string&) { CallAfter(2.0f, [this] { LoadInterstitial(); }); })));
  _subscriptions.push_back(Tie(ev.displayFailed.Subscribe([this](const std::string&, const AdInfo&) { OnInterstitialDisplayFailed(); })));
  _subscriptions.push_back(Tie(ev.hidden.Subscribe([this](const std::string&, const AdInfo&) { OnInterstitialHidden(); })));
  _subscriptions.push_back(Tie(ev.displayed.Subscribe([this](const std::string&, const AdInfo&) { OnInterstitialDisplayed(); })));
  _subscriptions.push_back(Tie(ev.clicked.Subscribe([analytics](const std::string&, const AdInfo&) {
    if (auto* a = analytics()) a->InterstitialClick();
  })));
  // Two handlers see the same payment: this one reports it whatever its size, the next one holds
  // small amounts back until they add up.
  _subscriptions.push_back(Tie(ev.revenuePaid.Subscribe([this, analytics](const std::string& id, const AdInfo& info) {
    if (auto* a = analytics()) a->AddInterstitialAdData(OnAdRevenuePaidEvent(id, info));
  })));
  _subscriptions.push_back(Tie(ev.revenuePaid.Subscribe(
      [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaidEventFirebase(id, info); })));
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  if (GetRewardedKey().empty()) return;
  _isEnableRewarded = true;
  auto& ev = _max->Events(AdKind::Rewarded);
  auto analytics = [this] {
    auto* root = Root();
    return root ? root->analyticsManager() : nullptr;
  };
  _subscriptions.push_back(Tie(ev.loaded.Subscribe([](const std::string&, const AdInfo&) {})));
  // The reward is just noted here. The caller hears of it when the ad is hidden, so an ad closed
  // without this event answers false.
  _subscriptions.push_back(Tie(ev.rewardReceived.Subscribe([this](const std::string&, const AdInfo&) { _finishRewarded = true; })));
  _subscriptions.push_back(Tie(ev.hidden.Subscribe([this](const std::string&, const AdInfo&) { OnRewardedHidden(); })));
  _subscriptions.push_back(Tie(ev.loadFailed.Subscribe([this](const std::string&) { CallAfter(2.0f, [this] { LoadRewardedAd(); }); })));
  _subscriptions.push_back(Tie(ev.displayFailed.Subscribe([this](const std::string&, const AdInfo&) { OnRewardedDisplayFailed(); })));
  _subscriptions.push_back(Tie(ev.displayed.Subscribe([this](const std::string&, const AdInfo&) { OnRewardedDisplayed(); })));
  _subscriptions.push_back(Tie(ev.clicked.Subscribe([analytics](const std::string&, const AdInfo&) {
    if (auto* a = analytics()) a->RewardedClick();
  })));
  _subscriptions.push_back(Tie(ev.revenuePaid.Subscribe([this, analytics](const std::string& id, const AdInfo& info) {
    if (auto* a = analytics()) a->AddRewardedAdData(OnAdRevenuePaidEvent(id, info));
  })));
  _subscriptions.push_back(Tie(ev.revenuePaid.Subscribe(
      [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaidEventFirebase(id, info); })));
  LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
  auto* root = Root();
  SetBannerTransparency();
  if (iBanner) iBanner->SetColor(root && root->zpConfig.TransparentBannerBackground ? glm::vec4(0.0f) : glm::vec4(1.0f));
  if (GetBannerKey().empty()) return;
  // HideBanner returns early while this flag is false, so it has to be set before the call further
  // down.
  _isEnableBanner = true;
  _max->CreateBanner(GetBannerKey());
  _max->SetBannerPlacement(GetBannerKey(), "MY_BANNER_PLACEMENT");
  auto& ev = _max->Events(AdKind::Banner);
  auto analytics = [this] {
    auto* r = Root();
    return r ? r->analyticsManager() : nullptr;
  };
  _subscriptions.push_back(Tie(ev.clicked.Subscribe([analytics](const std::string&, const AdInfo&) {
    if (auto* a = analytics()) a->BannerClick();
  })));
  // The banner has no displayed handler here: its loaded event is what counts as a show.
  _subscriptions.push_back(Tie(ev.loaded.Subscribe([analytics](const std::string&, const AdInfo&) {
    if (auto* a = analytics()) a->BannerShow();
  })));
  _subscriptions.push_back(Tie(ev.revenuePaid.Subscribe([this, analytics](const std::string& id, const AdInfo& info) {
    if (auto* a = analytics()) a->AddBannerAdData(OnAdRevenuePaidEvent(id, info));
  })));
  if (root && root->zpConfig.UseBanners) HideBanner(false);
  _subscriptions.push_back(Tie(ev.revenuePaid.Subscribe(
      [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaidEventFirebase(id, info); })));
}

void AdsManager::SetBannerTransparency() {
  auto* root = Root();
  bool transparent = Effective(_bannerTransparencyOverride, root && root->zpConfig.TransparentBannerBackground);
  if (iBanner) iBanner->SetColor(transparent ? glm::vec4(0.0f) : glm::vec4(1.0f));
}

void AdsManager::setBannerTransparencyOverride(BooleanOverride value) {
  _bannerTransparencyOverride = value;
  SetBannerTransparency();
}

// The strip image follows the banner, so the two appear and vanish together.
void AdsManager::HideBanner(bool hide) {
  if (!_isEnableBanner) {
    ZPConfig::LogWarning("[Ads] not init");
    return;
  }
  if (hide) _max->HideBanner(GetBannerKey());
  else _max->ShowBanner(GetBannerKey());
  if (iBanner) iBanner->Object().SetActive(!hide);
}

void AdsManager::LoadInterstitial() {
  if (_max && _isEnableInterstitial) _max->Load(AdKind::Interstitial, GetInterstitialKey());
}

void AdsManager::LoadRewardedAd() {
  if (_max && _isEnableRewarded) _max->Load(AdKind::Rewarded, GetRewardedKey());
}

// An override of zero or more wins, so 0 turns the cooldown off, while the default of -1 leaves
// the configured interval, or 20 seconds without a root.
float AdsManager::GetInterstitialDelay() const {
  if (delayInterstitialOverride >= 0.0f) return delayInterstitialOverride;
  auto* root = Root();
  return root ? root->zpConfig.InterstitialInterval : 20.0f;
}

// ignoreDelay skips the cooldown alone; the format must still be enabled and an ad loaded.
bool AdsManager::IsInterstitialAdReady(bool ignoreDelay) const {
  return _isEnableInterstitial && (_delayInterstitial <= 0.0f || ignoreDelay) && _max &&
         _max->IsReady(AdKind::Interstitial, GetInterstitialKey());
}

bool AdsManager::IsRewardedAdReady() const {
  return _isEnableRewarded && _max && _max->IsReady(AdKind::Rewarded, GetRewardedKey());
}

void AdsManager::OnFrame() {
  const float real = engine::Time::UnscaledDeltaTime();
  // Uses real time, so the cooldown goes on while the game is paused or slowed.
  if (_delayInterstitial > 0.0f) _delayInterstitial -= real;
  if (_showCountdown >= 0.0f) {
    // A frozen game must not hold the overlay forever.
    float step = engine::Time::TimeScale() > 0.0f ? engine::Time::DeltaTime() : real;
    _showCountdown -= step;
    if (_showCountdown <= 0.0f) {
      // Cleared before the show, so the next frame does not start it again.
      _showCountdown = -1.0f;
      _ShowInterstitial();
    }
  }
  if (_interstitialWait >= 0.0f) {
    // The counter goes back to zero when the ad displays, so it serves both limits: 10 seconds to
    // appear, then 600 to close. Answering the request sets it to -1, which stops the watchdog.
    _interstitialWait += real;
    if (!_interstitialVisible && _interstitialWait > kDisplayTimeout) OnInterstitialDisplayFailed();
    else if (_interstitialVisible && _interstitialWait > kHiddenTimeout) OnInterstitialHidden();
  }
  if (_rewardedWait >= 0.0f) {
    _rewardedWait += real;
    if (!_rewardedVisible && _rewardedWait > kDisplayTimeout) OnRewardedDisplayFailed();
    else if (_rewardedVisible && _rewardedWait > kHiddenTimeout) OnRewardedHidden();
  }
}

void AdsManager::SetOverlay(bool active) {
  if (iInterstitial) iInterstitial->Object().SetActive(active);
}

// Returns true when the request is accepted and false when the callback has already been run. A
// positive delay shows the overlay and counts down: 1.5 goes into _showCountdown and OnFrame shows
// the ad once it runs out. Zero shows the ad at once with the overlay on, and a negative delay
// does so with the overlay off.
bool AdsManager::ShowInterstitial(std::function<void()> action, float delay, bool force) {
  if (_interstitialRequested) {
    // One is already on its way: this one is answered now, the pending one keeps its callback.
    if (action) RunGuarded("Error during interstitial end callback: ", action);
    return false;
  }
  // The gate starts closed, so the first request is turned down and opens it for later ones. force
  // lifts the cooldown but not the gate.
  if (!_canDisplayInterstitial || !IsInterstitialAdReady(force)) {
    _canDisplayInterstitial = true;
    if (action) RunGuarded("Error during interstitial end callback: ", action);
    return false;
  }
  SetOverlay(delay >= 0.0f);
  _aInterstitial = std::move(action);
  _interstitialRequested = true;
  if (delay <= 0.0f) _ShowInterstitial();
  else _showCountdown = delay;
  return true;
}

void AdsManager::_ShowInterstitial() {
  if (!_interstitialRequested) return;
  // The ad may have expired while the overlay counted down.
  if (!_max || !_max->IsReady(AdKind::Interstitial, GetInterstitialKey())) {
    SetOverlay(false);
    LoadInterstitial();
    AnswerInterstitial();
    return;
  }
  // Set before Show: should the SDK report a failure from inside that call, the reset to -1 must
  // come last or the watchdog would run with no request.
  _interstitialWait = 0.0f;
  _max->Show(AdKind::Interstitial, GetInterstitialKey());
}

void AdsManager::OnInterstitialDisplayed() {
  // Drops a repeated event, and one that arrives after the watchdog has answered the request, so
  // an ad is counted once and the game is not paused late.
  if (!_interstitialRequested || _interstitialVisible) return;
  _interstitialVisible = true;
  _interstitialWait = 0.0f;
  TimeScaleOff();
  auto* root = Root();
  if (auto* a = root ? root->analyticsManager() : nullptr) a->InterstitialShow();
  if (auto* d = root ? root->dataManager() : nullptr) d->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialHidden() {
  if (!_interstitialRequested) return;  // a repeated hidden callback
  // Cleared before TimeScaleOn, which refuses to resume the game while an ad is marked visible.
  _interstitialVisible = false;
  TimeScaleOn();
  LoadInterstitial();
  SetOverlay(false);
  AnswerInterstitial();
  // The cooldown counts from the closing of the ad, not from its display; a failed display does
  // not restart it.
  _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::OnInterstitialDisplayFailed() {
  // Reloads even when no request is pending; the check below then stops, since there is nobody to
  // answer.
  LoadInterstitial();
  if (!_interstitialRequested) return;
  _interstitialVisible = false;
  TimeScaleOn();
  SetOverlay(false);
  AnswerInterstitial();
}

void AdsManager::AnswerInterstitial() {
  // Taken and cleared before it runs: whatever it does, it runs once.
  auto action = std::move(_aInterstitial);
  _aInterstitial = nullptr;
  // Lowered before the callback runs, so a new request made from inside it is not turned away as
  // already pending.
  _interstitialRequested = false;
  _interstitialWait = -1.0f;
  _showCountdown = -1.0f;
  if (action) RunGuarded("Error during interstitial end callback: ", action);
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  if (_rewardedRequested) {
    if (action) RunGuarded("Error during rewarded end callback: ", [&] { action(false); });
    return false;
  }
  if (IsRewardedAdReady()) {
    _aRewarded = std::move(action);
    _rewardedRequested = true;
    // Cleared so that a reward noted earlier cannot count for this ad. Like the other state, it is
    // set before Show because events may follow from there.
    _finishRewarded = false;
    _rewardedWait = 0.0f;
    _max->Show(AdKind::Rewarded, GetRewardedKey());
    return true;
  }
  if (action) RunGuarded("Error during rewarded end callback: ", [&] { action(false); });
  return false;
}

void AdsManager::OnRewardedDisplayed() {
  if (!_rewardedRequested || _rewardedVisible) return;
  _rewardedVisible = true;
  _rewardedWait = 0.0f;
  TimeScaleOff();
  auto* root = Root();
  if (auto* a = root ? root->analyticsManager() : nullptr) a->RewardedShow();
  if (auto* d = root ? root->dataManager() : nullptr) d->IncrementRewardedsNb();
}

void AdsManager::OnRewardedHidden() {
  if (!_rewardedRequested) return;
  _rewardedVisible = false;
  TimeScaleOn();
  LoadRewardedAd();
  AnswerRewarded(_finishRewarded);
  auto* root = Root();
  // Closing a rewarded ad can set the interstitial cooldown to half an interval, so 30 seconds
  // gives 15. This replaces whatever was left of it, longer or shorter.
  if (Effective(rewardedResetDelayOverride, root && root->zpConfig.rewardedResetDelay))
    _delayInterstitial = GetInterstitialDelay() * 0.5f;
}

void AdsManager::OnRewardedDisplayFailed() {
  LoadRewardedAd();
  if (!_rewardedRequested) return;
  _rewardedVisible = false;
  TimeScaleOn();
  AnswerRewarded(false);
}

void AdsManager::AnswerRewarded(bool rewarded) {
  auto action = std::move(_aRewarded);
  _aRewarded = nullptr;
  _rewardedRequested = false;
  _rewardedWait = -1.0f;
  _finishRewarded = false;
  if (action) RunGuarded("Error during rewarded end callback: ", [&] { action(rewarded); });
}

void AdsManager::TimeScaleOff() {
  auto* root = Root();
  // The _pausedByAds test protects the saved scale: a second call during the pause would store 0,
  // and the game would stay frozen after the ad.
  if (!root || !root->zpConfig.PauseGameDuringAd || _pausedByAds) return;
  _onDisplayTimeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0.0f);
  _pausedByAds = true;
}

void AdsManager::TimeScaleOn() {
  // Resumes just a pause made by TimeScaleOff, and waits until neither kind of ad is visible.
  if (!_pausedByAds || IsInterstitialOrRewardedVisible()) return;
  engine::Time::SetTimeScale(_onDisplayTimeScale);
  _pausedByAds = false;
}

// Revenue is narrowed to float for this report; the summing below works on the original double.
AdData AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info) const {
  AdData d;
  d.revenue = static_cast<float>(info.revenue);
  if (_sdkConfiguration) d.country_code = _sdkConfiguration->countryCode;
  d.network_name = info.networkName;
  d.network_placement = info.networkPlacement;
  d.placement = info.placement;
  d.ad_unit_id = adUnitId;
  d.creative_id = info.creativeId;
  return d;
}

// Sums payments below kRevenueThreshold per key and logs one event when the sum reaches it. With
// 0.0001 as the threshold, three payments of 0.00004 under one key store 0.00004, then 0.00008,
// then log 0.00012 and drop the entry. A payment that is large enough and has nothing carried over
// is logged directly.
void AdsManager::OnAdRevenuePaidEventFirebase(const std::string& adUnitId, const AdInfo& info) {
  auto* root = Root();
  auto* data = root ? root->dataManager() : nullptr;
  auto save = [&] {
    if (data) data->SetAshvaleRevenue(_tooSmallRevenuesAV);
  };
  const std::string key = info.adFormat + info.networkName + (_sdkConfiguration ? _sdkConfiguration->countryCode : "");
  double value = info.revenue;
  if (auto it = _tooSmallRevenuesAV.find(key); it != _tooSmallRevenuesAV.end()) {
    value += it->second;
    if (value >= kRevenueThreshold) {
      _tooSmallRevenuesAV.erase(it);
    } else {
      it->second = value;
      save();
      return;
    }
  } else if (value < kRevenueThreshold) {
    _tooSmallRevenuesAV[key] = value;
    save();
    return;
  }
  Platform().appAnalytics->LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                      {"ad_source", info.networkName},
                                                      {"ad_unit_name", adUnitId},
                                                      {"ad_format", info.adFormat},
                                                      {"value", value},
                                                      {"currency", std::string("USD")}});
  // Saved after sending too, so a sum erased above is not restored at the next start and reported
  // twice.
  save();
}

void AdsManager::OpenPrivacyPage() {
  if (DATA_PRIVACY_URL.empty()) {
    ZPConfig::LogWarning("[Ads] DATA_PRIVACY_URL is empty: no privacy page");
    return;
  }
  engine::platform::OpenWebPage(DATA_PRIVACY_URL);
}

void AdsManager::DisplayGDPR() {
  // Before the mediation SDK answered nobody knows the geography: the page is the safe answer.
  if (!_max || !_sdkConfiguration || _sdkConfiguration->consentFlowUserGeography != ConsentGeography::Gdpr) {
    OpenPrivacyPage();
    return;
  }
  // The answer may come after this object is gone, so the token is checked before the captured
  // pointer is used. A flow that ends without an error opens no page.
  std::weak_ptr<engine::LifeToken> weak = Token();
  _max->ShowConsentFlow([this, weak](std::optional<std::string> error) {
    if (auto t = weak.lock(); t && t->alive && error) OpenPrivacyPage();
  });
}

}  // namespace Stellkit
