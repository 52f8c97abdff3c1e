// Editor data that is easy to get wrong, checked on the game's own templates.
#include "1CodeBase/GameLogic/Collectables/ICollectable.h"
#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/Enemies/IDamageable.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "engine/particles/ParticleSystem.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "1CodeBase/GameLogic/Gates/MovingMapElement.h"
#include "1CodeBase/GameLogic/MapElements/Obstacle.h"
#include "1CodeBase/GameLogic/MapElements/SliceablesGenerator.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "1CodeBase/UI/Boss/BossHealthUI.h"
#include "Assets/Level/LevelTemplates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace forgerun::testing::track {
namespace {

using namespace _1CodeBase::GameLogic;

// Every object in the tree carrying one of these has a collider of its own.
void ExpectCollidersOnContactObjects(const engine::SceneObject& o, const std::string& where) {
  if (o.GetComponent<Gates::IGate>() || o.GetComponent<Enemies::IDamageable>() ||
      o.GetComponent<FinishLogic::VoxelDestructiblePart>())
    EXPECT_NE(o.GetComponent<engine::Collider>(), nullptr) << where << "/" << o.Name();
  // Children are visited even when their parent has failed, since EXPECT_NE doesn't return, so one
  // run lists the misses of the whole tree. The path grows by a name per level: a gate G under
  // root R is reported as /R/G when the walk starts with an empty path.
  for (auto& child : o.Children()) ExpectCollidersOnContactObjects(*child, where + "/" + o.Name());
}

// An effect spawned and removed by game code: it bursts at once, never loops.
void ExpectOneShotParticles(const std::shared_ptr<engine::ObjectTemplate>& effect) {
  // A fatal assertion leaves this helper but not the test that called it, so the caller goes on
  // with its other checks.
  ASSERT_NE(effect, nullptr);
  const auto systems = effect->Root().FindComponentsInChildren<engine::ParticleSystem>(true);
  // With no systems the loop below would check nothing and pass.
  ASSERT_FALSE(systems.empty());
  for (const auto* p : systems) {
    EXPECT_FALSE(p->Settings().looping);
    EXPECT_TRUE(p->Settings().playOnAwake);
    // Fatal because the next line reads the first burst. The effect has to start bursting at time
    // 0; later bursts are left unchecked.
    ASSERT_FALSE(p->Settings().bursts.empty());
    EXPECT_EQ(p->Settings().bursts.front().time, 0.0f);
  }
}

TEST(Templates, TheLevelTemplateHoldsWhatTheRunNeeds) {
  GameHarness game;
  // The template itself is read, with no level instantiated or laid, so a failure here points at
  // the authored data rather than at the generator's code.
  const auto& level = LevelTemplate();
  ExpectCollidersOnContactObjects(level.Root(), "");
  const auto* generator = level.Root().GetComponent<LevelLogic::ProceduralLevelGenerator>();
  ASSERT_NE(generator, nullptr);
  for (const auto* list : {&generator->_mathGatePrefabs, &generator->_elementGatePrefabs})
    for (const auto& t : *list) ExpectCollidersOnContactObjects(t->Root(), "gate");
  // One template per operation, none of them moving: the first match wins.
  std::set<Gates::OperationTypes> ops;
  // The set folds duplicates together: if two of four templates shared an operation it would hold
  // 3, not 4.
  for (const auto& t : generator->_mathGatePrefabs) {
    EXPECT_EQ(t->Root().GetComponent<Gates::MovingMapElement>(), nullptr) << t->Root().Name();
    ops.insert(t->Root().GetComponent<Gates::IOperationGate>()->OperationType());
  }
  EXPECT_EQ(ops.size(), 4u);
  // An element pair shows two different gates, so a single template can't fill one.
  EXPECT_GE(generator->_elementGatePrefabs.size(), 2u);
  // Heights agree: the track's top at 0, moving gates on it, a pair authored 5 below.
  const auto& platform = level.Root().FindChild("Platform")->GetTransform();
  // Centre plus half the height gives the top face: a platform 2 high has to be centred at -1 to
  // pass.
  EXPECT_FLOAT_EQ(platform.LocalPosition().y + platform.LocalScale().y * 0.5f, 0.0f);
  EXPECT_FLOAT_EQ(generator->_movingAddGatePrefab->Root().GetTransform().LocalPosition().y, 0.0f);
  // The pair's own gates sit 5 above its root, so a root at -5 puts them level with the track at
  // 0.
  EXPECT_FLOAT_EQ(generator->_gateGenerator->_gatePairPrefab->Root().GetTransform().LocalPosition().y, -5.0f);
  // Anvils meet the swords through a kinematic body, and the last one comes well before the walkway gate.
  for (const auto& anvil : generator->_anvilPrefabs) {
    auto* body = anvil->Root().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
  }
  // Leaves room for two more steps between the last anvil and the gate. With the step of 25 that
  // the generator tests expect, that is at least 50 units.
  EXPECT_LE(Assets::Level::LastAnvilZ + 2 * generator->_distanceBetweenElements, Assets::Level::SideWalkwayGateZ);
  EXPECT_FLOAT_EQ(platform.LocalScale().z, 450.0f);

  const auto* finish = level.Root().FindChild("Finish")->GetComponent<FinishLogic::Finish>();
  ASSERT_EQ(finish->_prisms.size(), 30u);
  // Starts at 1 because a prism is compared with the one before it. Equal z passes, so neighbours
  // may stand side by side, but the list can't step back towards the start.
  for (std::size_t i = 1; i < finish->_prisms.size(); ++i)
    EXPECT_GE(finish->_prisms[i]->GetTransform().Position().z, finish->_prisms[i - 1]->GetTransform().Position().z) << i;
  // Whatever pays coins shows them: without its popup the income rules log an error per collection.
  for (const auto& prism : finish->_prisms) {
    ASSERT_TRUE(prism->FinishCoins);
    EXPECT_TRUE(prism->FinishCoins->IncomeUI) << prism->Object().Name();
  }
  // Fatal, since the loop below indexes 0 to 2. A shield's own index has to equal its place in the
  // list.
  ASSERT_EQ(finish->Shields.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(finish->Shields[i]->ShieldIndex(), i);
  for (const auto& shield : finish->Shields) EXPECT_TRUE(shield->IncomeUI) << shield->Object().Name();
  // Takes the addresses of the links, so one loop covers three separate fields; a link is tested
  // before it is followed.
  for (const auto* w : {&finish->OneHandedAxesStageWeapon, &finish->TwoHandedSwordsStageWeapon, &finish->BowsStageWeapon}) {
    ASSERT_TRUE(*w);
    auto* stage = (*w)->GetComponent<FinishLogic::NextStageWeapon>();
    ASSERT_NE(stage, nullptr);
    ExpectOneShotParticles(stage->_confetti);
    EXPECT_NE((*w)->GetComponent<engine::Collider>(), nullptr);
  }
  EXPECT_TRUE(finish->BossSpawnPoint && finish->_topScorePointer && finish->_rows0to7prismsHolder);
  // The two lists live on different templates, the level's and the manager's, so adding a boss
  // calls for an environment too.
  EXPECT_EQ(generator->_environments.size(), ManagerTemplate().BossPrefabs.size());
}

// Each kind the generator lays is the real element, and the walkway it feeds is wired.
TEST(Templates, TheGeneratorLaysTheRealElements) {
  GameHarness game;
  const auto& level = LevelTemplate();
  const auto& g = *level.Root().GetComponent<LevelLogic::ProceduralLevelGenerator>();
  using Templates = std::vector<std::shared_ptr<engine::ObjectTemplate>>;
  const std::function<bool(const engine::SceneObject&)> anvil = [](const engine::SceneObject& o) {
    return o.GetComponent<SideWalkwayLogic::Anvil>() != nullptr;
  };
  const std::function<bool(const engine::SceneObject&)> enemy = [](const engine::SceneObject& o) {
    return o.GetComponent<Enemies::Enemy>() != nullptr;
  };
  const std::function<bool(const engine::SceneObject&)> giftBox = [](const engine::SceneObject& o) {
    return o.GetComponent<Collectables::GiftBoxPickup>() != nullptr;
  };
  // Looks down the tree, unlike the checks on the root above, because the pickups may hang below
  // the template's root.
  const std::function<bool(const engine::SceneObject&)> coins = [](const engine::SceneObject& o) {
    return !o.FindComponentsInChildren<Collectables::CoinsPickup>(true).empty();
  };
  const std::function<bool(const engine::SceneObject&)> obstacle = [](const engine::SceneObject& o) {
    return o.GetComponent<MapElements::Obstacle>() != nullptr;
  };
  // The order matters: the last test follows the generator pointer that the one before it has
  // found to be non-null.
  const std::function<bool(const engine::SceneObject&)> sliceables = [](const engine::SceneObject& o) {
    return o.GetComponent<MapElements::SliceablesHolder>() &&
           o.GetComponent<MapElements::SliceablesGenerator>() &&
           o.GetComponent<MapElements::SliceablesGenerator>()->_sliceablePrefab;
  };
  // The single sliceables template is wrapped in a list of one so that it goes through the same
  // loop as the rest.
  const std::pair<Templates, std::function<bool(const engine::SceneObject&)>> kinds[] = {
      {g._anvilPrefabs, anvil},           {g._enemiesPrefabs, enemy},  {g._movingEnemiesPrefabs, enemy},
      {g._giftBoxesPrefabs, giftBox},     {g._movingGiftBoxesPrefabs, giftBox},
      {g._coinsPrefabs, coins},           {g._obstaclePrefabs, obstacle}, {{g._sliceablesHolderPrefab}, sliceables},
  };
  for (const auto& [templates, isReal] : kinds) {
    ASSERT_FALSE(templates.empty());
    for (const auto& t : templates) {
      ASSERT_TRUE(t);
      EXPECT_TRUE(isReal(t->Root())) << t->Root().Name();
      ExpectCollidersOnContactObjects(t->Root(), "element");
      // The cast goes from the interface to the component behind it, whose Object() is where the
      // collider has to be.
      for (auto* pickup : t->Root().FindComponentsInChildren<Collectables::ICollectable>(true))
        EXPECT_NE(dynamic_cast<engine::Component*>(pickup)->Object().GetComponent<engine::Collider>(), nullptr);
    }
  }
  for (const auto& t : g._movingEnemiesPrefabs) EXPECT_NE(t->Root().GetComponent<Gates::MovingMapElement>(), nullptr);
  for (const auto& t : g._movingGiftBoxesPrefabs) EXPECT_NE(t->Root().GetComponent<Gates::MovingMapElement>(), nullptr);
  const auto* walkway = g._sideWalkway.Get();
  ASSERT_NE(walkway, nullptr);
  EXPECT_TRUE(walkway->_sideWalkway && walkway->_filling && walkway->_damageText);
  EXPECT_NE(walkway->Object().GetComponent<engine::Collider>(), nullptr);
  // Compares addresses: the walkway script must sit on the very object the generator holds as its
  // gate.
  EXPECT_EQ(&walkway->Object(), g._sideWalkwayGate.Get());
}

TEST(Templates, BossesAreTaggedBlocksWithUniqueIdsACoreAndABar) {
  GameHarness game;
  const auto& bosses = ManagerTemplate().BossPrefabs;
  ASSERT_GE(bosses.size(), 3u);
  // Declared outside the loop, so an id may not be repeated between two bosses either.
  std::set<std::string> ids;
  for (const auto& t : bosses) {
    const auto& root = t->Root();
    SCOPED_TRACE(root.Name());
    EXPECT_EQ(root.Tag(), "Boss");
    auto* boss = root.GetComponent<FinishLogic::Boss>();
    ASSERT_NE(boss, nullptr);
    ExpectOneShotParticles(boss->_bossDeathEffect);
    auto* ui = root.GetComponent<_1CodeBase::UI::Boss::BossHealthUI>();
    ASSERT_NE(ui, nullptr);
    // Tied to child order: putting another child before the bar breaks this check.
    EXPECT_EQ(ui->_bar.Get(), root.Children().front().get()) << "the bar is the first child";
    int critical = 0;
    for (auto* part : root.FindComponentsInChildren<FinishLogic::VoxelDestructiblePart>(true)) {
      EXPECT_EQ(part->Object().Tag(), "Boss");
      EXPECT_TRUE(ids.insert(part->PersistentId()).second) << part->PersistentId();
      critical += part->IsCritical();
    }
    EXPECT_GE(critical, 1);
    ExpectCollidersOnContactObjects(root, "");
  }
}

}  // namespace
}  // namespace forgerun::testing::track
