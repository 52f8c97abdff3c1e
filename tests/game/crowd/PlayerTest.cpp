// The player's movement under touch, mouse and keys, the boss volley's timing and the aim.
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/MapElements/SliceablesGenerator.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Settings/SettingsCanvas.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/Devices.h"
#include "engine/math/SmoothDamp.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/crowd/CrowdTestSupport.h"
#include "tests/game/track/TrackTestSupport.h"

#include <functional>
#include <vector>

namespace crowd_test {
namespace {

using engine::input::Devices;
using engine::input::PointerDevice;
using SwordLogic::Weapon;
using SwordLogic::WeaponState;

// The run is started straight on the level, so steering is on when a test begins and only a press
// is missing. The player's root advances along z while the holder and the tracker slide sideways
// in local space, which is why Z() and HolderX() are read from different transforms.
class MovementTest : public CrowdWorld {
 protected:
  MovementTest() {
    MakePlayer();
    holder = movement->SwordsHolder();
    tracker = movement->SwordsTracker();
    StartRun();  // no level manager announced: steering is on at once
  }
  float Z() const { return player->GetTransform().Position().z; }
  float HolderX() const { return holder->LocalPosition().x; }

  engine::Transform* holder = nullptr;
  engine::Transform* tracker = nullptr;
};

TEST_F(MovementTest, TheFirstPressStartsTheRunAtFifteenAndTheFingerSteersTheHolderAndTracker) {
  game.Step(5);
  EXPECT_EQ(Z(), 0.0f) << "waits for a press";
  Devices::Press(PointerDevice::Touchscreen, {500, 900});
  game.Step();
  // The target moves 0.06 units per unit of finger slide, so 50 gives 3.0.
  Devices::Move(PointerDevice::Touchscreen, {550, 900});  // a slide of 50: target 3
  game.Step();
  EXPECT_NEAR(movement->TargetX(), 3.0f, 1e-5f);
  // Repeats the first smoothing step by hand: from rest, smoothing time 0.05, over one fixed step,
  // which is also this fixture's frame length. Holder and tracker both have to land on it.
  float velocity = 0.0f;
  float expected = engine::SmoothDamp(0.0f, 3.0f, velocity, 0.05f, engine::TimeState::kFixedDeltaTime);
  EXPECT_FLOAT_EQ(HolderX(), expected);
  EXPECT_FLOAT_EQ(tracker->LocalPosition().x, expected);
  const float z = Z();
  game.Step(10);
  EXPECT_NEAR(Z() - z, 15.0f * 10 * engine::TimeState::kFixedDeltaTime, 1e-4f);
  EXPECT_NEAR(HolderX(), 3.0f, 0.05f);
  EXPECT_FLOAT_EQ(player->GetTransform().Position().x, 0.0f) << "only the holder slides";
}

TEST_F(MovementTest, SlidesAreClampedToTheLimitAndSmallOnesIgnored) {
  struct Case {
    float from, input, target;
  };
  // The target is the holder's present x, not the previous target, plus 0.06 times the input, held
  // between -6 and 6: 5.9 + 3.0 = 8.9 becomes 6, -5 - 6 = -11 becomes -6, and 1 + 0.18 = 1.18
  // stays. An input of 0.11 still moves it, by 0.0066.
  const Case cases[] = {{5.9f, 50.0f, 6.0f}, {-5.0f, -100.0f, -6.0f}, {0.0f, 0.11f, 0.0066f}, {1.0f, 3.0f, 1.18f}};
  for (const auto& c : cases) {
    holder->SetLocalPosition({c.from, holder->LocalPosition().y, holder->LocalPosition().z});
    movement->SlideHorizontally(c.input);
    EXPECT_NEAR(movement->TargetX(), c.target, 1e-5f);
  }
}

TEST_F(MovementTest, MouseAndTheAAndDKeysSteerToo) {
  // The mouse is brought to its place before the button goes down, so the slide counted is just
  // the 100 units to the left: -100 x 0.06 = -6.
  Devices::Move(PointerDevice::Mouse, {500, 900});
  game.Step(2);
  Devices::Press(PointerDevice::Mouse, {500, 900});
  game.Step();
  Devices::Move(PointerDevice::Mouse, {400, 900});
  game.Step();
  EXPECT_NEAR(movement->TargetX(), -6.0f, 1e-5f);
  Devices::Release(PointerDevice::Mouse, {400, 900});
  game.Step(30);
  Devices::KeyDown("d");
  game.Step(150);
  EXPECT_NEAR(HolderX(), 6.0f, 0.01f);
  Devices::KeyUp("d");
  Devices::KeyDown("a");
  game.Step(5);
  EXPECT_LT(movement->TargetX(), 6.0f);
  Devices::KeyUp("a");
}

TEST_F(MovementTest, AFingerRestingOnASelectedButtonNeitherRunsNorSteers) {
  auto& canvasObject = engine::SceneObject::Create("Canvas");
  engine::ui::RectTransform::Ensure(canvasObject);
  auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
  canvasObject.AddComponent<engine::ui::CanvasScaler>();
  canvas.UpdateRect();
  auto& buttonObject = engine::SceneObject::Create("Button", &canvasObject);
  engine::ui::RectTransform::Ensure(buttonObject).SetSizeDelta({400, 400});
  buttonObject.SetLayer(PlayerLogic::PlayerMovement::UiLayer);
  buttonObject.AddComponent<engine::ui::Image>();
  buttonObject.AddComponent<engine::ui::Button>();
  engine::SceneObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
  // The button is 400 wide, so a slide of 40 from its middle stays on it. Off a button the same
  // slide would set the target to 40 x 0.06 = 2.4, which the check for 0 rules out.
  const glm::vec2 onButton(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
  Devices::Press(PointerDevice::Touchscreen, onButton);
  game.Step();
  Devices::Move(PointerDevice::Touchscreen, onButton + glm::vec2(40, 0));
  game.Step(5);
  EXPECT_EQ(Z(), 0.0f);
  EXPECT_EQ(movement->TargetX(), 0.0f);
  // No second press follows: lifting the finger from the button is enough for the run to go on
  // from the first one.
  Devices::Release(PointerDevice::Touchscreen, onButton + glm::vec2(40, 0));
  game.Step(3);
  EXPECT_GT(Z(), 0.0f) << "the press started the run; off the button it goes";
}

TEST_F(MovementTest, SpeedFollowsZonesAndTheFinishRestoresIt) {
  movement->OnSliceableZoneEnter(0.4f);
  EXPECT_FLOAT_EQ(movement->Speed(), 6.0f);
  movement->ResetSpeedToBase();
  EXPECT_FLOAT_EQ(movement->Speed(), 15.0f);
  movement->OnSliceableZoneEnter(0.4f);
  auto& finish = engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
  movement->OnFinishEntered(finish);
  EXPECT_FLOAT_EQ(movement->Speed(), 15.0f);
}

TEST_F(MovementTest, SettingsStopTheCrowdAndDeathAndTheEndOfTheRunPutItBack) {
  Devices::Press(PointerDevice::Touchscreen, {500, 900});
  game.Step(5);
  Devices::Release(PointerDevice::Touchscreen, {500, 900});
  game.Step();
  movement->OnSettingsToggled(true);
  const float z = Z();
  game.Step(5);
  EXPECT_EQ(Z(), z);
  movement->OnSettingsToggled(false);
  game.Step(5);
  EXPECT_EQ(Z(), z) << "moves again only at the next press";
  Devices::Press(PointerDevice::Touchscreen, {500, 900});
  game.Step(5);
  EXPECT_GT(Z(), z);
  movement->OnPlayerDeath();
  auto& input = game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
  EXPECT_FALSE(input.Actions().Run().enabled());
  movement->ResetPlayerPosition();
  EXPECT_FLOAT_EQ(player->GetTransform().LocalPosition().z, 0.0f);
  EXPECT_FALSE(movement->IsMoving());
}

// Closing the settings panel gives the steering back only while the run can still be steered;
// otherwise the next tap, the aim at the boss, would send the crowd running on.
TEST_F(MovementTest, ClosingTheSettingsGivesSteeringBackOnlyToASteerableRun) {
  auto& input = game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
  auto& settings = engine::SceneObject::Create("SettingsCanvas").AddComponent<_1CodeBase::Settings::SettingsCanvas>();
  // before acts ahead of OpenPanel and whileOpen between opening and closing, so a case can take
  // the steering away on either side. An empty function means nothing happens then, and the loop
  // skips it.
  struct Case {
    const char* name;
    std::function<void()> before;  // before the panel opens
    std::function<void()> whileOpen;
    bool steers;
  };
  const Case cases[] = {
      {"mid-run", {}, {}, true},
      {"boss finish",
       [this] {
         auto& finish = engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
         finish.IsBossLevel = true;
         movement->OnFinishEntered(finish);
       },
       {}, false},
      {"shields", [this] { movement->OnShieldsTriggerEntered(); }, {}, false},
      {"death", [this] { movement->OnPlayerDeath(); }, {}, false},
      {"stage weapon",
       [this] {
         auto& weapon = engine::SceneObject::Create("NextStageWeapon");
         weapon.AddComponent<engine::BoxCollider>(glm::vec3(2.0f)).SetIsTrigger(true);
         weapon.AddComponent<FinishLogic::NextStageWeapon>();
         forgerun::testing::track::CrowdEnters(game, weapon);
       },
       {}, false},
      {"open popup",
       [this] { game.Container().Resolve<_1CodeBase::Services::Input::IInputService>().DisableRunInput(); },
       {}, false},
      {"death while open", {}, [this] { movement->OnPlayerDeath(); }, false},
  };
  for (const Case& c : cases) {
    // The cases share one world, so the player is put back and the run started anew; the assertion
    // that follows proves that steering lost in the last case is not carried over.
    movement->ResetPlayerPosition();
    StartRun();
    ASSERT_TRUE(input.Actions().Run().enabled()) << c.name;
    if (c.before) c.before();
    settings.OpenPanel();
    EXPECT_FALSE(input.Actions().Run().enabled()) << c.name;
    if (c.whileOpen) c.whileOpen();
    settings.ClosePanel();
    EXPECT_EQ(input.Actions().Run().enabled(), c.steers) << c.name;
    // The enabled flag alone would not show that the crowd stays put, so a tap of five frames
    // follows and z is compared with its value from before the tap.
    const float z = Z();
    Devices::Press(PointerDevice::Touchscreen, {500, 900});
    game.Step(5);
    Devices::Release(PointerDevice::Touchscreen, {500, 900});
    game.Step();
    EXPECT_EQ(Z() > z, c.steers) << c.name << ": the next tap";
  }
}

TEST_F(CrowdWorld, SteeringDueWhileTheSettingsAreOpenWaitsForThemToClose) {
  MakePlayer();
  auto& input = game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
  auto& settings = engine::SceneObject::Create("SettingsCanvas").AddComponent<_1CodeBase::Settings::SettingsCanvas>();
  StartRunThroughTheLevelManager();  // the level target shows first: 3.5 s without steering
  game.StepSeconds(1.0);
  settings.OpenPanel();
  // The wait of 3.5 s runs out under the open panel: by the end of this step 1.0 + 3.0 = 4.0 s
  // have passed since the start.
  game.StepSeconds(3.0);
  EXPECT_FALSE(input.Actions().Run().enabled()) << "not under the panel";
  settings.ClosePanel();
  EXPECT_TRUE(input.Actions().Run().enabled());
}

// Frames of 1/1024 s: the waits of the volley fall on frames, so the timing reads exactly.
constexpr float kFrame = 1.0f / 1024.0f;

TEST_F(CrowdWorld, SteeringWaitsWhileTheLevelTargetIsShownOnce) {
  MakePlayer();
  auto& input = game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
  StartRunThroughTheLevelManager();
  game.StepSeconds(3.4);
  EXPECT_FALSE(input.Actions().Run().enabled());
  game.StepSeconds(0.2);
  EXPECT_TRUE(input.Actions().Run().enabled());
  // Turned off by hand, or the second start could not be seen to turn it on.
  input.DisableRunInput();
  StartRunThroughTheLevelManager();  // the target was shown: at once
  EXPECT_TRUE(input.Actions().Run().enabled());
}

// There are two ways to a boss finish: Aim raises the aim itself and needs no camera, while
// MakeAimableBossFinish only sets the scene and leaves the finger to find the boss. With frames of
// 1/1024 s a gap of 0.25 s is exactly 256 frames.
class VolleyTest : public CrowdWorld {
 protected:
  VolleyTest() : CrowdWorld(kFrame) {}

  // A boss finish with n swords; the aim happens at the returned time.
  double Aim(std::size_t n) {
    MakePlayer();
    StartRun();
    GrowTo(n);
    finish = &engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
    finish->IsBossLevel = true;
    boss = &finish->Object().CreateChild("Boss").AddComponent<FinishLogic::Boss>();
    // Far more than the volleys here take off, so the boss outlives them and the gaps stay regular
    // unless a test hits it itself.
    boss->InitialHealth = boss->Health = 1000;
    finish->Boss = boss;
    player->OnFinishEntered(*finish);
    crowd->OnFinishEntered(*finish);
    // A copy, so that each sword keeps its index while the crowd's own list changes; a reference
    // turns empty once its sword is destroyed.
    swords.assign(crowd->WeaponScripts.begin(), crowd->WeaponScripts.end());
    launches.assign(n, -1.0);
    finishSub = PlayerLogic::Player::OnBossAttackFinish.Subscribe([this] { finishedAt = Now(); });
    player->OnBossAimed(player->FinishCrosshair->_crosshair.Get() ? *player->FinishCrosshair->_crosshair : player->Object());
    return Now();
  }
  static double Now() { return engine::Engine::Current().Time().time; }
  // A main camera at cameraPosition (returned), three swords and a boss finish whose boss a ray can hit.
  engine::SceneObject& MakeAimableBossFinish(const glm::vec3& cameraPosition) {
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.GetTransform().SetPosition(cameraPosition);
    MakePlayer();
    StartRun();
    GrowTo(3);
    finish = &engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
    finish->IsBossLevel = true;
    auto& bossObject = finish->Object().CreateChild("Boss");
    bossObject.SetTag("Boss");
    bossObject.GetTransform().SetPosition({0, 17, 27});
    // A box of 8 around x 0 covers x from -4 to 4: a camera at x 0 lines up with it, one at x 30
    // looks past it.
    bossObject.AddComponent<engine::BoxCollider>(glm::vec3(8.0f));
    boss = &bossObject.AddComponent<FinishLogic::Boss>();
    finish->Boss = boss;
    return cameraObject;
  }
  // Steps, noting when each sword took off.
  void StepAndWatch(double seconds, const std::function<void(int)>& onLaunch = {}) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 7.0 s is 7168 frames, and 1.1
    // s, or 1126.4 frames, becomes 1126.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int f = 0; f < frames; ++f) {
      game.Step();
      for (std::size_t i = 0; i < swords.size(); ++i)
        if (launches[i] < 0 && (!swords[i] || swords[i]->State == WeaponState::AttackingBoss)) {
          // An empty reference counts as launched too, for a sword already destroyed when it is
          // looked at. The time is written once, since it is no longer negative afterwards.
          launches[i] = Now();
          if (onLaunch) onLaunch(static_cast<int>(i));
        }
    }
  }

  FinishLogic::Finish* finish = nullptr;
  FinishLogic::Boss* boss = nullptr;
  std::vector<engine::Ref<Weapon>> swords;
  std::vector<double> launches;
  double finishedAt = -1.0;
  engine::Subscription finishSub;
};

// 0.2 s before the first sword, 20 gaps of 0.25 s and 1.0 s at the end make 6.2. The last sword
// leaves at 0.2 + 19 x 0.25 = 4.95, so one more gap passes after it.
TEST_F(VolleyTest, TwentySwordsLaunchAQuarterSecondApartAndTheAttackEndsAt6Point2) {
  const double t0 = Aim(20);
  StepAndWatch(7.0);
  EXPECT_NEAR(launches[0] - t0, 0.2, kFrame);
  for (std::size_t i = 1; i < 20; ++i) EXPECT_NEAR(launches[i] - launches[i - 1], 0.25, kFrame) << i;
  EXPECT_NEAR(finishedAt - t0, 6.2, kFrame);
  EXPECT_FALSE(player->FinishCrosshair->_crosshair->ActiveSelf()) << "targeting ends with the attack";
}

TEST_F(VolleyTest, AVolleyNeverLastsMoreThanTenSeconds) {
  // 40 x 0.25 is exactly 10 and keeps the gap of 0.25; 41 would need 10.25, so the gap shrinks to
  // 10 / 41, about 0.244 s. Both attacks end about 11.2 s after the aim.
  for (std::size_t n : {40u, 41u}) {
    SCOPED_TRACE(n);
    const double t0 = Aim(n);
    StepAndWatch(12.5);
    const double gap = n * 0.25 > 10.0 ? 10.0 / static_cast<double>(n) : 0.25;
    for (std::size_t i = 1; i < n; ++i) ASSERT_NEAR(launches[i] - launches[i - 1], gap, kFrame) << i;
    // Each wait can run over to the next whole frame and the overruns add up, so the tolerance
    // grows with the number of swords.
    EXPECT_NEAR(finishedAt - t0, 0.2 + static_cast<double>(n) * gap + 1.0, static_cast<double>(n + 2) * kFrame);
    crowd->ClearWeapons();
  }
}

TEST_F(VolleyTest, WhenTheBossDiesTheRestFollowOnePerFrame) {
  const double t0 = Aim(30);
  // The tenth sword leaves at 0.2 + 9 x 0.25 = 2.45 s, and in that frame the boss loses all its
  // 1000 health.
  StepAndWatch(5.0, [&](int i) {
    if (i == 9) boss->ReceiveHit(1000);
  });
  // Starts at 11 because the gap before sword 10 holds the moment of the death itself.
  for (std::size_t i = 11; i < 30; ++i) EXPECT_NEAR(launches[i] - launches[i - 1], kFrame, 1e-6) << i;
  EXPECT_NEAR(finishedAt - launches[29], kFrame + 1.0, kFrame);
  // With one sword per frame the end comes in under 4 s; the full volley of 30 would take 0.2 +
  // 7.5 + 1.0 = 8.7.
  EXPECT_LT(finishedAt - t0, 4.0);
}

TEST_F(VolleyTest, ABossRunNeverKillsThePlayerWhileTheSwordsAreThrown) {
  int deaths = 0;
  // Subscribed before the aim, to hear a death at any point of the volley. Throwing empties the
  // crowd, and on the track losing the last sword is what kills the player.
  auto sub = PlayerLogic::Player::OnPlayerDeath.Subscribe([&] { ++deaths; });
  Aim(5);
  StepAndWatch(4.0);
  EXPECT_EQ(deaths, 0);
  for (auto& s : swords) EXPECT_FALSE(s) << "every thrown sword is gone";
}

TEST_F(VolleyTest, ABossFinishWithoutABossStillEndsTheRun) {
  MakePlayer();
  StartRun();
  auto& f = engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
  f.IsBossLevel = true;
  int ended = 0;
  auto sub = PlayerLogic::Player::OnBossAttackFinish.Subscribe([&] { ++ended; });
  player->OnFinishEntered(f);
  crowd->OnFinishEntered(f);
  // 1.1 s covers the closing wait of 1.0 s. Both the player and the crowd were told of the finish,
  // yet the end has to come once and the error be reported once.
  StepAndWatch(1.1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(game.Errors(), std::vector<std::string>{"A boss finish without a boss"});
}

TEST_F(VolleyTest, TheAimStartsTheVolleyOnceWhenItFirstCoversTheBoss) {
  MakeAimableBossFinish({0, 5, -10});
  player->OnFinishEntered(*finish);
  int aimed = 0;
  auto sub = player->FinishCrosshair->OnBossAimed.Subscribe([&](engine::SceneObject&) { ++aimed; });
  const glm::vec2 centre(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
  // The finger goes down off the boss and stays down, so the aim has to follow its moves and not
  // just the press.
  Devices::Press(PointerDevice::Touchscreen, {10, 10});
  game.Step();
  EXPECT_EQ(aimed, 0) << "empty space";
  Devices::Move(PointerDevice::Touchscreen, centre);
  game.Step();
  EXPECT_EQ(aimed, 1);
  Devices::Move(PointerDevice::Touchscreen, centre + glm::vec2(5, 5));
  game.Step();
  EXPECT_EQ(aimed, 1) << "once per targeting";
  game.StepSeconds(0.3);
  EXPECT_EQ(crowd->WeaponScripts[0]->State, WeaponState::AttackingBoss);
}

// The finish camera is still moving when targeting begins: a finger held still, down before the
// finish or put down at it, aims again as the camera moves and throws the volley once the
// crosshair under it covers the boss.
class FingerHeldStill : public VolleyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FingerHeldStill, AimsAsTheCameraSettles) {
  const bool downBeforeTheFinish = GetParam();
  {
    auto& cameraObject = MakeAimableBossFinish({30, 5, -10});  // the camera still on its way to the boss
    const glm::vec2 centre(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
    if (downBeforeTheFinish) {
      Devices::Press(PointerDevice::Touchscreen, centre);
      game.Step();
    }
    int aimed = 0;
    auto sub = player->FinishCrosshair->OnBossAimed.Subscribe([&](engine::SceneObject&) { ++aimed; });
    player->OnFinishEntered(*finish);
    if (!downBeforeTheFinish) Devices::Press(PointerDevice::Touchscreen, centre);
    game.Step();
    EXPECT_EQ(aimed, 0) << "the camera does not see the boss under the finger yet";
    // Only the camera moves and the finger sends nothing new, so the aim has to be worked out
    // again from frame to frame.
    cameraObject.GetTransform().SetPosition({0, 5, -10});
    game.Step();
    EXPECT_EQ(aimed, 1);
    game.StepSeconds(0.3);
    EXPECT_EQ(aimed, 1) << "once per targeting";
    EXPECT_EQ(crowd->WeaponScripts[0]->State, WeaponState::AttackingBoss);
    Devices::Release(PointerDevice::Touchscreen, centre);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FingerHeldStill, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "DownBeforeTheFinish" : "DownAtTheFinish");
});

}  // namespace
}  // namespace crowd_test
