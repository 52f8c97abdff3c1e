#pragma once
// Stand-in for the ad-mediation SDK: initialisation, one interstitial and one rewarded ad per
// ad-unit id, a banner, the consent flow and the debugger. Callbacks are events raised on the
// main thread (an implementation that answers from elsewhere posts through the dispatcher).
#include "engine/events/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Stellkit {

struct AdInfo {
  double revenue = 0.0;  // US dollars
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string adUnitId;
  std::string creativeId;
  std::string adFormat;
};

enum class ConsentGeography { Unknown, Gdpr, Other };

struct MediationConfiguration {
  std::string countryCode;
  ConsentGeography consentFlowUserGeography = ConsentGeography::Unknown;
};

enum class AdKind { Interstitial, Rewarded, Banner };
// The banner's height along the bottom edge at the 1080 x 1920 reference: a phone's standard
// 50 dp banner.
inline constexpr float kBannerHeight = 140.0f;
// How the ad on screen ends (the scenario runner's ad outcomes).
enum class AdEnding { Reward, Close, Fail };

class AdMediationSdk;

// Per-kind callbacks, raised by the SDK. The first argument is the ad-unit id.
struct AdEvents {
  engine::Event<AdMediationSdk, const std::string&, const AdInfo&> loaded;
  engine::Event<AdMediationSdk, const std::string&> loadFailed;
  engine::Event<AdMediationSdk, const std::string&, const AdInfo&> displayFailed;
  engine::Event<AdMediationSdk, const std::string&, const AdInfo&> displayed;
  engine::Event<AdMediationSdk, const std::string&, const AdInfo&> hidden;
  engine::Event<AdMediationSdk, const std::string&, const AdInfo&> clicked;
  engine::Event<AdMediationSdk, const std::string&, const AdInfo&> revenuePaid;
  engine::Event<AdMediationSdk, const std::string&, const AdInfo&> rewardReceived;  // rewarded only
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  AdEvents& Events(AdKind kind) { return _events[static_cast<int>(kind)]; }
  engine::Event<AdMediationSdk, const MediationConfiguration&>& OnSdkInitialized() { return _initialized; }

  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetVerboseLogging(bool on) = 0;
  virtual void SetExtraParameter(const std::string& name, const std::string& value) = 0;
  // Raises OnSdkInitialized when done.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
  virtual void Show(AdKind kind, const std::string& adUnitId) = 0;

  virtual void CreateBanner(const std::string& adUnitId) = 0;  // bottom centre
  virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  // For an existing user; completes with an error text or none.
  virtual void ShowConsentFlow(std::function<void(std::optional<std::string>)> onComplete) = 0;
  virtual void ShowMediationDebugger() = 0;

  // Ends the interstitial or rewarded ad now on screen; false when none is.
  virtual bool EndAdOnScreen(AdEnding ending) = 0;

 protected:
  // Implementations answer through their base's events.
  template <class Ev, class... A>
  static void Raise(const Ev& event, A&&... args) {
    event.Raise(std::forward<A>(args)...);
  }

  AdEvents _events[3];
  engine::Event<AdMediationSdk, const MediationConfiguration&> _initialized;
};

// Records every call; tests complete the initialisation, load, display, hide and pay by hand, or
// let it fill at once: initialised and every ad loaded as soon as asked, and an ad shown displays
// at once and stays on screen until EndAdOnScreen.
class RecordingAdMediation : public AdMediationSdk {
 public:
  bool fillAtOnce = false;
  // What an initialisation filled at once reports.
  MediationConfiguration fillConfiguration{"US", ConsentGeography::Other};

  void SetUserId(const std::string& id) override { userId = id; }
  void SetVerboseLogging(bool on) override { verbose = on; }
  void SetExtraParameter(const std::string& name, const std::string& value) override {
    extraParameters.emplace_back(name, value);
  }
  void Initialize() override;
  bool IsInitialized() const override { return initialized; }
  void Load(AdKind kind, const std::string& adUnitId) override;
  bool IsReady(AdKind kind, const std::string&) const override { return ready[static_cast<int>(kind)]; }
  void Show(AdKind kind, const std::string& adUnitId) override;
  void CreateBanner(const std::string& adUnitId) override { calls.push_back("CreateBanner " + adUnitId); }
  void SetBannerPlacement(const std::string&, const std::string& placement) override {
    calls.push_back("SetBannerPlacement " + placement);
  }
  void ShowBanner(const std::string&) override { bannerShown = true; }
  void HideBanner(const std::string&) override { bannerShown = false; }
  void ShowConsentFlow(std::function<void(std::optional<std::string>)> onComplete) override {
    consentFlows.push_back(std::move(onComplete));
  }
  void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }
  // Display (rewarded: and the reward when asked), then hide; a failure is a display failure.
  bool EndAdOnScreen(AdEnding ending) override;

  // ---- driven by tests
  void CompleteInit(MediationConfiguration configuration = {"US", ConsentGeography::Other});
  // The kind becomes ready and its loaded callback runs.
  void FinishLoad(AdKind kind);
  void Display(AdKind kind);
  void FailDisplay(AdKind kind);
  void Hide(AdKind kind);
  void Reward();
  void Click(AdKind kind);
  void PayRevenue(AdKind kind, double revenue, const std::string& network = "TestNetwork");
  std::string AdUnit(AdKind kind) const { return adUnits[static_cast<int>(kind)]; }

  std::vector<std::string> calls;
  std::string userId;
  bool verbose = false;
  std::vector<std::pair<std::string, std::string>> extraParameters;
  bool initialized = false;
  bool ready[3] = {false, false, false};
  std::string adUnits[3];
  int loads[3] = {0, 0, 0};
  int shows[3] = {0, 0, 0};
  std::optional<AdKind> onScreen;
  // The ad on screen has had its displayed callback.
  bool onScreenDisplayed = false;
  bool bannerShown = false;
  std::vector<std::function<void(std::optional<std::string>)>> consentFlows;

 private:
  AdInfo Info(AdKind kind) const;
};

}  // namespace Stellkit
