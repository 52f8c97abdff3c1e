/*
 * Assembles the template of a whole level and of the level manager that carries it. LevelTemplate
 * hangs the platform, markers, empty holders, finish, surroundings and a hand-made layout under
 * one root. It gives the generator pointers to these, along with the templates and counts it works
 * from. The order matters in places, because later steps read components and offsets set by
 * earlier ones. LevelManagerTemplate adds the boss templates, and RegisterLevelTemplates enters
 * the result in the asset catalogue.
 */
#include "Assets/Level/LevelTemplates.h"

#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "1CodeBase/GameLogic/LevelLogic/GateGenerator.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Assets.h"
#include "Assets/Finish/FinishTemplates.h"
#include "Assets/Gates/GateTemplates.h"
#include "Assets/Level/TrackElements.h"
#include "Assets/Track/TrackTemplates.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/TrackLook.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

#include <tuple>

#include <fmt/format.h>

namespace Assets::Level {
namespace {

using namespace _1CodeBase::GameLogic;
using _1CodeBase::GameLogic::Gates::OperationTypes;
namespace GameGates = _1CodeBase::GameLogic::Gates;
namespace Look = Assets::Look;

// Makes an empty child that only marks a place or groups other objects. The returned transform
// belongs to that child, so callers may keep its address for as long as the tree lives.
engine::Transform& Point(engine::SceneObject& root, const char* name, glm::vec3 at) {
  auto& o = root.CreateChild(name);
  o.GetTransform().SetLocalPosition(at);
  return o.GetTransform();
}

// A hand-made first run: two pairs of gates and a line of coins.
engine::SceneObject& BuildPreset(engine::SceneObject& root, const LevelLogic::GateGenerator& gates) {
  auto& preset = root.CreateChild("PresetLevel_0");
  // Starts switched off, like the surroundings, so the hand-made gates do not stand on the track
  // together with generated ones.
  preset.SetActive(false);
  struct PairSpec {
    float z;
    OperationTypes left;
    int leftModifier;
    OperationTypes right;
    int rightModifier;
  };
  // Gates stand at z 60, 140 and 230; the coin row at 180 falls between the last two pairs.
  const PairSpec pairs[] = {{60.0f, OperationTypes::Add, 5, OperationTypes::Subtract, 2},
                            {140.0f, OperationTypes::Divide, 2, OperationTypes::Multiply, 2},
                            {230.0f, OperationTypes::Multiply, 2, OperationTypes::Add, 4}};
  int index = 0;
  for (const PairSpec& p : pairs) {
    auto& pair = preset.CreateChild(fmt::format("PresetGatePair_{0}", index++));
    // This pair sits at y 0, not at PairTemplateY: its gates are placed at local y 0 and must
    // stand on the track's top as they are.
    pair.GetTransform().SetLocalPosition({0.0f, 0.0f, p.z});
    auto& gatePair = pair.AddComponent<GameGates::GatePair>();
    gatePair.ExclusiveGate = true;
    // The pair's children 0 and 1 are its gates, as in the generator's pairs.
    for (auto [op, modifier, x] : {std::tuple{p.left, p.leftModifier, gates._leftGateXPos},
                                   std::tuple{p.right, p.rightModifier, gates._rightGateXPos}}) {
      // The loop runs left, then right, so the left gate becomes child 0 and the right one child
      // 1. Adding another child to the pair before this loop would shift both.
      auto& gate = pair.CreateChild(Assets::Gates::MathGateName(op));
      gate.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
      Assets::Gates::FillMathGate(gate, op, modifier);
    }
  }
  AddCoinRow(preset, 180.0f);
  return preset;
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> LevelTemplate() {
  auto root = std::make_unique<engine::SceneObject>("ProceduralLevel");
  auto& level = root->AddComponent<LevelLogic::Level>();
  level.IsProceduralLevel = true;
  root->AddComponent<LevelLogic::LevelReward>();
  auto& generator = root->AddComponent<LevelLogic::ProceduralLevelGenerator>();
  auto& gates = root->AddComponent<LevelLogic::GateGenerator>();
  gates._gatePairPrefab = Assets::Gates::GatePair();
  // Each gate covers its half of the track.
  gates._leftGateXPos = -Assets::Gates::PairGateX;
  // With gates 9.4 wide centred 5 from the middle, the right one covers x 0.3 to 9.7 and the left
  // one mirrors it, leaving a lane of 0.6 between them.
  gates._rightGateXPos = Assets::Gates::PairGateX;
  generator._gateGenerator = &gates;

  // A box one unit high centred at y -0.5 has its top at y 0, where the gates stand. Adding half
  // the length to the start makes the platform begin exactly at PlatformStartZ.
  auto& platform = Look::AddPart(*root, "Platform", Look::Meshes::Box(), Look::Plain(Look::Palette::Track),
                                 {0.0f, -0.5f, PlatformStartZ + PlatformLength * 0.5f}, {PlatformWidth, 1.0f, PlatformLength});
  generator._platform = &platform.GetTransform();
  generator._startPoint = &Point(*root, "StartPoint", {0.0f, 0.0f, StartZ});
  generator._lastAnvilPoint = &Point(*root, "LastAnvilPoint", {0.0f, 0.0f, LastAnvilZ});

  // The side walkway's entry gate, beside the track; shown once an anvil is placed.
  auto& walkwayGate = root->CreateChild("SideWalkwayGate");
  walkwayGate.GetTransform().SetLocalPosition({0.0f, 0.0f, SideWalkwayGateZ});
  Assets::Track::FillSideWalkway(walkwayGate);
  // Look the component up only after FillSideWalkway, which is what puts it on this new child;
  // before that call there is none to find.
  generator._sideWalkway = walkwayGate.GetComponent<SideWalkwayLogic::SideWalkway>();
  generator._sideWalkwayGatePos = &walkwayGate.GetTransform();
  generator._sideWalkwayGate = &walkwayGate;

  // The holders sit at the level's origin, so an object's local position under one of them equals
  // its position in the level.
  generator._anvilsHolder = &Point(*root, "AnvilsHolder", {});
  auto& enemies = Point(*root, "EnemiesHolder", {});
  generator._enemiesHolder = &enemies;
  generator._giftBoxesHolder = &Point(*root, "GiftBoxesHolder", {});
  generator._gatesHolder = &Point(*root, "GatesHolder", {});
  generator._coinsHolder = &Point(*root, "CoinsHolder", {});
  auto& obstacles = Point(*root, "ObstaclesHolder", {});
  generator._obstaclesHolder = &obstacles;
  generator._sliceablesHolder = &Point(*root, "SliceablesHolder", {});
  // The level gets the same two holders as the generator, as objects where the generator has
  // transforms. Replacing a holder means changing both, or the two would work on different
  // objects.
  level._obstacles = &obstacles.Object();
  level._enemies = &enemies.Object();

  // One finish serves both: the level keeps the component and the generator its transform.
  auto& finish = Assets::Finish::BuildFinish(*root, FinishZ);
  level.Finish = &finish;
  generator._finish = &finish.GetTransform();

  // One surrounding per boss: pillars in the boss's colours along the track.
  for (int b = 0; b < Assets::Finish::BossCount; ++b) {
    // Surroundings are added in boss order, so index b here goes with BossPrefabs[b] in
    // LevelManagerTemplate. Both loops run to BossCount and must keep the same order.
    auto& environment = root->CreateChild(fmt::format("Environment_{0}", b));
    environment.SetActive(false);
    // Any boss from index 2 on gets the enemy colour, so a fourth one would look like the third
    // until it is given a case here.
    const glm::vec4 color = b == 0 ? Look::TrackPalette::Stone : b == 1 ? Look::Palette::Boss : Look::Palette::Enemy;
    // Eight pairs of pillars stand from z 40 to 355, 45 apart, with their centres 2 outside the
    // platform's edges. Height grows by 2 per boss and the centre rises by 1, which keeps the foot
    // at y 0: for b = 2 the centre is 4 and the height 8.
    for (int k = 0; k < 8; ++k)
      for (float side : {-PlatformWidth * 0.5f - 2.0f, PlatformWidth * 0.5f + 2.0f})
        Look::AddPart(environment, fmt::format("Pillar_{0}_{1}", k, side < 0 ? "L" : "R"), Look::Meshes::Box(),
                      Look::Toon(color), {side, 2.0f + static_cast<float>(b), 40.0f + 45.0f * static_cast<float>(k)},
                      {1.5f, 4.0f + 2.0f * static_cast<float>(b), 1.5f});
    generator._environments.emplace_back(&environment);
  }

  // Has to come after the gate offsets are set above, because BuildPreset reads them to line its
  // gates up with generated pairs.
  generator._presetLevels.emplace_back(&BuildPreset(*root, gates));

  // Values chosen so the track plays well: a step of 25, anvils within 3 of the middle.
  generator._distanceBetweenElements = 25.0f;
  generator._xPosBorder = 3.0f;
  generator._mathGatesMinCount = 3;
  generator._mathGatesMaxCount = 5;
  generator._elementGatesMinCount = 1;
  generator._elementGatesMaxCount = 2;
  generator._anvilsMinCount = 1;
  generator._anvilsMaxCount = 2;

  // The first match of an operation wins: the moving gates stay out of this list.
  for (auto [op, modifier] : {std::pair{OperationTypes::Add, 5}, std::pair{OperationTypes::Subtract, 3},
                              std::pair{OperationTypes::Multiply, 2}, std::pair{OperationTypes::Divide, 2}})
    generator._mathGatePrefabs.push_back(Assets::Gates::MathGate(op, modifier));
  // Only adding and multiplying have a moving form here, with the same modifiers as their fixed
  // gates, 5 and 2.
  generator._movingAddGatePrefab = Assets::Gates::MovingMathGate(OperationTypes::Add, 5);
  generator._movingMultiplyGatePrefab = Assets::Gates::MovingMathGate(OperationTypes::Multiply, 2);
  // Just three of the six elements that ElementGate can build are offered to the generator.
  for (auto element : {GameGates::ElementType::Fire, GameGates::ElementType::Ice, GameGates::ElementType::Electric})
    generator._elementGatePrefabs.push_back(Assets::Gates::ElementGate(element));
  generator._anvilPrefabs = {AnvilTemplate()};
  generator._enemiesPrefabs = {EnemyTemplate(1, false), EnemyTemplate(2, false)};
  generator._movingEnemiesPrefabs = {EnemyTemplate(1, true)};
  generator._giftBoxesPrefabs = {GiftBoxTemplate(false)};
  generator._movingGiftBoxesPrefabs = {GiftBoxTemplate(true)};
  generator._coinsPrefabs = {CoinsTemplate()};
  // Obstacles left of the middle, right of it and near the left edge, so that they span the platform.
  generator._obstaclePrefabs = {ObstacleTemplate(-2.5f), ObstacleTemplate(PlatformWidth * 0.2f),
                                ObstacleTemplate(-PlatformWidth * 0.32f)};
  generator._sliceablesHolderPrefab = SliceablesHolderTemplate();
  // Moving the root hands over ownership without moving the objects themselves, so the pointers
  // wired up above still point into the template's tree.
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> LevelManagerTemplate() {
  auto root = std::make_unique<engine::SceneObject>("LevelManager");
  auto& manager = root->AddComponent<LevelLogic::LevelManager>();
  manager.ProceduralLevelPrefab = LevelTemplate();
  // Pushed in the order the bosses are met, which BossTemplate's index defines.
  for (int b = 0; b < Assets::Finish::BossCount; ++b) manager.BossPrefabs.push_back(Assets::Finish::BossTemplate(b));
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Level

namespace Assets {

void RegisterLevelTemplates() {
  // The catalogue is given a function that builds the manager, not a finished template. One call
  // makes the manager, the whole level and every boss template.
  engine::AssetCatalogue::Instance().Register<engine::ObjectTemplate>(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::LevelManagerPath, [] { return Level::LevelManagerTemplate(); });
}

}  // namespace Assets
