/*
 * Plays the movement and finish hints of the tutorial canvas through simulated time and touches,
 * checking when they appear, when they go and what is saved. The fixture boots the game to its
 * main scene and builds the canvas, but leaves the hints unconstructed. Each test calls Construct
 * itself, after setting any saved flags it needs, and then starts a run or enters a finish.
 * Subscriber counts show whether a hint is still listening, and saved flags are read back through
 * a separate service.
 */
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/UI/Tutorials/FinishTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MovementTutorialUI.h"
#include "Assets/Screens/LevelScreens.h"
#include "engine/core/Screen.h"
#include "engine/input/Devices.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "game/loop/LoopTestSupport.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::loop {
namespace {

namespace Tutorials = _1CodeBase::UI::Tutorials;
namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
using _1CodeBase::GameLogic::FinishLogic::Finish;
using engine::input::Devices;
using engine::input::PointerDevice;

class TutorialScreen : public ::testing::Test {
 protected:
  // Boot must reach the main scene within the step limit before anything is resolved. If the
  // assertion fails, the test body is skipped, so the pointers below are never used while null.
  void SetUp() override {
    game.Boot();
    ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 60));
    saveLoad = &game.Container().Resolve<_1CodeBase::Services::SaveLoad::SaveLoadService>();
    input = &game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
    screen = &Instantiate(Assets::Screens::TutorialCanvasTemplate());
  }
  // Each call creates a new level, so calling it twice in one test stands for a second run under
  // the same hint.
  void StartRun() {
    auto& level = engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
    level.StartLevel();
    input->EnableRunInput();
  }
  // The step between press and release gives the touch a frame of its own; without it both would
  // fall in the same frame.
  void Press() {
    Devices::Press(PointerDevice::Touchscreen, {300, 400});
    game.Step();
    Devices::Release(PointerDevice::Touchscreen, {300, 400});
    game.Step();
  }
  // The boss flag is set before the crowd arrives, because the hint reacts to the entry itself.
  void EnterFinish(bool boss) {
    auto& object = engine::SceneObject::Create("Finish");
    object.AddComponent<engine::BoxCollider>(glm::vec3(2.0f)).SetIsTrigger(true);
    object.AddComponent<Finish>().IsBossLevel = boss;
    track::CrowdEnters(game, object);
  }
  // A finger that brings the crosshair over a boss standing where it first pointed.
  void AimAtBoss(_1CodeBase::GameLogic::PlayerLogic::FinishCrosshair& crosshair) {
    // The crosshair object is made by hand in these tests, so it gets its aim child here, before
    // targeting is switched on.
    crosshair._crosshair = &crosshair.Object().CreateChild("Aim");
    crosshair.EnableTargeting(nullptr);
    const glm::vec2 centre(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
    Devices::Press(PointerDevice::Touchscreen, centre);
    // This step lets the aim take its place under the finger; the boss's position is worked out
    // from it below.
    game.Step();
    auto& boss = engine::SceneObject::Create("Boss");
    boss.SetTag("Boss");
    // On the aim's line, within its reach of the camera.
    const glm::vec3 eye = engine::Camera::Main()->GetTransform().Position();
    // The boss goes 50 units from the camera along the ray through the aim. With the eye at the
    // origin and the aim at (0, 0, 10), it would stand at (0, 0, 50).
    boss.GetTransform().SetPosition(eye + glm::normalize(crosshair._crosshair->GetTransform().Position() - eye) * 50.0f);
    boss.AddComponent<engine::BoxCollider>(glm::vec3(4.0f));
    game.Step();
    // One pixel each way is a fresh movement of the finger, yet small enough to keep the ray on
    // the boss's collider.
    Devices::Move(PointerDevice::Touchscreen, centre + glm::vec2(1.0f, 1.0f));
    game.Step();
    Devices::Release(PointerDevice::Touchscreen, centre + glm::vec2(1.0f, 1.0f));
    game.Step();
    EXPECT_TRUE(crosshair.BossAimed());
  }
  // A new service starts without the fixture's data in memory, so what it returns has been through
  // a real save and load.
  _1CodeBase::Data::TutorialsData Saved() {
    _1CodeBase::Services::SaveLoad::SaveLoadService fresh;
    fresh.LoadTutorialsData();
    return fresh.TutorialsData();
  }

  GameHarness game;
  // Borrowed from the game's container and scene, not owned; they are set in SetUp once the boot
  // is done.
  _1CodeBase::Services::SaveLoad::SaveLoadService* saveLoad = nullptr;
  _1CodeBase::Services::Input::IInputService* input = nullptr;
  engine::SceneObject* screen = nullptr;
};

TEST_F(TutorialScreen, APressBeforeTheHintShowsDismissesItForGoodAndKeepsTheOtherFlags) {
  // Set before Construct so the later save has other flags to preserve; losing either would bring
  // back a tutorial already seen.
  saveLoad->TutorialsData().MergeTutorialShown = true;
  saveLoad->TutorialsData().FinishTutorialShown = true;
  auto& movement = *screen->GetComponent<Tutorials::MovementTutorialUI>();
  movement.Construct(*saveLoad, *input);
  StartRun();
  // The press comes at 2 seconds, before the hint is due at 3.5. The next 3 seconds carry the run
  // past that moment, so a hint that was merely late would show up.
  game.StepSeconds(2.0);
  Press();
  game.StepSeconds(3.0);
  EXPECT_FALSE(movement._tutorial->ActiveSelf());
  StartRun();
  game.StepSeconds(4.0);
  EXPECT_FALSE(movement._tutorial->ActiveSelf()) << "a dismissed hint never returns";
  auto saved = Saved();
  EXPECT_TRUE(saved.MovementTutorialShown);
  EXPECT_TRUE(saved.MergeTutorialShown && saved.FinishTutorialShown);
}

TEST_F(TutorialScreen, TheMovementHintSwingsFromThreeAndAHalfSecondsUntilThePlayerSteers) {
  auto& movement = *screen->GetComponent<Tutorials::MovementTutorialUI>();
  movement.Construct(*saveLoad, *input);
  StartRun();
  game.StepSeconds(3.4);
  EXPECT_FALSE(movement._tutorial->ActiveSelf());
  // 3.4 + 0.2 gives 3.6 seconds, so the two checks bracket the 3.5 second delay.
  game.StepSeconds(0.2);
  ASSERT_TRUE(movement._tutorial->ActiveSelf());
  const float x = movement._handIcon->AnchoredPosition().x;
  game.StepSeconds(0.5);
  EXPECT_GT(movement._handIcon->AnchoredPosition().x, x) << "the hand swings towards 190";
  Press();
  EXPECT_FALSE(movement._tutorial->ActiveSelf());
  // Kill returns how many tweens it stopped, so 0 means that dismissing the hint had already ended
  // the swing.
  EXPECT_EQ(engine::Tween::Kill(*movement._handIcon), 0) << "its swing is stopped";
  EXPECT_TRUE(Saved().MovementTutorialShown);
  EXPECT_FALSE(Saved().FinishTutorialShown);
}

TEST_F(TutorialScreen, TheFinishHintWaitsForABossFinishAndLeavesWithTheFirstAim) {
  auto& crosshair = engine::SceneObject::Create("Crosshair").AddComponent<_1CodeBase::GameLogic::PlayerLogic::FinishCrosshair>();
  auto& hint = *screen->GetComponent<Tutorials::FinishTutorialUI>();
  hint.Construct(*saveLoad, &crosshair);
  // The normal finish comes first, on the same hint, which also shows that it does not use up the
  // hint before the boss finish.
  EnterFinish(false);
  EXPECT_FALSE(hint._tutorial->ActiveSelf()) << "a normal finish shows nothing";
  EnterFinish(true);
  EXPECT_TRUE(hint._tutorial->ActiveSelf());
  // The finishes entered above bring listeners of their own; the hint's is one of these.
  const auto withHint = Finish::OnFinishEntered.SubscriberCount();
  AimAtBoss(crosshair);
  EXPECT_FALSE(hint._tutorial->ActiveSelf());
  EXPECT_EQ(Finish::OnFinishEntered.SubscriberCount(), withHint - 1) << "its handler goes with the hint";
  EXPECT_FALSE(crosshair.OnBossAimed.HasSubscribers());
  EXPECT_TRUE(Saved().FinishTutorialShown);

  // After a restart with the flag set nothing listens.
  const auto before = Finish::OnFinishEntered.SubscriberCount();
  auto& again = Instantiate(Assets::Screens::TutorialCanvasTemplate());
  again.GetComponent<Tutorials::FinishTutorialUI>()->Construct(*saveLoad, &crosshair);
  EXPECT_EQ(Finish::OnFinishEntered.SubscriberCount(), before);
}

TEST_F(TutorialScreen, ADisabledFinishHintStopsListening) {
  auto& crosshair = engine::SceneObject::Create("Crosshair").AddComponent<_1CodeBase::GameLogic::PlayerLogic::FinishCrosshair>();
  auto& hint = *screen->GetComponent<Tutorials::FinishTutorialUI>();
  // Taken before Construct, so an equal count at the end means disabling removed whatever
  // Construct had added, even though the hint was never shown.
  const auto before = Finish::OnFinishEntered.SubscriberCount();
  hint.Construct(*saveLoad, &crosshair);
  hint.SetEnabled(false);
  EXPECT_EQ(Finish::OnFinishEntered.SubscriberCount(), before);
  EXPECT_FALSE(crosshair.OnBossAimed.HasSubscribers());
}

}  // namespace
}  // namespace forgerun::testing::loop
