/*
 * Boots the whole game and moves it through states, crowd triggers, level starts and touch input,
 * then checks which virtual camera is in charge, what it follows and how it frames the scene. The
 * fixture shares one harness, the camera controller and the camera director, and its setup waits
 * for the merge table before it looks up the last two. The tests read the result in two ways:
 * Active() takes the priorities straight from the controller without a frame, while Live() steps a
 * frame and then asks the director. The blend table's test uses no fixture and boots nothing.
 */
#include "1CodeBase/CameraLogic/CameraController.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "1CodeBase/Infrastructure/Factories/GameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"
#include "Assets/Cameras/CameraRig.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/camera/CameraDirector.h"
#include "engine/camera/Camera.h"
#include "engine/input/Devices.h"
#include "engine/physics/BoxCollider.h"
#include "game/EventAccess.h"
#include "game/loop/LoopTestSupport.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::loop {
namespace {

using _1CodeBase::CameraLogic::CameraController;
namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
namespace States = _1CodeBase::Infrastructure::StateManagement::States;
using _1CodeBase::GameLogic::FinishLogic::Finish;

// Runs an action inside the next frame, as a tap would come.
class InFrame : public engine::Component {
 public:
  // Set by a test and used up by the next frame; empty means there is nothing to do.
  std::function<void()> action;

 private:
  void OnFrame() override {
    // The exchange empties the field before the call, so an action runs once, and one that stores
    // a new action while running keeps it for a later frame instead of having it wiped.
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

// The game scene's cameras, as the scene builds them.
class Cameras : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole game boots to the merge table; the tests then move it through its real states.
    game.Boot();
    auto& machine = game.Container().Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>();
    // The cast gives null both for another state and for no state yet, so the wait simply goes on,
    // for up to 600 steps. A failed assertion here is fatal in SetUp, so the test body does not
    // run with null pointers.
    ASSERT_TRUE(game.StepUntil([&] { return dynamic_cast<_1CodeBase::Infrastructure::StateManagement::States::MergeTableState*>(machine.CurrentState()) != nullptr; }, 600));
    game.Step(5);
    auto* rig = engine::FindFirstActive<CameraController>();
    ASSERT_NE(rig, nullptr);
    controller = rig;
    // The director sits on the main camera's own object, not on the rig that holds the virtual
    // cameras.
    director = engine::Camera::Main()->GetComponent<engine::CameraDirector>();
    ASSERT_NE(director, nullptr);
  }
  // Costs one frame per call, so a priority changed just before is seen by the director, and two
  // calls in a row read two successive frames. Gives an empty name when no camera is live, which
  // fails a comparison instead of crashing.
  std::string Live() {
    game.Step();
    auto* live = director->ActiveVirtualCamera();
    return live ? live->Object().Name() : "";
  }
  // Steps no frame of its own, so a test can put two state changes between two readings of Live().
  template <class TState>
  void Enter() {
    game.Container().Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>().Enter<TState>().Result();
  }
  // A trigger of its own each time: a finish lets the crowd in once per run.
  template <class TTrigger>
  TTrigger& CrowdEnters(const std::function<void(TTrigger&)>& setUp = {}) {
    auto& object = engine::SceneObject::Create("Trigger");
    object.AddComponent<engine::BoxCollider>(glm::vec3(2.0f)).SetIsTrigger(true);
    auto& trigger = object.template AddComponent<TTrigger>();
    // The setup has to run before the crowd arrives, because the trigger's reaction may depend on
    // it: the boss flag of a finish must be in place when it is entered.
    if (setUp) setUp(trigger);
    track::CrowdEnters(game, object);
    return trigger;
  }
  // The flag alone decides which of the two finish cameras is expected.
  void EnterFinish(bool boss) {
    CrowdEnters<Finish>([boss](Finish& finish) { finish.IsBossLevel = boss; });
  }
  // The index of the one camera at the active priority.
  int Active() {
    // Stays at -1 when no camera has the active priority, which matches none of the expected
    // indices.
    int found = -1;
    for (std::size_t i = 0; i < controller->_cameras.size(); ++i)
      if (controller->_cameras[i]->Priority() == CameraController::ActivePriority) {
        // A second match fails the test here but the scan goes on, so the returned index is then
        // the last one found.
        EXPECT_EQ(found, -1) << "one camera at a time";
        found = static_cast<int>(i);
      }
    return found;
  }

  // The two pointers below lead into the scene this harness runs; SetUp fills them in and the
  // fixture does not own them.
  GameHarness game;
  CameraController* controller = nullptr;
  engine::CameraDirector* director = nullptr;
};

// The cases share one game and run in order, so each begins with the camera the case before left
// active. That makes the order part of the test: the finish panel, for example, has to take over
// from the boss camera.
TEST_F(Cameras, EachEventPicksItsCameraAndTheLastOfAFrameWins) {
  ASSERT_EQ(controller->_cameras.size(), 6u);
  // The controller's list and the name table must agree in order, since the cases below use one
  // index for both.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(controller->_cameras[i]->Object().Name(), Assets::Cameras::CameraNames[i]);
  struct Case {
    std::function<void()> happen;
    int camera;
  } cases[] = {
      {[&] { Enter<States::MergeTableState>(); }, CameraController::MERGE_CAMERA_INDEX},
      {[&] { EnterFinish(false); }, CameraController::STAGE_FINISH_CAMERA_INDEX},
      {[&] { CrowdEnters<_1CodeBase::GameLogic::FinishLogic::NextStageWeapon>(); },
       CameraController::NEXT_STAGE_WEAPON_CAMERA_INDEX},
      {[&] { EnterFinish(true); }, CameraController::BOSS_FINISH_CAMERA_INDEX},
      {[] { LevelLogic::LevelFinishUITestAccess::ShowPanel(); }, CameraController::MERGE_CAMERA_INDEX},
      {[&] { Enter<States::MetaLayerState>(); }, CameraController::META_LAYER_CAMERA_INDEX},
      // Leaving the meta layer for the table.
      {[&] { Enter<States::MergeTableState>(); }, CameraController::MERGE_CAMERA_INDEX},
  };
  for (const Case& c : cases) {
    c.happen();
    // Read ahead of Live(), so the priority is checked before Live() steps its frame.
    EXPECT_EQ(Active(), c.camera);
    EXPECT_EQ(Live(), Assets::Cameras::CameraNames[c.camera]);
  }
  // Starts from a camera that belongs to neither of the two states entered next. No Live() comes
  // between them, so the merge camera gets no reading of its own.
  EnterFinish(true);
  ASSERT_EQ(Live(), "BossFinishCamera");
  Enter<States::MergeTableState>();
  Enter<States::MetaLayerState>();
  EXPECT_EQ(Live(), "MetaLayerCamera") << "two switches in one frame: the last one counts";
}

TEST_F(Cameras, AFirstLookAtTheLevelsTargetComesBeforeTheRunCameraAFrameLater) {
  auto& manager = engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
  auto& level = engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
  auto& tap = engine::SceneObject::Create("Tap").AddComponent<InFrame>();
  // Captures the locals by reference, which holds because the first Live() below runs it while
  // they are still in scope. The check inside the action shows that the target camera is chosen
  // during StartLevel() itself, not a frame later.
  tap.action = [&] {
    LevelLogic::LevelManagerTestAccess::LevelStarted(manager);
    level.StartLevel();
    EXPECT_EQ(Active(), CameraController::NEXT_STAGE_WEAPON_CAMERA_INDEX);
  };
  EXPECT_EQ(Live(), "NextStageWeaponCamera");
  // This second call steps the following frame, where the run camera takes over without any
  // further event.
  EXPECT_EQ(Live(), "RunCamera");
  EXPECT_TRUE(director->IsBlending()) << "from the target down to the crowd";

  manager.SetWasCurrentLevelTargetShown(true);
  // Takes the priority away from the run camera first; otherwise the last check could pass on what
  // the first start left behind.
  Enter<States::MergeTableState>();
  LevelLogic::LevelManagerTestAccess::LevelStarted(manager);
  level.StartLevel();
  EXPECT_EQ(Active(), CameraController::RUN_CAMERA_INDEX) << "a target seen before: the run camera at once";
}

// Announces the same player twice, first without a movement and then with one that has a tracker,
// and compares the run camera's targets after each.
TEST_F(Cameras, TheRunCameraFollowsTheCrowdsTrackerWhenThePlayerHasOne) {
  auto* run = controller->_cameras[CameraController::RUN_CAMERA_INDEX].Get();
  // The booted game's own player is followed already.
  auto* booted = run->Follow();
  ASSERT_NE(booted, nullptr);
  auto& playerObject = engine::SceneObject::Create("Player");
  auto& player = playerObject.AddComponent<_1CodeBase::GameLogic::PlayerLogic::Player>();
  _1CodeBase::Infrastructure::Factories::GameFactoryTestAccess::PlayerCreated(player);
  EXPECT_EQ(run->Follow(), booted) << "no movement, no tracker: nothing changes";
  // The movement wakes with its input service, as the container makes it.
  playerObject.SetActive(false);
  // Added while the object is inactive, so that waking waits for SetActive(true), after the input
  // service and the tracker are both in place.
  auto& movement = playerObject.AddComponent<_1CodeBase::GameLogic::PlayerLogic::PlayerMovement>();
  movement.Construct(game.Container().Resolve<_1CodeBase::Services::Input::IInputService>());
  movement.SetSwordsTracker(&playerObject.CreateChild("SwordsTracker").GetTransform());
  playerObject.SetActive(true);
  // The camera reaches the tracker through this link, so it is set before the player is announced
  // again.
  player.PlayerMovement = &movement;
  _1CodeBase::Infrastructure::Factories::GameFactoryTestAccess::PlayerCreated(player);
  EXPECT_EQ(run->Follow(), movement.SwordsTracker());
  EXPECT_EQ(run->LookAt(), movement.SwordsTracker());
  // Covers the first announcement too: a player without a movement must not log an error either.
  EXPECT_TRUE(game.Errors().empty());
}

// Steered hard to either side, the run camera moves along without turning, so the track runs
// straight up the screen, and the widest row of the crowd stays on the track.
TEST_F(Cameras, SteeringToTheLimitKeepsTheTrackStraightAndTheWholeCrowdOnIt) {
  Enter<States::LevelState>();
  auto* player = engine::FindFirstActive<_1CodeBase::GameLogic::PlayerLogic::Player>();
  ASSERT_NE(player, nullptr);
  auto& movement = *player->PlayerMovement;
  auto& crowd = *player->PlayerWeapons;
  // The pool fills a sword a frame, and steering waits while the level's target is shown.
  game.StepSeconds(4.0);
  ASSERT_FALSE(crowd.WeaponScripts.empty());
  // Thirteen copies of the front sword on top of at least one already there give the fourteen
  // asserted below.
  crowd.DuplicateWeapons(13, *crowd.WeaponScripts.front());
  game.Step();
  ASSERT_GE(crowd.Weapons.size(), 14u);
  const auto* platform = engine::FindFirstActive<LevelLogic::ProceduralLevelGenerator>()->Object().FindChild("Platform");
  ASSERT_NE(platform, nullptr);
  // Takes the platform's world scale as its full width, so half of it is the distance from the
  // centre line to an edge: a scale of 10 would give 5.
  const float halfWidth = platform->GetTransform().LossyScale().x * 0.5f;
  const float trackX = platform->GetTransform().Position().x;
  // Positions are sword centres, so this is added to reach the blade's outer side. With a half
  // width of 5, a centre at 4.75 would just fit.
  constexpr float kSwordHalfWidth = 0.25f;

  glm::vec2 finger{540.0f, 900.0f};
  engine::input::Devices::Press(engine::input::PointerDevice::Touchscreen, finger);
  game.Step(2);
  for (float side : {1.0f, -1.0f}) {
    bool atLimit = false;
    for (int frame = 0; frame < 240; ++frame) {
      // Moves 8 pixels a frame until the holder reaches its limit, then holds still. The second
      // side starts from where the finger stopped and drags it back across.
      if (!atLimit) finger.x += side * 8.0f;
      engine::input::Devices::Move(engine::input::PointerDevice::Touchscreen, finger);
      game.Step();
      ASSERT_EQ(Live(), "RunCamera");
      // Checked on each frame of the drag and not just at its end, so a turn that later
      // straightens out is caught as well.
      const glm::vec3 forward = engine::Camera::Main()->GetTransform().Forward();
      ASSERT_NEAR(forward.x, 0.0f, 1e-4f) << "the camera turned at holder x "
                                          << movement.SwordsHolder()->LocalPosition().x;
      // Multiplying by the side gives the signed limit, so the left pass compares with -_xLimit.
      atLimit = std::abs(movement.SwordsHolder()->LocalPosition().x - side * movement._xLimit) < 1e-3f;
      // Even when the limit is reached early, the pass lasts at least 32 frames (0 to 31) before
      // the row is measured.
      if (atLimit && frame > 30) break;
    }
    ASSERT_TRUE(atLimit) << "never reached the limit on side " << side;
    float outermost = 0.0f;
    for (auto& sword : crowd.Weapons)
      if (auto* o = sword.Get()) {
        const float x = o->GetTransform().Position().x - trackX;
        outermost = std::max(outermost, std::abs(x));
        EXPECT_LE(std::abs(x) + kSwordHalfWidth, halfWidth) << o->Name() << " hangs over the edge at x " << x;
      }
    // Guards the edge check above, which a narrow or empty crowd would pass without proving
    // anything: some sword must stand over 2 units beyond the holder's limit.
    EXPECT_GT(outermost, movement._xLimit + 2.0f) << "the widest row is full";
  }
  engine::input::Devices::Release(engine::input::PointerDevice::Touchscreen, finger);
  // The devices are reached through static calls, not through the fixture, so the finger's state
  // is cleared here for whatever runs next.
  engine::input::Devices::Reset();
}

// The table stands off the track; its camera must find it after a blend from anywhere.
TEST_F(Cameras, TheMergeCameraFramesTheWholeTable) {
  auto* tableTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow("MergeTable"));
  ASSERT_NE(tableTemplate, nullptr);
  auto& table = engine::Instantiate(*tableTemplate);
  // Brings up another camera first and gives it three seconds, so that entering the merge table
  // starts a real change of view; three more seconds pass before measuring.
  CrowdEnters<_1CodeBase::GameLogic::FinishLogic::NextStageWeapon>();
  game.StepSeconds(3.0);
  Enter<States::MergeTableState>();
  game.StepSeconds(3.0);
  auto* camera = engine::Camera::Main();
  const auto rect = camera->PixelRect();
  const auto slots = table.FindComponentsInChildren<_1CodeBase::GameLogic::MergeTableLogic::MaterialSlot>(true);
  ASSERT_EQ(slots.size(), 12u);
  for (auto* slot : slots) {
    const glm::vec3 s = camera->WorldToScreen(slot->GetTransform().Position());
    // A point behind the camera can still project inside the screen rectangle, so the depth is
    // checked as well as the position.
    EXPECT_GT(s.z, 0.0f) << slot->Object().Name();
    EXPECT_TRUE(s.x > rect.x && s.x < rect.x + rect.width && s.y > rect.y && s.y < rect.y + rect.height)
        << slot->Object().Name() << " at " << s.x << ", " << s.y;
  }
}

// Blends refer to cameras by name, so a misspelt name would match no camera; both ends of each
// entry are looked up in the rig's name table.
TEST(CameraBlends, NameTheRigsCameras) {
  const auto blends = Assets::Cameras::Blends();
  for (const auto& entry : blends.Entries())
    for (const std::string& name : {entry.from, entry.to})
      EXPECT_NE(std::find(Assets::Cameras::CameraNames.begin(), Assets::Cameras::CameraNames.end(), name),
                Assets::Cameras::CameraNames.end())
          << name;
  // The change from the target to the run camera, which must glide rather than jump.
  EXPECT_FALSE(blends.Find("NextStageWeaponCamera", "RunCamera").IsCut());
}

// Builds a level by hand with both a weapon and a boss, then initialises it twice with just the
// boss flag changed. The flag, not the mere presence of a boss, must therefore pick the target.
TEST_F(Cameras, TheTargetCameraLooksAtTheBossOrAtTheNextStagesWeapon) {
  auto* target = controller->_cameras[CameraController::NEXT_STAGE_WEAPON_CAMERA_INDEX].Get();
  auto& levelObject = engine::SceneObject::Create("Level");
  auto& level = levelObject.AddComponent<LevelLogic::Level>();
  auto& finish = levelObject.CreateChild("Finish").AddComponent<Finish>();
  auto& weapon = finish.Object().CreateChild("NextStageWeapon").GetTransform();
  finish.NextStageWeapon = &weapon;
  auto& boss = engine::SceneObject::Create("Boss").AddComponent<_1CodeBase::GameLogic::FinishLogic::Boss>();
  finish.Boss = &boss;
  level.Finish = &finish;
  auto& manager = engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
  auto& staticData = game.Container().Resolve<_1CodeBase::Services::StaticData::IStaticDataService>();
  auto& saves = game.Container().Resolve<_1CodeBase::Services::SaveLoad::ISaveLoadService>();
  level.Initialize(staticData, false, manager, saves);
  EXPECT_EQ(target->LookAt(), &weapon);
  EXPECT_EQ(target->Follow(), &weapon);
  level.IsBossLevel = true;
  level.Initialize(staticData, false, manager, saves);
  EXPECT_EQ(target->LookAt(), &boss.GetTransform());
}

}  // namespace
}  // namespace forgerun::testing::loop
