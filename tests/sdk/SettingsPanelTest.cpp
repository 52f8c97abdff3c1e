/*
 * Presses the settings panel and its hidden debug window through their own buttons and input
 * fields, then reads the outcome from widget state, preferences and the log. Tests start an engine
 * and step it at least once before they touch the panel. From there two taps on the version label
 * open the debug window, the password unlocks the tools, and a tool is found by its title.
 * Preferences outlive an engine restart inside a test, so a test that runs several starts clears
 * them wherever an earlier unlock or choice would change the next result.
 */
#include "SdkFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/BuildKind.h"
#include "engine/random/Random.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"
#include "publisher-sdk/I18n/I18nManager.h"
#include "publisher-sdk/Settings/SettingManager.h"

namespace sdktest {
namespace {

using Stellkit::SettingManager;
using Stellkit::SettingsDebugWindow;

class SettingsPanelTest : public SdkTest {
 protected:
  SettingManager& Settings() { return *Root().settingManager(); }
  SettingsDebugWindow& Window() { return *Settings().debugWindow; }
  bool WindowOpen() { return Window().Object().ActiveSelf(); }
  // Fires the click event directly, with no pointer or event system in between, so the handlers
  // have run when this returns and the caller can check state at once.
  void Click(const engine::Ref<engine::ui::Button>& button) { button->OnClick().Invoke(); }
  // The two taps are one frame apart, 1/60 s, well inside the double-tap limit. A failing ASSERT
  // here leaves only this helper; the calling test carries on.
  void OpenWindow() {
    Click(Settings().bVersion);
    Step();
    Click(Settings().bVersion);
    ASSERT_TRUE(WindowOpen());
  }
  // Enters the game id, which is the password as long as the configuration has no access setting
  // of its own.
  void Unlock() {
    OpenWindow();
    Window().pwdInput->SetText("game-key-1");
    Click(Window().bPwdOk);
  }
  // The tool button with this title.
  engine::ui::Button* Tool(const std::string& title) {
    // Compares the whole title and returns the first match. An unknown title gives null, and
    // several tests use the result directly, so a renamed tool has to be renamed here too.
    for (auto& child : Window().cheatsContent->Children()) {
      auto* text = child->FindComponentInChildren<engine::ui::Text>(true);
      if (text && text->GetText() == title) return child->GetComponent<engine::ui::Button>();
    }
    return nullptr;
  }
  // Enters a value in a value tool; whether the input window closed.
  bool Enter(const std::string& tool, const std::string& text) {
    auto* button = Tool(tool);
    // ASSERT macros need a void function, so the missing tool is reported with EXPECT and the null
    // pointer is kept out by the explicit return.
    EXPECT_NE(button, nullptr) << tool;
    if (!button) return false;
    button->OnClick().Invoke();
    EXPECT_TRUE(Window().customInputWindow->ActiveSelf());
    Window().customInput->SetText(text);
    Click(Window().bInputOk);
    // A refused value leaves the input window open; callers that expect a refusal close it with
    // the cancel button before going on.
    return !Window().customInputWindow->ActiveSelf();
  }
};

TEST_F(SettingsPanelTest, TwoTapsWithinThreeTenthsOfASecondOpenTheDebugWindow) {
  struct Case {
    std::vector<int> gaps;  // frames of 1/60 s before each tap
    std::vector<bool> open;
  };
  // At 60 frames a second, 15 frames are 0.25 s and open the window, while 21 are 0.35 s and do
  // not. In the third case the late second tap starts a new pair, so a tap 9 frames (0.15 s) after
  // it opens the window. The last case checks that a lone tap right after the start does not pair
  // with a tap that never happened.
  for (const Case& c : {Case{{6, 15}, {false, true}}, Case{{6, 21}, {false, false}}, Case{{6, 21, 9}, {false, false, true}},
                        Case{{1}, {false}}}) {
    Start();
    Step();
    for (std::size_t i = 0; i < c.gaps.size(); ++i) {
      Step(c.gaps[i]);
      Click(Settings().bVersion);
      EXPECT_EQ(WindowOpen(), c.open[i]) << "tap " << i << " after " << c.gaps[i] << " frames";
    }
    Stop();
  }
  // The testers' window never opens in a release build.
  engine::platform::SetBuildKind(engine::platform::BuildKind::Release);
  // The taps are one frame apart, fast enough to open the window in a test build, so only the
  // build kind can be what keeps it shut.
  Start();
  Step();
  Click(Settings().bVersion);
  Step();
  Click(Settings().bVersion);
  EXPECT_FALSE(WindowOpen());
}

TEST_F(SettingsPanelTest, TheAccessCheckIsAskedOncePerInstallation) {
  Start();
  Step();
  OpenWindow();
  EXPECT_TRUE(Window().pwdPopup->ActiveSelf());
  EXPECT_FALSE(Window().cheatsWindow->ActiveSelf());
  auto& input = *Window().pwdInput;
  input.SetText("wrong");
  Click(Window().bPwdOk);
  // A wrong entry turns the text red and keeps the popup. Editing the text is enough to turn it
  // black again, before any new confirmation.
  EXPECT_EQ(input.TextComponent()->Color(), glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(Window().pwdPopup->ActiveSelf());
  input.SetText("game-key-");
  EXPECT_EQ(input.TextComponent()->Color(), glm::vec4(0, 0, 0, 1));
  input.SetText("game-key-1");
  Click(Window().bPwdOk);
  EXPECT_FALSE(Window().pwdPopup->ActiveSelf());
  EXPECT_TRUE(Window().cheatsWindow->ActiveSelf());
  // This stored flag is what later openings rely on. Restart flushes the preferences and builds a
  // new engine, so the second opening shows that the flag is read back and the password popup
  // skipped.
  EXPECT_EQ(engine::Preferences::GetInt("DEBUG_OPENED1"), 1);
  Click(Window().bClose);
  EXPECT_FALSE(WindowOpen());
  Restart();
  Step();
  OpenWindow();
  EXPECT_FALSE(Window().pwdPopup->ActiveSelf());
  EXPECT_TRUE(Window().cheatsWindow->ActiveSelf());
}

TEST_F(SettingsPanelTest, TheAccessValueIsASettingOfItsOwn) {
  struct Case {
    const char* access;  // null: not in the file
    const char* entered;
    bool opens;
  };
  // Once the access setting is in the file it replaces the game id, which then no longer opens the
  // window. With the setting absent, the game id does.
  for (Case c : {Case{"tester-pass", "tester-pass", true}, Case{"tester-pass", "game-key-1", false},
                 Case{nullptr, "game-key-1", true}, Case{"", "game-key-1", true}}) {
    SCOPED_TRACE(c.entered);
    // A case that opens the tools also stores the flag that skips the check. Without this wipe the
    // second case, which expects a refusal, would find the tools already open.
    engine::Preferences::DeleteAll();
    auto settings = TestSettings();
    if (c.access) settings["DebugWindowAccess"] = c.access;
    // Written before Start, because the root reads the file when it wakes.
    WriteConfig(settings);
    Start();
    Step();
    OpenWindow();
    Window().pwdInput->SetText(c.entered);
    Click(Window().bPwdOk);
    EXPECT_EQ(Window().cheatsWindow->ActiveSelf(), c.opens);
    Stop();
  }
  // Without any access value nothing opens the window, not even an empty entry.
  engine::Preferences::DeleteAll();
  auto settings = TestSettings();
  settings["gameZpId"] = "";
  WriteConfig(settings);
  Start();
  Step();
  OpenWindow();
  Click(Window().bPwdOk);
  EXPECT_FALSE(Window().IsPasswordValid());
  EXPECT_FALSE(Window().cheatsWindow->ActiveSelf());
}

TEST_F(SettingsPanelTest, ValueToolsTakeInvariantFiniteNumbersOnly) {
  Start();
  Step();
  Unlock();
  auto& ads = Ads();
  Tool("Change Interstitial Delay")->OnClick().Invoke();
  // The input opens with the delay in force, here 20, which is also the value a negative override
  // returns to further down.
  EXPECT_EQ(Window().customInput->GetText(), "20");
  Click(Window().bInputCancel);
  EXPECT_TRUE(Enter("Change Interstitial Delay", "5"));
  EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, 5.0f);
  EXPECT_FLOAT_EQ(ads.GetInterstitialDelay(), 5.0f);
  // A decimal comma and trailing letters are refused, and so are "nan" and "inf", which common
  // float parsers would accept.
  for (const char* bad : {"abc", "2,5", "nan", "inf", "", "5s"}) {
    SCOPED_TRACE(bad);
    // Clearing the log makes each bad value produce an error line of its own.
    log->Clear();
    EXPECT_FALSE(Enter("Change Interstitial Delay", bad));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[Stellkit] Debug : value refused"));
    Click(Window().bInputCancel);
  }
  EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, 5.0f);
  // A negative override is accepted and means no override, so the delay is 20 again.
  EXPECT_TRUE(Enter("Change Interstitial Delay", "-1"));
  EXPECT_FLOAT_EQ(ads.GetInterstitialDelay(), 20.0f);

  // The range belongs to the tool: the time scale refuses the same -1 that the delay takes.
  EXPECT_FALSE(Enter("Change Timescale", "-1"));
  Click(Window().bInputCancel);
  EXPECT_TRUE(Enter("Change Timescale", "0.5"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  Tool("Change Timescale")->OnClick().Invoke();
  EXPECT_EQ(Window().customInput->GetText(), "0.5");
}

TEST_F(SettingsPanelTest, GameCodeAddsItsOwnTools) {
  Start();
  int direct = 0;
  std::string entered;
  // Both tools are added after the root exists and before the first step, and they appear beside
  // the built-in ones under the titles given here.
  ASSERT_NE(SettingsDebugWindow::AddDirectCustomDebug("Add Coins", [&] { ++direct; }), nullptr);
  ASSERT_NE(SettingsDebugWindow::AddInputCustomDebug(
                "Set Level", [&](const std::string& text) { entered = text; }, nullptr),
            nullptr);
  Step();
  Unlock();
  Tool("Add Coins")->OnClick().Invoke();
  EXPECT_EQ(direct, 1);
  Tool("Set Level")->OnClick().Invoke();
  EXPECT_EQ(Window().customInput->GetText(), "");
  EXPECT_TRUE(Enter("Set Level", "12"));
  EXPECT_EQ(entered, "12");
}

TEST_F(SettingsPanelTest, ChoosingASampleStartsAFreshInstallationInIt) {
  // The samples are set through the edit callback, so they are in the asset before the template
  // copies it.
  Start([](Stellkit::ZPConfig& c) { c.ABSamples = {"a", "b"}; });
  Step();
  engine::Preferences::SetInt("HasUserRated", 1);
  Unlock();
  auto& dropdown = *Window().abDropdown;
  ASSERT_EQ(dropdown.Options().size(), 3u);
  EXPECT_EQ(dropdown.Options()[0].text, "control");
  Click(Window().bChooseAB);
  EXPECT_TRUE(Window().abInputWindow->ActiveSelf());
  // Option 0 is "control", so the samples follow at 1 and 2, and index 2 picks "b".
  dropdown.SetValue(2);
  Click(Window().bAbOk);
  // Confirming quits the engine and wipes the preferences, including the flag of the access check.
  // The chosen sample has to outlast that wipe, since it is all the next start has to go by.
  EXPECT_TRUE(engine->IsQuitting());
  EXPECT_FALSE(engine::Preferences::HasKey("HasUserRated"));
  EXPECT_FALSE(engine::Preferences::HasKey("DEBUG_OPENED1"));
  EXPECT_EQ(engine::Preferences::GetString("ZP_PLAYER_SAMPLE1"), "1-b");
  Stop();
  // The new root gets its own copy of the configuration, so the same samples are set again.
  Start([](Stellkit::ZPConfig& c) { c.ABSamples = {"a", "b"}; });
  EXPECT_EQ(Root().abTestingManager()->GetPlayerSample(), "1-b");
  Stop();
  // Without samples there is nothing to choose.
  engine::Preferences::DeleteAll();
  Start();
  Step();
  EXPECT_FALSE(Window().bChooseAB->Interactable());
}

TEST_F(SettingsPanelTest, TheVersionLabelAndTheLanguageChooser) {
  Start([](Stellkit::ZPConfig& c) { c.ABSamples = {"a"}; });
  engine::Random::Script({0.9});
  Step();
  std::string version = "v" + engine::platform::CurrentDeviceInfo().appVersion + "  sdk2.9.1";
  // The sample is read from the manager instead of being assumed, so the expected label holds for
  // a player with a sample and for one without, where the bracketed part is left out.
  std::string sample = Root().abTestingManager()->GetPlayerSample();
  EXPECT_EQ(Settings().tVersion->GetText(), version + (sample.empty() ? "" : " (" + sample + ")"));

  Settings().Show();
  EXPECT_TRUE(Settings().content->ActiveSelf());
  EXPECT_FALSE(Settings().langsContent->ActiveSelf());
  ASSERT_TRUE(Settings().bLang->Object().ActiveSelf());
  EXPECT_TRUE(Settings().panelBts->ActiveSelf());
  ASSERT_EQ(Settings().langSelectors.size(), 4u);  // DE, EN, ES, FR
  Click(Settings().bLang);
  EXPECT_TRUE(Settings().langsContent->ActiveSelf());
  Stellkit::LangSelector* french = nullptr;
  // Searches by language code, so the test does not depend on the order of the selectors.
  for (auto& s : Settings().langSelectors)
    if (s->Lang() == "FR") french = s.Get();
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->icon->GetSprite()->Glyph(), "FR");
  Click(french->bLang);
  // One click changes the language, closes the list and puts the new flag on the language button.
  EXPECT_EQ(Root().i18nManager()->GetLanguage(), "FR");
  EXPECT_FALSE(Settings().langsContent->ActiveSelf());
  EXPECT_EQ(Settings().bLang->Object().GetComponent<engine::ui::Image>()->GetSprite()->Glyph(), "FR");
  Click(Settings().bClose);
  EXPECT_FALSE(Settings().content->ActiveSelf());
}

TEST_F(SettingsPanelTest, FewTablesHideTheChooserAndNoEnglishHidesTheBlankButton) {
  // Returns a factory that builds the asset when asked. It copies only the pointer, which stays
  // valid because string literals live as long as the program.
  auto text = [](const char* json) { return [json] { return std::make_shared<engine::TextAsset>(json); }; };
  // Takes the place of the shipped tables, leaving one language and so nothing to choose.
  resources = [&] { engine::Resources::Register("I18n/EN", text(R"({"Settings":"Settings"})")); };
  Start();
  Step();
  EXPECT_FALSE(Settings().bLang->Object().ActiveSelf());
  EXPECT_FALSE(Settings().panelBts->ActiveSelf());
  Stop();
  resources = [&] {
    engine::Resources::Register("I18n/FR", text(R"({"Settings":"Paramètres"})"));
    engine::Resources::Register("I18n/DE", text(R"({"Settings":"Einstellungen"})"));
  };
  Start();
  Step();
  EXPECT_TRUE(Settings().bLang->Object().ActiveSelf());
  auto& selectors = Settings().langSelectors;
  // Two tables give three selectors: the first slot stays but is hidden when there is no English
  // table. The others are sorted by code, DE before FR, although FR was registered first.
  ASSERT_EQ(selectors.size(), 3u);
  EXPECT_FALSE(selectors[0]->Object().ActiveSelf());
  EXPECT_EQ(selectors[1]->Lang(), "DE");
  EXPECT_EQ(selectors[2]->Lang(), "FR");
}

}  // namespace
}  // namespace sdktest
