#pragma once
// The ad-mediation stand-in a player meets in the window (and that works headless): ads load at
// once; an ad is a full-screen overlay canvas ("StellkitTestAd") with a countdown and a close
// button, and a rewarded one grants its reward after 5 s of real time; the banner is a strip at
// the bottom ("StellkitTestBanner"). Every answer comes through the main-thread dispatcher, as a
// device's would.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher-sdk/Platform/AdMediation.h"

#include <functional>
#include <memory>

namespace Stellkit {

// The overlay's own behaviour: counts down in real time (the game is paused under it).
class DesktopAdOverlay : public engine::Component {
 public:
  static constexpr float kRewardSeconds = 5.0f;

  DesktopAdOverlay() = default;
  DesktopAdOverlay(const DesktopAdOverlay& o)
      : engine::Component(o), countdown(o.countdown), closeButton(o.closeButton) {}

  engine::Ref<engine::ui::Text> countdown;
  engine::Ref<engine::ui::Button> closeButton;
  bool rewarded = false;
  float remaining = kRewardSeconds;
  // Told once, with whether the reward was earned.
  std::function<void(bool)> onClose;
  void Close();

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  void Refresh();
  engine::Subscription _click;
};

class DesktopAdMediation : public AdMediationSdk, public std::enable_shared_from_this<DesktopAdMediation> {
 public:
  void SetUserId(const std::string&) override {}
  void SetVerboseLogging(bool) override {}
  void SetExtraParameter(const std::string&, const std::string&) override {}
  void Initialize() override;
  bool IsInitialized() const override { return _isInit; }
  void Load(AdKind kind, const std::string& adUnitId) override;
  bool IsReady(AdKind kind, const std::string&) const override { return _ready[static_cast<int>(kind)]; }
  void Show(AdKind kind, const std::string& adUnitId) override;
  void CreateBanner(const std::string& adUnitId) override { _bannerUnit = adUnitId; }
  void SetBannerPlacement(const std::string&, const std::string&) override {}
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  // No consent screen on a desktop: it completes with an error, so the privacy page opens.
  void ShowConsentFlow(std::function<void(std::optional<std::string>)> onComplete) override;
  void ShowMediationDebugger() override;
  bool EndAdOnScreen(AdEnding ending) override;

  // The overlay now on screen, if any.
  DesktopAdOverlay* Overlay() const { return _overlay.Get(); }
  bool BannerVisible() const;

  // The ad units of the desktop's default configuration; any other id works the same.
  static constexpr const char* kTestInterstitialUnit = "desktop-test-interstitial";
  static constexpr const char* kTestRewardedUnit = "desktop-test-rewarded";
  static constexpr const char* kTestBannerUnit = "desktop-test-banner";

  // The stand-in's revenue per impression: under the reporting threshold, so carry-over happens.
  static constexpr double kImpressionRevenue = 0.00005;

 private:
  AdInfo Info(AdKind kind) const;
  void Closed(AdKind kind, bool rewarded);
  template <class Fn>
  void Later(Fn&& fn);

  bool _isInit = false;
  bool _ready[3] = {false, false, false};
  std::string _units[3];
  std::string _bannerUnit;
  engine::Ref<DesktopAdOverlay> _overlay;
  AdKind _overlayKind = AdKind::Interstitial;
  engine::Ref<engine::SceneObject> _banner;
  std::shared_ptr<engine::ObjectTemplate> _overlayTemplate, _bannerTemplate;
};

}  // namespace Stellkit
