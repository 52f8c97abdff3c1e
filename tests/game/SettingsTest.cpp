/*
 * Drives the settings screen through button clicks and checks what it shows, stores and sets in
 * the audio mixer. Where stored values matter, they go into the save file before the canvas is
 * built, because the screen loads and applies them during the first frame step. Clicks follow that
 * step. Results are read back from the file, the held record, the mixer and the save counter of
 * the fixture's service, so a switch that updates only one of them is caught.
 */
#include <gtest/gtest.h>

#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Settings/ApplicationSettings.h"
#include "1CodeBase/Settings/MusicSettings.h"
#include "1CodeBase/Settings/NotificationsButton.h"
#include "1CodeBase/Settings/SettingsCanvas.h"
#include "1CodeBase/Settings/SoundSettings.h"
#include "1CodeBase/Settings/VibrationSettings.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "Assets/Settings/GameMixer.h"
#include "SettingsCanvasFixture.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Text.h"
#include "game/track/TrackTestSupport.h"

namespace {

using namespace _1CodeBase;
using namespace _1CodeBase::Settings;
using engine::SaveFile;
using settings_test::SettingsCanvasFixture;

constexpr const char* kFile = Data::SettingsData::FILE;

// Starts from 1 dB, a level no test here expects, so a failed read cannot pass for 0 (on) or -80
// (off).
float Decibels(const char* parameter) {
  float db = 1.0f;
  EXPECT_TRUE(Assets::GameMixer()->GetFloat(parameter, db));
  return db;
}

class SettingsTest : public SettingsCanvasFixture {
 protected:
  void SetUp() override {
    // The mixer comes from a global accessor, so a level muted by one test could otherwise carry
    // over into the next.
    Assets::GameMixer()->SetFloat("Music", 0.0f);
    Assets::GameMixer()->SetFloat("SFX", 0.0f);
  }
  bool Shown(const std::string& path) const { return Find(path).ActiveSelf(); }
  // Saving goes through the counting service, so the counter is zeroed afterwards and later counts
  // cover only what the screen itself saves.
  void Store(bool music, bool sound, bool vibration) {
    service.SaveSettingsData({music, sound, vibration});
    service.settingsSaves = 0;
  }
};

TEST_F(SettingsTest, StoredSettingsAreAppliedOnTheFirstFrameWithoutWriting) {
  Store(true, false, false);
  // Taken before the canvas exists. The counter sees only saves made through the service, while
  // the time stamp also catches a write that goes around it.
  auto before = std::filesystem::last_write_time(engine::ResolveDataPath(kFile));
  // The held record says otherwise: the screen reloads the file first.
  service.SettingsData() = {false, true, true};
  auto& root = MakeCanvas();
  auto& switches = Find("Switches");
  EXPECT_TRUE(switches.GetComponent<SoundSettings>()->SoundOn()) << "applied before the first frame";

  // This step loads {true, false, false} from the file over the held {false, true, true}. The two
  // records differ in every flag, so each switch shows which source won.
  game.Step();
  EXPECT_TRUE(switches.GetComponent<MusicSettings>()->MusicOn());
  EXPECT_FALSE(switches.GetComponent<SoundSettings>()->SoundOn());
  EXPECT_FALSE(switches.GetComponent<VibrationSettings>()->VibrationOn());
  EXPECT_EQ(Decibels("Music"), 0.0f);
  EXPECT_EQ(Decibels("SFX"), -80.0f);
  EXPECT_TRUE(Shown("SettingsPanel/Panel/Sound/ButtonOff"));
  EXPECT_FALSE(Shown("SettingsPanel/Panel/Sound/ButtonOn"));
  EXPECT_TRUE(Shown("SettingsPanel/Panel/Vibration/ButtonOff"));
  EXPECT_EQ(service.settingsSaves, 0);
  EXPECT_EQ(std::filesystem::last_write_time(engine::ResolveDataPath(kFile)), before);
  EXPECT_EQ(root.GetComponent<SettingsCanvas>()->_versionText->GetText(), "v" + engine::platform::Application::Version() + " sdk v2.9.1");
  EXPECT_EQ(engine::platform::Application::TargetFrameRate(), 60);
  EXPECT_EQ(engine::platform::Application::VSyncCount(), 0);
  EXPECT_TRUE(game.Errors().empty());
}

// The rows build on each other: a press changes one flag, yet all three keys are read back to
// prove that the other two were not lost. After the third row everything is off and both levels
// are -80; the fourth brings back music alone, so only its level returns to 0.
TEST_F(SettingsTest, EverySwitchWritesAllThreeKeys) {
  struct Case {
    const char* click;
    const char* shownAfter;
    bool music, sound, vibration;
    float musicDb, sfxDb;
  };
  // From all on, one press after another.
  const Case steps[] = {
      {"Music/ButtonOn", "Music/ButtonOff", false, true, true, -80.0f, 0.0f},
      {"Sound/ButtonOn", "Sound/ButtonOff", false, false, true, -80.0f, -80.0f},
      {"Vibration/ButtonOn", "Vibration/ButtonOff", false, false, false, -80.0f, -80.0f},
      {"Music/ButtonOff", "Music/ButtonOn", true, false, false, 0.0f, -80.0f},
  };
  Store(true, true, true);
  MakeCanvas();
  game.Step();
  Click("OpenButton");
  int raised = 0;
  // Subscribed after the first frame, so the count holds only what the presses raise, not anything
  // from loading.
  auto counting = MusicSettings::OnMusicSettingsChanged.Subscribe([&] { ++raised; });
  int saves = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.click);
    Click(std::string("SettingsPanel/Panel/") + s.click);
    // The expected count grows by one per row, so a press that saves twice fails as surely as one
    // that does not save.
    EXPECT_EQ(service.settingsSaves, ++saves);
    EXPECT_TRUE(Shown(std::string("SettingsPanel/Panel/") + s.shownAfter));
    EXPECT_EQ(SaveFile::Read<bool>("MusicEnabled", kFile), s.music);
    EXPECT_EQ(SaveFile::Read<bool>("SoundEnabled", kFile), s.sound);
    EXPECT_EQ(SaveFile::Read<bool>("VibrationEnabled", kFile), s.vibration);
    EXPECT_EQ(service.SettingsData().MusicEnabled, s.music) << "the held record is the one saved";
    EXPECT_EQ(Decibels("Music"), s.musicDb);
    EXPECT_EQ(Decibels("SFX"), s.sfxDb);
  }
  // Only the first and last rows press a music button; the sound and vibration presses must not
  // raise this event.
  EXPECT_EQ(raised, 2);
}

TEST_F(SettingsTest, TheNotificationsSwitchIsKeptAndOffCancelsReminders) {
  MakeCanvas();
  game.Step();
  Click("OpenButton");
  const std::string row = "SettingsPanel/Panel/Notifications/";
  EXPECT_TRUE(Shown(row + "ButtonOn"));
  Click(row + "ButtonOn");
  EXPECT_FALSE(Shown(row + "ButtonOn"));
  EXPECT_TRUE(Shown(row + "ButtonOff"));
  // The fallback of -1 is neither stored value, so a key that was never written fails the check
  // here and after switching back on.
  EXPECT_EQ(engine::Preferences::GetInt(NotificationsButton::PreferenceKey, -1), 0);
  EXPECT_EQ(game.Notifications().cancelAllCalls, 1);
  EXPECT_EQ(service.settingsSaves, 0) << "not part of the settings record";
  Click(row + "ButtonOff");
  EXPECT_TRUE(Shown(row + "ButtonOn"));
  EXPECT_EQ(engine::Preferences::GetInt(NotificationsButton::PreferenceKey, -1), 1);
  // Still one call: switching notifications on again cancels nothing.
  EXPECT_EQ(game.Notifications().cancelAllCalls, 1);
}

TEST_F(SettingsTest, PanelOpensAndClosesAndTheOpenButtonHidesFromShieldsToNextLevel) {
  MakeCanvas();
  game.Step();
  std::vector<bool> toggles;
  auto listening = SettingsCanvas::OnSettingsToggled.Subscribe([&](bool open) { toggles.push_back(open); });
  EXPECT_FALSE(Shown("SettingsPanel"));
  Click("OpenButton");
  EXPECT_TRUE(Shown("SettingsPanel"));
  Click("SettingsPanel/Panel/CloseButton");
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

  auto& shields = engine::SceneObject::Create("ShieldsTrigger");
  shields.AddComponent<engine::BoxCollider>(glm::vec3(2.0f)).SetIsTrigger(true);
  shields.AddComponent<GameLogic::FinishLogic::ShieldsTrigger>();
  // The crowd has to touch the trigger for the open button to hide; the level initialized below
  // brings it back on the same canvas.
  forgerun::testing::track::CrowdEnters(game, shields);
  EXPECT_FALSE(Shown("OpenButton"));
  _1CodeBase::StaticData::StaticDataService staticData;
  auto& manager = engine::SceneObject::Create("LevelManager").AddComponent<GameLogic::LevelLogic::LevelManager>();
  engine::SceneObject::Create("Level").AddComponent<GameLogic::LevelLogic::Level>().Initialize(staticData, false, manager, service);
  EXPECT_TRUE(Shown("OpenButton"));
}

}  // namespace
