/*
 * Plays ads on a desktop from plain UI objects and reports them through the AdMediationSdk events.
 * Load marks a kind ready, Show uses that up and puts an overlay on screen, and the overlay's
 * Close passes the result through onClose to Closed, which raises the reward and hidden events.
 * Initialize, Load, a refused Show and the banner's load answer through Later, while the displayed
 * and revenue events are raised inside Show itself. Full-screen ads share one overlay reference,
 * so a second Show fails while one is up.
 */
#include "publisher-sdk/Platform/DesktopAdMediation.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

namespace Stellkit {
namespace {

using engine::ui::RectTransform;

const char* FormatName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "INTER";
    case AdKind::Rewarded: return "REWARDED";
    case AdKind::Banner: return "BANNER";
  }
  return "";
}

engine::ui::Text& Label(engine::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, int fontSize,
                        const std::string& text) {
  auto& o = parent.CreateChild(name);
  auto& rect = RectTransform::Ensure(o);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  auto& t = o.AddComponent<engine::ui::Text>();
  t.SetText(text);
  t.SetFontSize(fontSize);
  t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  t.SetColor(glm::vec4(1.0f));
  // The close button's X lies on top of the button; a label that took raycasts would catch the
  // press meant for it.
  t.SetRaycastTarget(false);
  return t;
}

std::shared_ptr<engine::ObjectTemplate> OverlayTemplate() {
  auto root = std::make_unique<engine::SceneObject>("StellkitTestAd");
  RectTransform::Ensure(*root);
  auto& canvas = root->AddComponent<engine::ui::Canvas>();
  canvas.SetSortingOrder(30000);
  root->AddComponent<engine::ui::CanvasScaler>();
  auto& overlay = root->AddComponent<DesktopAdOverlay>();

  // The backdrop catches every touch: nothing under an ad is pressed.
  auto& backdrop = root->CreateChild("Backdrop");
  RectTransform::Ensure(backdrop).SetAnchors({0, 0}, {1, 1});
  backdrop.AddComponent<engine::ui::Image>().SetColor({0.08f, 0.08f, 0.12f, 0.96f});
  Label(*root, "Title", {0.5f, 0.6f}, {900, 160}, 72, "Test ad");
  overlay.countdown = &Label(*root, "Countdown", {0.5f, 0.48f}, {900, 120}, 54, "");

  auto& close = root->CreateChild("CloseButton");
  auto& rect = RectTransform::Ensure(close);
  rect.SetAnchors({1, 1}, {1, 1});
  rect.SetPivot({1, 1});
  rect.SetAnchoredPosition({-40, -40});
  rect.SetSizeDelta({140, 140});
  close.AddComponent<engine::ui::Image>().SetColor({0.85f, 0.2f, 0.2f, 1.0f});
  overlay.closeButton = &close.AddComponent<engine::ui::Button>();
  Label(close, "X", {0.5f, 0.5f}, {140, 140}, 72, "X");
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> BannerTemplate() {
  auto root = std::make_unique<engine::SceneObject>("StellkitTestBanner");
  RectTransform::Ensure(*root);
  auto& canvas = root->AddComponent<engine::ui::Canvas>();
  canvas.SetSortingOrder(29000);
  // Scaled as the game's screens are (the whole reference on screen), so the strip the screens keep
  // free is the strip it takes on a screen of any shape.
  root->AddComponent<engine::ui::CanvasScaler>().SetScreenMatchMode(engine::ui::CanvasScaler::ScreenMatchMode::Expand);
  auto& strip = root->CreateChild("Strip");
  auto& rect = RectTransform::Ensure(strip);
  // Anchored to both bottom corners, so a width delta of 0 means the full width; the pivot makes
  // the strip grow upward from the bottom edge.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, kBannerHeight});
  strip.AddComponent<engine::ui::Image>().SetColor({0.2f, 0.2f, 0.25f, 1.0f});
  Label(strip, "Label", {0.5f, 0.5f}, {900, 110}, 44, "Test banner");
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

void DesktopAdOverlay::OnWake() {
  if (closeButton) _click = closeButton->OnClick().AddListener([this] { Close(); });
  Refresh();
}

void DesktopAdOverlay::OnFrame() {
  if (remaining > 0.0f) remaining -= engine::Time::UnscaledDeltaTime();
  Refresh();
}

void DesktopAdOverlay::Refresh() {
  if (!countdown) return;
  // Rounded up: 4.2 s left reads "5 s" and 0.1 s reads "1 s", so zero is never shown while the
  // reward is still unearned.
  if (!rewarded) countdown->SetText("Close it whenever you like");
  else if (remaining > 0.0f) countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s");
  else countdown->SetText("Reward earned: close the ad");
}

// Moves the callback out before calling it, so a second press finds nothing to run. The callback
// destroys this overlay's object, so it runs from the local copy and no member is touched after
// it.
void DesktopAdOverlay::Close() {
  auto call = std::move(onClose);
  onClose = nullptr;
  if (call) call(rewarded && remaining <= 0.0f);
}

// Posts fn with only a weak reference: if the mediation is gone when the post runs, fn is dropped.
// The object must be owned by a shared_ptr, or no posted answer arrives.
template <class Fn>
void DesktopAdMediation::Later(Fn&& fn) {
  std::weak_ptr<DesktopAdMediation> weak = weak_from_this();
  engine::platform::MainThreadDispatcher::Post([weak, fn = std::forward<Fn>(fn)]() mutable {
    if (auto self = weak.lock()) fn(*self);
  });
}

AdInfo DesktopAdMediation::Info(AdKind kind) const {
  AdInfo info;
  info.revenue = kImpressionRevenue;
  info.networkName = "Desktop";
  info.networkPlacement = "desktop";
  info.placement = "desktop";
  info.adUnitId = _units[static_cast<int>(kind)];
  info.creativeId = "desktop-test-ad";
  info.adFormat = FormatName(kind);
  return info;
}

void DesktopAdMediation::Initialize() {
  Later([](DesktopAdMediation& self) {
    self._isInit = true;
    self.Raise(self._initialized, MediationConfiguration{"US", ConsentGeography::Other});
  });
}

void DesktopAdMediation::Load(AdKind kind, const std::string& adUnitId) {
  _units[static_cast<int>(kind)] = adUnitId;
  Later([kind](DesktopAdMediation& self) {
    // Ready comes first so that a loaded handler can call Show at once. Info reads the unit when
    // the post runs, so if another id was stored meanwhile, the event carries that one.
    self._ready[static_cast<int>(kind)] = true;
    auto info = self.Info(kind);
    self.Raise(self.Events(kind).loaded, info.adUnitId, info);
  });
}

void DesktopAdMediation::Show(AdKind kind, const std::string& adUnitId) {
  _units[static_cast<int>(kind)] = adUnitId;
  // Fails if nothing was loaded, if an ad is already up or if no engine runs. The ready flag is
  // left as it was, so an ad refused because of another overlay can be shown later without a new
  // Load.
  if (!_ready[static_cast<int>(kind)] || _overlay || !engine::Engine::CurrentOrNull()) {
    Later([kind](DesktopAdMediation& self) {
      auto info = self.Info(kind);
      self.Raise(self.Events(kind).displayFailed, info.adUnitId, info);
    });
    return;
  }
  _ready[static_cast<int>(kind)] = false;
  if (!_overlayTemplate) _overlayTemplate = OverlayTemplate();
  auto& object = engine::Instantiate(*_overlayTemplate);
  engine::KeepAcrossScenes(object);
  auto* overlay = object.GetComponent<DesktopAdOverlay>();
  // DesktopAdOverlay's copy constructor carries over just the two widget references, so the reward
  // flag, the time and the callback are set on each new instance.
  overlay->rewarded = kind == AdKind::Rewarded;
  overlay->remaining = DesktopAdOverlay::kRewardSeconds;
  std::weak_ptr<DesktopAdMediation> weak = weak_from_this();
  overlay->onClose = [weak, kind](bool rewarded) {
    if (auto self = weak.lock()) self->Closed(kind, rewarded);
  };
  _overlay = overlay;
  _overlayKind = kind;
  auto info = Info(kind);
  Raise(Events(kind).displayed, info.adUnitId, info);
  Raise(Events(kind).revenuePaid, info.adUnitId, info);
}

// The reference is cleared before any event, so a hidden handler may show the next ad without
// being refused for this one. The reward event comes before the hidden one.
void DesktopAdMediation::Closed(AdKind kind, bool rewarded) {
  if (auto* overlay = _overlay.Get()) engine::Destroy(overlay->Object());
  _overlay = nullptr;
  auto info = Info(kind);
  if (rewarded) Raise(Events(kind).rewardReceived, info.adUnitId, info);
  Raise(Events(kind).hidden, info.adUnitId, info);
}

// Returns false if no ad is up. Reward on an interstitial still pays nothing, since Close also
// needs the rewarded flag. An ending other than Fail or Reward closes a rewarded ad unrewarded
// with 3 s left, but with the reward once the countdown has run out.
bool DesktopAdMediation::EndAdOnScreen(AdEnding ending) {
  auto* overlay = _overlay.Get();
  if (!overlay) return false;
  if (ending == AdEnding::Fail) {
    AdKind kind = _overlayKind;
    // Dropped so that a failed ad cannot also report itself as hidden or rewarded.
    overlay->onClose = nullptr;
    engine::Destroy(overlay->Object());
    _overlay = nullptr;
    auto info = Info(kind);
    Raise(Events(kind).displayFailed, info.adUnitId, info);
    return true;
  }
  if (ending == AdEnding::Reward) overlay->remaining = 0.0f;
  overlay->Close();
  return true;
}

void DesktopAdMediation::ShowBanner(const std::string& adUnitId) {
  _bannerUnit = adUnitId;
  if (!engine::Engine::CurrentOrNull()) return;
  if (!_banner) {
    if (!_bannerTemplate) _bannerTemplate = BannerTemplate();
    auto& object = engine::Instantiate(*_bannerTemplate);
    engine::KeepAcrossScenes(object);
    _banner = &object;
    // Posted only when the banner object is made; showing a hidden banner again raises nothing.
    // Info gives the unit last passed to Load or Show, so the banner's own id replaces it.
    Later([](DesktopAdMediation& self) {
      auto info = self.Info(AdKind::Banner);
      info.adUnitId = self._bannerUnit;
      self.Raise(self.Events(AdKind::Banner).loaded, info.adUnitId, info);
    });
  }
  _banner->SetActive(true);
}

void DesktopAdMediation::HideBanner(const std::string&) {
  if (auto* banner = _banner.Get()) banner->SetActive(false);
}

bool DesktopAdMediation::BannerVisible() const {
  auto* banner = _banner.Get();
  return banner && banner->ActiveSelf();
}

void DesktopAdMediation::ShowConsentFlow(std::function<void(std::optional<std::string>)> onComplete) {
  if (!onComplete) return;
  Later([onComplete = std::move(onComplete)](DesktopAdMediation&) { onComplete(std::string("no consent screen on a desktop")); });
}

void DesktopAdMediation::ShowMediationDebugger() { engine::Log::Info("[ads stand-in] no mediation debugger on a desktop"); }

}  // namespace Stellkit
