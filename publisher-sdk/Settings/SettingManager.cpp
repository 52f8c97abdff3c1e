/*
 * Sets up the settings panel in two steps and reacts to its buttons. OnWake adjusts the canvas
 * scaling, registers with the root and writes the version label; OnFirstFrame builds the language
 * list, ties the remaining buttons and starts the debug window. The root, its managers and the
 * editor references may each be absent, and the work that needs them is then skipped.
 */
#include "publisher-sdk/Settings/SettingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Core/ZPConfig.h"
#include "publisher-sdk/I18n/I18nManager.h"
#include "publisher-sdk/ZPManager.h"

#include <algorithm>

namespace Stellkit {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void SettingManager::OnWake() {
  // Only a width above the height picks 0.69, so a square screen is treated like a portrait one.
  if (auto* panel = content.Get())
    if (auto* scaler = panel->GetComponentInParent<engine::ui::CanvasScaler>())
      scaler->SetMatchWidthOrHeight(engine::Screen::Width() > engine::Screen::Height() ? 0.69f : 0.0f);
  auto* root = Root();
  if (root) root->RegisterManager(*this);
  // Hidden until InitLangs finds that there is a choice to offer.
  if (auto* lang = bLang.Get()) lang->Object().SetActive(false);
  if (auto* version = tVersion.Get()) {
    std::string text = "v" + engine::platform::CurrentDeviceInfo().appVersion + "  sdk" + ZPConfig::VERSION;
    auto* ab = root ? root->abTestingManager() : nullptr;
    std::string sample = ab ? ab->GetPlayerSample() : std::string();
    // A player without a sample gets no brackets after the version.
    if (!sample.empty()) text += " (" + sample + ")";
    version->SetText(text);
  }
  if (auto* version = bVersion.Get()) _subscriptions.push_back(Tie(version->OnClick().AddListener([this] { OnVersionTapped(); })));
}

void SettingManager::OnVersionTapped() {
  double now = engine::Time::UnscaledTime();
  // Unscaled time keeps the tap test independent of the time scale. Taps at 10.0 and 10.2 seconds
  // are quick, those at 10.0 and 10.5 are not. Each tap also starts the next pair.
  bool quick = now - _versionLastClick < kDoubleTapSeconds;
  _versionLastClick = now;
  // The window holds the testers' tools: release builds never open it.
  auto* root = Root();
  if (quick && root && root->IsTestBuild())
    if (auto* window = debugWindow.Get()) window->Object().SetActive(true);
}

void SettingManager::OnFirstFrame() {
  // This comes first because it decides whether the language button is active, which the next line
  // reads to show or hide the row.
  InitLangs();
  if (auto* row = panelBts.Get()) row->SetActive(bLang && bLang->Object().ActiveSelf());
  auto hide = [this] { SetShown(content, false); };
  if (auto* close = bClose.Get()) _subscriptions.push_back(Tie(close->OnClick().AddListener(hide)));
  if (auto* backdrop = bCloseBlackBG.Get()) _subscriptions.push_back(Tie(backdrop->OnClick().AddListener(hide)));
  if (auto* privacy = bDataPrivacy.Get())
    _subscriptions.push_back(Tie(privacy->OnClick().AddListener([this] {
      auto* root = Root();
      if (auto* ads = root ? root->adsManager() : nullptr) ads->DisplayGDPR();
    })));
  if (auto* window = debugWindow.Get()) window->Init();
}

void SettingManager::ShowCurrentFlag() {
  auto* root = Root();
  auto* i18n = root ? root->i18nManager() : nullptr;
  auto* lang = bLang.Get();
  auto* image = lang ? lang->Object().GetComponent<engine::ui::Image>() : nullptr;
  if (i18n && image) image->SetSprite(i18n->GetCurrentSprite());
}

void SettingManager::InitLangs() {
  auto* root = Root();
  auto* i18n = root ? root->i18nManager() : nullptr;
  auto* resources = i18n ? i18n->i18NResourcesManager.Get() : nullptr;
  // With fewer than two languages or no template selector, nothing is built and the language
  // button stays hidden as OnWake left it.
  if (!resources || resources->Languages().size() < 2 || langSelectors.empty() || !langSelectors[0]) return;
  if (auto* lang = bLang.Get()) lang->Object().SetActive(true);
  ShowCurrentFlag();
  // A plain pointer to the selector stays good while langSelectors grows below; a reference into
  // the vector might not.
  LangSelector* first = langSelectors[0].Get();
  auto onChoose = [this] {
    ShowCurrentFlag();
    SetShown(langsContent, false);
  };
  const auto& codes = resources->Languages();
  for (const auto& code : codes) {
    LangSelector* selector = first;
    // English uses the template itself and every other code gets a copy, so EN, FR and DE need two
    // copies.
    if (code != "EN") {
      auto* parent = langsContent.Get();
      engine::InstantiateOptions options;
      options.parent = parent ? &parent->GetTransform() : nullptr;
      auto& copy = engine::Instantiate(first->Object(), options);
      copy.SetActive(true);
      selector = copy.GetComponent<LangSelector>();
      langSelectors.emplace_back(selector);
    }
    selector->Init(code, onChoose);
  }
  // Without an English table the template would stay a blank button that does nothing.
  if (std::find(codes.begin(), codes.end(), "EN") == codes.end()) first->Object().SetActive(false);
  if (auto* lang = bLang.Get()) _subscriptions.push_back(Tie(lang->OnClick().AddListener([this] { SetShown(langsContent, true); })));
}

void SettingManager::Show() {
  SetShown(content, true);
  SetShown(langsContent, false);
}

}  // namespace Stellkit
