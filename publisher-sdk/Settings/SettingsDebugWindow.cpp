/*
 * Runs the testers' window: a password step, then a list of debug entries. Reset picks the view
 * from the saved opened flag, and Init ties the buttons and adds two entries of its own. Entries
 * that take a value share one input window: tapping an entry stores its action in
 * _currentInputAction, and the OK button runs it through ValidateInput. The A/B chooser wipes the
 * saved data, stores the chosen sample and quits the application. The static Add methods reach the
 * window through the root, so it must be in place before they are called.
 */
#include "publisher-sdk/Settings/SettingsDebugWindow.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Data/ADataManager.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/Platform/SdkPlatform.h"
#include "publisher-sdk/Settings/SettingManager.h"
#include "publisher-sdk/ZPManager.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Stellkit {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

// For a finite value fmt writes the shortest text that reads back as the same float, so 0.1f shows
// as 0.1 and can go through ParseNumber unchanged.
std::string NumberText(float value) { return fmt::format("{}", value); }

}  // namespace

// Subscriptions and the current input action are not copied: their closures point at the original
// window. A copy needs its own Init.
SettingsDebugWindow::SettingsDebugWindow(const SettingsDebugWindow& o)
    : engine::Component(o), pwdPopup(o.pwdPopup), pwdInput(o.pwdInput), bPwdCancel(o.bPwdCancel), bPwdOk(o.bPwdOk),
      cheatsWindow(o.cheatsWindow), bClose(o.bClose), pfDebugButton(o.pfDebugButton), cheatsContent(o.cheatsContent),
      bMaxDebugger(o.bMaxDebugger), bChooseAB(o.bChooseAB), abInputWindow(o.abInputWindow), abDropdown(o.abDropdown),
      bAbCancel(o.bAbCancel), bAbOk(o.bAbOk), customInputWindow(o.customInputWindow), customInput(o.customInput),
      bInputCancel(o.bInputCancel), bInputOk(o.bInputOk) {}

SettingsDebugWindow* SettingsDebugWindow::Current() {
  auto* root = ZPManager::instance();
  auto* settings = root ? root->settingManager() : nullptr;
  return settings ? settings->debugWindow.Get() : nullptr;
}

// Reads the whole text as one number, apart from blanks and tabs around it, and throws otherwise.
// " +1.5 " gives 1.5.
float SettingsDebugWindow::ParseNumber(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  auto last = text.find_last_not_of(" \t");
  if (first == std::string::npos) throw std::invalid_argument("no number entered");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars does not accept a leading plus sign.
  if (*begin == '+') ++begin;
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "1,5" ends at the comma and is
  // refused. "inf" is read to its end and is caught by isfinite.
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    throw std::invalid_argument("\"" + text + "\" is not a finite number");
  return value;
}

void SettingsDebugWindow::Reset() {
  auto* root = ZPManager::instance();
  auto* data = root ? root->dataManager() : nullptr;
  // Without a data manager the window counts as locked and asks for the password.
  bool unlocked = data && data->GetDebugWindowOpened();
  SetShown(pwdPopup, !unlocked);
  SetShown(cheatsWindow, unlocked);
  SetShown(abInputWindow, false);
  SetShown(customInputWindow, false);
}

bool SettingsDebugWindow::IsPasswordValid() const {
  auto* root = ZPManager::instance();
  auto* input = pwdInput.Get();
  if (!root || !input) return false;
  // An empty access value opens nothing: the window is then closed for good.
  const std::string& access = root->zpConfig.debugWindowAccess;
  return !access.empty() && input->GetText() == access;
}

void SettingsDebugWindow::SetInputColor(const glm::vec4& color) {
  auto* input = pwdInput.Get();
  if (auto* text = input ? input->TextComponent() : nullptr) text->SetColor(color);
}

// Each call adds listeners and entries, so a window needs exactly one; SettingManager makes it in
// OnFirstFrame.
void SettingsDebugWindow::Init() {
  auto add = [this](const engine::Ref<engine::ui::Button>& button, std::function<void()> fn) {
    if (auto* b = button.Get()) _subscriptions.push_back(Tie(b->OnClick().AddListener(std::move(fn))));
  };
  add(bClose, [this] { Object().SetActive(false); });
  add(bPwdCancel, [this] { Object().SetActive(false); });
  // Typing takes back the red left by a refused password.
  if (auto* input = pwdInput.Get())
    _subscriptions.push_back(Tie(input->OnValueChanged().AddListener([this](std::string) { SetInputColor({0, 0, 0, 1}); })));
  add(bPwdOk, [this] {
    if (!IsPasswordValid()) {
      SetInputColor({1, 0, 0, 1});
      return;
    }
    // Saved so that the next Reset goes straight to the cheats.
    if (auto* root = ZPManager::instance())
      if (auto* data = root->dataManager()) data->SetDebugWindowOpened(true);
    SetShown(pwdPopup, false);
    SetShown(cheatsWindow, true);
  });
  add(bMaxDebugger, [] {
    // The platform is looked up at the tap, so a set installed after Init is the one used.
    if (auto& mediation = Platform().mediation) mediation->ShowMediationDebugger();
  });
  InitAbChooser();
  add(bInputOk, [this] { ValidateInput(); });
  add(bInputCancel, [this] { SetShown(customInputWindow, false); });

  // AddInputCustomDebug is static and finds its window through the root, so these entries appear
  // only if the root's settings manager already refers to one.
  AddInputCustomDebug(
      "Change Interstitial Delay",
      [](const std::string& text) {
        float value = ParseNumber(text);
        auto* root = ZPManager::instance();
        if (auto* ads = root ? root->adsManager() : nullptr) ads->delayInterstitialOverride = value;
      },
      [] {
        auto* root = ZPManager::instance();
        auto* ads = root ? root->adsManager() : nullptr;
        if (!ads) return std::string();
        // A negative override counts as none: 12 shows 12, while -1 shows the configured interval.
        // A non-null ads also means that root is not null.
        return NumberText(ads->delayInterstitialOverride >= 0.0f ? ads->delayInterstitialOverride
                                                                 : root->zpConfig.InterstitialInterval);
      });
  AddInputCustomDebug(
      "Change Timescale",
      [](const std::string& text) {
        float value = ParseNumber(text);
        // Zero is accepted. The exception reaches ValidateInput, which logs it and keeps the input
        // window open.
        if (value < 0.0f) throw std::invalid_argument("a time scale cannot be negative");
        engine::Time::SetTimeScale(value);
      },
      [] { return NumberText(engine::Time::TimeScale()); });
}

void SettingsDebugWindow::InitAbChooser() {
  auto* root = ZPManager::instance();
  // With no samples to offer, the button is greyed out and none of the chooser's listeners are
  // tied.
  if (!root || root->zpConfig.ABSamples.empty()) {
    if (auto* choose = bChooseAB.Get()) choose->SetInteractable(false);
    return;
  }
  if (auto* dropdown = abDropdown.Get()) {
    // Samples A and B give the options control, A and B, in that order.
    std::vector<std::string> options{"control"};
    options.insert(options.end(), root->zpConfig.ABSamples.begin(), root->zpConfig.ABSamples.end());
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
  }
  auto add = [this](const engine::Ref<engine::ui::Button>& button, std::function<void()> fn) {
    if (auto* b = button.Get()) _subscriptions.push_back(Tie(b->OnClick().AddListener(std::move(fn))));
  };
  add(bChooseAB, [this] { SetShown(abInputWindow, true); });
  add(bAbCancel, [this] { SetShown(abInputWindow, false); });
  add(bAbOk, [this] {
    auto* r = ZPManager::instance();
    auto* dropdown = abDropdown.Get();
    // The check for empty options must come before the lookup by index below.
    if (!r || !dropdown || dropdown->Options().empty()) return;
    auto* ab = r->abTestingManager();
    std::string chosen = dropdown->Options()[static_cast<std::size_t>(dropdown->Value())].text;
    // Without an A/B manager the chosen name is stored as it stands.
    std::string sample = ab ? ab->ConvertSample(chosen, false) : chosen;
    // A fresh installation in the chosen sample: the game's preferences go too.
    ADataManager::DeleteAll(true);
    // Written after the wipe, so that DeleteAll cannot remove it.
    if (auto* data = r->dataManager()) data->SetPlayerSample(sample);
    engine::Log::Info("[Stellkit] Debug : sample " + sample + " chosen, the application quits");
    engine::Engine::Current().Quit();
  });
}

void SettingsDebugWindow::ValidateInput() {
  if (_currentInputAction) {
    auto* input = customInput.Get();
    try {
      // A missing input field gives an empty text, which ParseNumber refuses. When the action
      // throws, the window stays open with the text in place for another try.
      _currentInputAction(input ? input->GetText() : std::string());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[Stellkit] Debug : value refused: ") + e.what());
      return;
    }
  }
  SetShown(customInputWindow, false);
}

engine::ui::Button* SettingsDebugWindow::CreateButton(const std::string& buttonTitle) {
  auto* content = cheatsContent.Get();
  if (!pfDebugButton || !content) return nullptr;
  auto& object = engine::Instantiate(*pfDebugButton, &content->GetTransform());
  object.SetActive(true);
  auto* button = object.GetComponent<engine::ui::Button>();
  if (!button) return nullptr;
  // Listeners that the copy brings from the template are dropped, so a tap runs only what the
  // caller adds.
  button->OnClick().RemoveAllListeners();
  if (auto* text = object.FindComponentInChildren<engine::ui::Text>(true)) text->SetText(buttonTitle);
  return button;
}

void SettingsDebugWindow::SetupCustomWindow(engine::ui::Button& button, InputAction onValidate, CurrentValueSetter currentValue) {
  // The action becomes current at the tap, not when the entry is made, because all entries share
  // the one input window. The value shown is also read afresh at each opening.
  _subscriptions.push_back(Tie(button.OnClick().AddListener([this, onValidate = std::move(onValidate), currentValue = std::move(currentValue)] {
    SetShown(customInputWindow, true);
    if (auto* input = customInput.Get()) input->SetText(currentValue ? currentValue() : std::string());
    _currentInputAction = onValidate;
  })));
}

engine::ui::Button* SettingsDebugWindow::AddInputCustomDebug(const std::string& buttonTitle, InputAction onValidate,
                                                             CurrentValueSetter currentValue) {
  // The result is null when there is no window or CreateButton could not make the button, and the
  // action is then dropped.
  auto* window = Current();
  auto* button = window ? window->CreateButton(buttonTitle) : nullptr;
  if (button) window->SetupCustomWindow(*button, std::move(onValidate), std::move(currentValue));
  return button;
}

engine::ui::Button* SettingsDebugWindow::AddDirectCustomDebug(const std::string& buttonTitle, std::function<void()> onClick) {
  auto* window = Current();
  auto* button = window ? window->CreateButton(buttonTitle) : nullptr;
  // A static method has no window of its own, so the listener is tied to the found window and kept
  // in its list. An empty onClick gives a button that does nothing.
  if (button)
    window->_subscriptions.push_back(window->Tie(button->OnClick().AddListener([onClick = std::move(onClick)] {
      if (onClick) onClick();
    })));
  return button;
}

}  // namespace Stellkit
