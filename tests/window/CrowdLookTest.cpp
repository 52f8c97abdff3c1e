// The crowd in the window: swords fanned out in rows, a sword falling off an obstacle, a
// sliceable cut into halves, the volley flying at the boss.
#include "tests/game/MergeTableFakes.h"
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Input/InputService.h"
#include "Assets/Infrastructure/PhysicsLayers.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "Assets/Player/PlayerTemplates.h"
#include "Assets/Track/TrackTemplates.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <cstdlib>

namespace forgerun::window_tests {
namespace {

using namespace _1CodeBase::GameLogic;
namespace Look = Assets::Look;

// Plays the sword crowd in a real window and checks both the game state and the pixels drawn.
// SetUp builds a track, a merge table, a level and a player whose crowd the tests work on. A test
// starts the level, grows the crowd with AddWeapon, then moves time on with Frames or RunBy. After
// that Shoot takes a picture, At reads the colour under a world point, and Keep can copy the
// picture aside.
class CrowdLookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip inside the base SetUp returns from that function alone, so without this check the
    // rest would go on building a scene in a skipped test.
    if (IsSkipped()) return;
    engine::Physics::ResetSettings();
    Assets::PhysicsLayers::Register();  // the reset forgot the game's layers
    Look::ApplyRenderSettings();
    engine::Instantiate(engine::ObjectTemplate(Look::BuildSun()));
    auto& floor = engine::SceneObject::Create("Track");
    floor.GetTransform().SetPosition({0, 0, 100});
    floor.GetTransform().SetLocalScale({14, 1, 260});
    floor.AddComponent<engine::MeshRenderer>(Look::Meshes::Plane(), Look::Plain(Look::Palette::Track));
    // Made before the player, because the beforeWake hook below dereferences it.
    input = std::make_unique<_1CodeBase::Services::Input::InputService>();
    auto& table = engine::SceneObject::Create("MergeTable");
    mergeTable = &table.AddComponent<MergeTableLogic::MergeTable>();
    mergeTable->TableWeapon = &table.CreateChild("TableWeapon").AddComponent<MergeTableLogic::TableWeapon>();
    mergeTable->TableWeapon->UpdateSword(3, 0, 0);
    factory.levelManager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
    level = &engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
    engine::InstantiateOptions options;
    options.position = glm::vec3(0.0f, Assets::Player::PlayerStandHeight, 0.0f);
    // Runs before the new object wakes, so the movement component already has its input by then;
    // calling Construct after Instantiate returns would be too late for that.
    options.beforeWake = [this](engine::SceneObject& o) { o.GetComponent<PlayerLogic::PlayerMovement>()->Construct(*input); };
    auto& o = engine::Instantiate(*Assets::Player::PlayerTemplate(), options);
    player = o.GetComponent<PlayerLogic::Player>();
    crowd = o.GetComponent<PlayerLogic::PlayerWeapons>();
    // The factory and the merge table are passed, the other three arguments are null. A new test
    // that leads the player into code using one of those has to supply it here.
    player->Construct(nullptr, nullptr, &factory, mergeTable, nullptr);
    // Behind and above the crowd, riding with the player.
    camera = &AddMainCamera({0, 7, -20}, {0, 0, 2});
    camera->GetTransform().SetParent(&o.GetTransform(), true);
  }
  void TearDown() override {
    input.reset();
    WindowTest::TearDown();
    // Physics settings outlast the scene, so they are reset again here to keep the layers
    // registered in SetUp from reaching the next test.
    engine::Physics::ResetSettings();
  }
  // Each frame advances by the fixed kFrameDelta, so simulated time follows from n and not from
  // the speed of the machine.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) _driver->Frame(engine::WindowDriver::kFrameDelta);
  }
  // Does nothing unless FORGERUN_KEEP_SHOTS names a folder. It copies the current shot.png, so
  // call it right after the Shoot it is meant to keep; a file of the same name from an earlier run
  // is replaced.
  void Keep(const char* name) {
    if (const char* dir = std::getenv("FORGERUN_KEEP_SHOTS")) {
      std::filesystem::create_directories(dir);
      std::filesystem::copy_file(_dir / "shot.png", std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // Projects with the camera's present pose, and the camera moves with the player: sample a shot
  // before running on. Depth is dropped, so the colour is that of whatever is drawn in front at
  // that pixel.
  glm::vec3 At(const Shot& shot, glm::vec3 world) { return shot.AtScreen(glm::vec2(camera->WorldToScreen(world))); }
  // Splits the way into equal steps with a frame after each, so that things along the track are
  // met and not jumped over: 14 units in 40 frames is 0.35 a step. The position is read afresh
  // each time, which keeps any movement the frame itself made.
  void RunBy(float dz, int frames) {
    engine::Transform& t = player->GetTransform();
    for (int i = 0; i < frames; ++i) {
      t.SetPosition(t.Position() + glm::vec3(0, 0, dz / static_cast<float>(frames)));
      _driver->Frame(engine::WindowDriver::kFrameDelta);
    }
  }

  std::unique_ptr<_1CodeBase::Services::Input::InputService> input;
  // Handed to the player by address, so it has to live as long as the fixture.
  merge_test::FakeGameFactory factory;
  MergeTableLogic::MergeTable* mergeTable = nullptr;
  LevelLogic::Level* level = nullptr;
  PlayerLogic::Player* player = nullptr;
  PlayerLogic::PlayerWeapons* crowd = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(CrowdLookTest, SwordsFanOutInRowsBreakOnObstaclesAndCutSliceables) {
  level->StartLevel();
  Frames(3);
  // Also ends when AddWeapon refuses, so a full crowd cannot make this loop forever.
  while (crowd->Weapons.size() < 12 && crowd->AddWeapon()) {
  }
  Frames(30);
  Shot rows = Shoot();
  Keep("crowd-rows.png");
  // Bare track beside the crowd, read from the same picture, is the colour a blade has to differ
  // from.
  const glm::vec3 floor = At(rows, {-6.0f, 0.01f, -3.0f});
  int drawn = 0;
  for (auto& sword : crowd->Weapons) {
    glm::vec3 p = sword->GetTransform().Position();
    // For a sword whose pivot is at SwordPivotHeight the two heights cancel, and the probe lands
    // on the blade 0.45 above the track.
    if (!Near(At(rows, p + glm::vec3(0, 0.45f - Assets::Player::SwordPivotHeight, 0)), floor, 0.08f)) ++drawn;
  }
  EXPECT_GE(drawn, 10) << "the blades stand in their rows";

  auto& obstacle = engine::Instantiate(*Assets::Track::ObstacleTemplate(), {-3.2f, 0, 6}, glm::quat(1, 0, 0, 0));
  auto& sliceable = engine::Instantiate(*Assets::Track::SliceableTemplate(), {0.9f, 0, 8}, glm::quat(1, 0, 0, 0));
  sliceable.GetComponent<MapElements::Sliceable>()->SetActiveModel(0);
  (void)obstacle;
  RunBy(14.0f, 40);
  EXPECT_LT(crowd->Weapons.size(), 12u) << "swords broke on the obstacle";
  EXPECT_TRUE(sliceable.GetComponent<MapElements::Sliceable>()->IsSliced);
  Shoot();
  Keep("crowd-break-and-cut.png");
}

// A block in the middle of fifteen swords: the middle lanes break and lie fallen on the track
// behind it while the rest run on in their places.
TEST_F(CrowdLookTest, SwordsBrokenOnABlockFallInView) {
  level->StartLevel();
  Frames(3);
  while (crowd->Weapons.size() < 15 && crowd->AddWeapon()) {
  }
  Frames(30);
  // Refs and not plain pointers, so a sword destroyed meanwhile shows up as empty in the check
  // below.
  std::vector<engine::Ref<SwordLogic::Weapon>> broken;
  // Declared after the list it fills, and therefore destroyed before it.
  auto sub = SwordLogic::Weapon::OnWeaponBroken.Subscribe([&](SwordLogic::Weapon& w) { broken.emplace_back(&w); });
  engine::Instantiate(*Assets::Track::ObstacleTemplate(), {0.0f, 0, 6.0f}, glm::quat(1, 0, 0, 0));
  RunBy(16.0f, 50);
  ASSERT_FALSE(broken.empty());
  // No sword may be lost or counted twice: with 4 broken, 11 must still run.
  EXPECT_EQ(crowd->Weapons.size() + broken.size(), 15u);
  Frames(20);
  Shot shot = Shoot();
  Keep("crowd-fallen-on-block.png");
  const glm::vec3 sky = At(shot, {0.0f, 60.0f, 200.0f});
  for (auto& w : broken) {
    ASSERT_TRUE(w) << "still lying there";
    EXPECT_GT(w->GetTransform().Position().y, -0.3f) << "on the track, not under it";
    EXPECT_FALSE(Near(At(shot, w->GetTransform().Position()), sky, 0.05f)) << "drawn";
  }
}

TEST_F(CrowdLookTest, TheVolleyFliesAtTheBoss) {
  level->StartLevel();
  Frames(3);
  while (crowd->Weapons.size() < 20 && crowd->AddWeapon()) {
  }
  Frames(20);
  auto& finishObject = engine::SceneObject::Create("Finish");
  finishObject.GetTransform().SetPosition({0, 0, 4});
  auto& finish = finishObject.AddComponent<FinishLogic::Finish>();
  finish.IsBossLevel = true;
  auto& bossObject = finishObject.CreateChild("Boss");
  bossObject.SetTag("Boss");
  bossObject.GetTransform().SetPosition({0, 3, 22});
  bossObject.AddComponent<engine::BoxCollider>(glm::vec3(6.0f));
  Look::AddPart(bossObject, "Body", Look::Meshes::Box(), Look::Toon(Look::Palette::Boss), {}, glm::vec3(6.0f));
  // The boss is a cube of 6 centred at height 3 and z 22, so it stands on the track with its front
  // face at z 19, which is where the crosshair is put later.
  auto& boss = bossObject.AddComponent<FinishLogic::Boss>();
  boss.InitialHealth = boss.Health = 1000;
  bossObject.AddComponent<FinishLogic::VoxelDestructiblePart>().Init(boss, 1000);
  finish.Boss = &boss;
  // Player and crowd are told of the finish directly, once it is fully built, without running into
  // it.
  player->OnFinishEntered(finish);
  crowd->OnFinishEntered(finish);
  Frames(50);
  Shoot();
  Keep("crowd-spread.png");
  auto* crosshair = player->FinishCrosshair->_crosshair.Get();
  ASSERT_NE(crosshair, nullptr);
  crosshair->GetTransform().SetPosition({0, 3, 19});
  player->OnBossAimed(*crosshair);
  Frames(90);
  Shot volley = Shoot();
  Keep("crowd-volley.png");
  // Both checks read the same moment: some swords must have struck while at least one is still on
  // its way. The 90 frames above have to suit both.
  int flying = 0;
  for (auto& sword : crowd->Weapons)
    if (sword && sword->GetComponent<SwordLogic::Weapon>()->State == SwordLogic::WeaponState::AttackingBoss) ++flying;
  EXPECT_GT(flying, 0);
  EXPECT_LT(boss.Health, 1000) << "swords struck the boss";
}

}  // namespace
}  // namespace forgerun::window_tests
