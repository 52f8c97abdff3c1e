// The runner's track as a player sees it: gates with their labels on the track, the finish rows
// with their health, a boss of blocks.
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Assets.h"
#include "Assets/Finish/FinishTemplates.h"
#include "Assets/Look/Models.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/random/Random.h"

namespace forgerun::window_tests {
namespace {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;

// Lays a generated track for each test and looks at single pixels of it, found by projecting world
// positions through the test's own camera.
class TrackLookTest : public WindowTest {
 protected:
  // A laid track of a few runs in.
  engine::SceneObject& LayTrack() {
    Assets::RegisterAll();
    // Seeded before anything is generated, so the track comes out the same on each run.
    engine::Random::InitState(7);
    Assets::Look::ApplyRenderSettings();
    engine::Instantiate(engine::ObjectTemplate(Assets::Look::BuildSun()));
    auto* managerTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
        _1CodeBase::Infrastructure::AssetManagement::AssetAddress::LevelManagerPath));
    auto& managerObject = engine::SceneObject::Create("LevelManager");
    // This is the manager the generator works with. The one inside the loaded template is only
    // read for its level prefab.
    auto& manager = managerObject.AddComponent<LevelLogic::LevelManager>();
    manager.SetRunsCompleted(6);
    auto& table = managerObject.AddComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
    auto& level =
        engine::Instantiate(*managerTemplate->Root().GetComponent<LevelLogic::LevelManager>()->ProceduralLevelPrefab);
    auto* l = level.GetComponent<LevelLogic::Level>();
    // Matches the six completed runs set on the manager. Both are in place before Initialize,
    // which generates from them.
    l->Index = 6;
    level.GetComponent<LevelLogic::ProceduralLevelGenerator>()->Initialize(manager, table, *l);
    return level;
  }
  // Copies the latest shot, so it belongs right after Shoot. The name carries its own extension.
  void Keep(const char* name) {
    if (const char* dir = std::getenv("FORGERUN_KEEP_SHOTS"))
      std::filesystem::copy_file(_dir / "shot.png", std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(TrackLookTest, TheFirstGatePairStandsOnTheTrackInItsColours) {
  auto& level = LayTrack();
  // Six units up, looking forward along z, the direction in which the track runs.
  auto& camera = AddMainCamera({0.0f, 6.0f, 4.0f}, {0.0f, 1.5f, 24.0f});
  Shot shot = Shoot(3);
  Keep("track.png");
  auto* pair = level.FindChild("GatesHolder")->Children().front().get();
  // Raised 0.8 from the gate's origin so that the point falls on the panel and not on its foot.
  const glm::vec3 gate = pair->Children()[0]->GetTransform().Position() + glm::vec3(0.0f, 0.8f, 0.0f);
  // The see-through panel tints the track behind it blue.
  glm::vec3 panel = shot.AtScreen(glm::vec2(camera.WorldToScreen(gate)));
  EXPECT_GT(panel.b, panel.r + 0.2f) << Show(panel);
  // The track's floor under the camera.
  glm::vec3 floor = shot.AtScreen(glm::vec2(camera.WorldToScreen({0.0f, 0.0f, 12.0f})));
  // A sum over 1.8 means the channels average more than 0.6, so the floor must be light, whatever
  // its tint.
  EXPECT_GT(floor.r + floor.g + floor.b, 1.8f) << Show(floor);
}

TEST_F(TrackLookTest, TheFinishShowsItsRowsAndABossIsMadeOfBlocks) {
  auto& level = LayTrack();
  auto* finish = level.FindChild("Finish");
  const glm::vec3 at = finish->GetTransform().Position();
  // Rows as the configuration fills them.
  _1CodeBase::StaticData::StaticDataService staticData;
  const auto& prisms = finish->GetComponent<_1CodeBase::GameLogic::FinishLogic::Finish>()->_prisms;
  // Three prisms share a row: indices 0 to 2 take the first health value, 3 to 5 the second. The
  // configuration needs a value for every row the finish has.
  for (std::size_t i = 0; i < prisms.size(); ++i) prisms[i]->SetHealth(staticData.FinishConfig()->RowsHealth[i / 3]);
  // Set 6 units to the side and 16 further on, so the boss and the rows fit in one picture. The
  // quaternion, w first, means no rotation.
  auto& boss = engine::Instantiate(*Assets::Finish::BossTemplate(0), at + glm::vec3(6.0f, 0.0f, 16.0f),
                                   glm::quat(1, 0, 0, 0));
  auto* b = boss.GetComponent<_1CodeBase::GameLogic::FinishLogic::Boss>();
  // The starting health is applied first and then lowered to 300 of 420, so the boss is drawn
  // partly damaged.
  b->InitialHealth = 420;
  b->SetInitialHealth();
  b->SetHealth(300);
  auto& camera = AddMainCamera(at + glm::vec3(0.0f, 9.0f, -14.0f), at + glm::vec3(0.0f, 1.0f, 14.0f));
  Shot shot = Shoot(3);
  Keep("finish.png");
  // Index 2 is the last prism of the first row.
  glm::vec3 prism =
      shot.AtScreen(glm::vec2(camera.WorldToScreen(prisms[2]->GetTransform().Position() + glm::vec3(0.0f, 0.6f, 0.0f))));
  EXPECT_GT(prism.b, prism.r) << Show(prism);
  // Three units above the boss's origin, to hit its body.
  glm::vec3 block = shot.AtScreen(glm::vec2(camera.WorldToScreen(boss.GetTransform().Position() + glm::vec3(0, 3.0f, 0))));
  EXPECT_GT(block.b, block.g) << Show(block);
}

}  // namespace
}  // namespace forgerun::window_tests
