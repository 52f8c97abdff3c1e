// The editor data that the crowd's rules depend on.
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/Infrastructure/AssetManagement/PrefabFactoryAsync.h"
#include "Assets/Look/WeaponModels.h"
#include "Assets/Track/TrackTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/crowd/CrowdTestSupport.h"

namespace crowd_test {
namespace {

using Assets::Player::SwordStats;
using LevelLogic::LevelStages;

// The template's root is inspected directly, without making an instance, so this checks what each
// new sword starts from. The stats are compared with the shared table, not with literal numbers,
// so retuning the table does not break the test.
TEST(CrowdTemplates, TheSwordIsAKinematicTriggerOfTheCrowdWithTheTablesStats) {
  Assets::PhysicsLayers::Register();  // the sword is built on the game's "Crowd" layer
  auto sword = Assets::Player::SwordTemplate();
  const engine::SceneObject& root = sword->Root();
  EXPECT_EQ(root.Layer(), engine::Layers::NameToLayer("Crowd"));
  // The components are asserted before they are read, since a missing one would otherwise end in a
  // null dereference instead of a failed check.
  ASSERT_TRUE(root.GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(root.GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_TRUE(root.GetComponent<engine::BoxCollider>()->IsTrigger());
  auto* weapon = root.GetComponent<SwordLogic::Weapon>();
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->_damagePerBlade, SwordStats::DamagePerBlade);
  EXPECT_EQ(weapon->_damagePerHolder, SwordStats::DamagePerHolder);
  EXPECT_EQ(weapon->_healthPerHandle, SwordStats::HealthPerHandle);
  EXPECT_EQ(weapon->_healthPerHolder, SwordStats::HealthPerHolder);
  ASSERT_TRUE(weapon->ElementEffects);
  // The effects are switched by element, so a lost entry would leave an element without a look.
  EXPECT_EQ(weapon->ElementEffects->_effects.size(), 6u);
  EXPECT_TRUE(weapon->WeaponsHolder && weapon->_bossHitEffect);
}

TEST(CrowdTemplates, ThePlayerCarriesTheCrowdPoolMovementAndCrosshairWithTheirValues) {
  Assets::PhysicsLayers::Register();  // the sword is built on the game's "Crowd" layer
  auto player = Assets::Player::PlayerTemplate();
  const engine::SceneObject& root = player->Root();
  auto* crowd = root.GetComponent<PlayerLogic::PlayerWeapons>();
  auto* pool = root.GetComponent<PlayerLogic::WeaponPool>();
  auto* movement = root.GetComponent<PlayerLogic::PlayerMovement>();
  auto* aim = root.GetComponent<PlayerLogic::FinishCrosshair>();
  auto* p = root.GetComponent<PlayerLogic::Player>();
  // Asserted together because each of these pointers is dereferenced below.
  ASSERT_TRUE(crowd && pool && movement && aim && p && root.GetComponent<EnchantmentBooksLogic::EnchantmentBooks>());
  EXPECT_EQ(crowd->_weaponsPerRow, 7);
  EXPECT_EQ(pool->_poolSize, 50);
  // Other tests count on these three values: a slide of 50 becomes 50 x 0.06 = 3 units, is cut at
  // 6, and the run covers 15 units a second.
  EXPECT_EQ(movement->_speed, 15.0f);
  EXPECT_EQ(movement->_sensitivity, 0.06f);
  EXPECT_EQ(movement->_xLimit, 6.0f);
  EXPECT_EQ(aim->_fixedDistanceFromCamera, 40.0f);
  EXPECT_EQ(p->PlayerWeapons.Get(), crowd);
  // The crowd places its swords under the same transform that the movement slides. Were they two
  // objects, steering would move an empty holder and leave the swords behind.
  EXPECT_EQ(crowd->_weaponsHolder.Get(), movement->SwordsHolder());
  // The merge table's preview reads the same lists: same models, order and length.
  EXPECT_EQ(pool->GetPrefabListByStage(LevelStages::OneHandedSwords), Assets::Look::WeaponModels(LevelStages::OneHandedSwords));
  EXPECT_EQ(pool->GetPrefabListByStage(LevelStages::OneHandedAxes), Assets::Look::WeaponModels(LevelStages::OneHandedAxes));
  EXPECT_EQ(pool->GetPrefabListByStage(LevelStages::TwoHandedSwords), Assets::Look::WeaponModels(LevelStages::TwoHandedSwords));
  // Bows have no list of their own: the pool answers with the one-handed swords for that stage.
  EXPECT_EQ(pool->GetPrefabListByStage(LevelStages::Bows), Assets::Look::WeaponModels(LevelStages::OneHandedSwords));
}

// The table shows the stats and the model of the sword the run plays with.
TEST_F(CrowdWorld, TheMergeTableWeighsAndShowsTheSwordAsTheCrowdDoes) {
  // The merge table holds its own copy of the stats. These checks tie it to the same table as the
  // sword template, so the two cannot drift apart unnoticed.
  EXPECT_EQ(mergeTable->DamagePerBlade, SwordStats::DamagePerBlade);
  EXPECT_EQ(mergeTable->DamagePerHolder, SwordStats::DamagePerHolder);
  EXPECT_EQ(mergeTable->HealthPerHandle, SwordStats::HealthPerHandle);
  EXPECT_EQ(mergeTable->HealthPerHolder, SwordStats::HealthPerHolder);

  auto player = Assets::Player::PlayerTemplate();
  const auto* pool = player->Root().GetComponent<PlayerLogic::WeaponPool>();
  ASSERT_TRUE(pool && tableWeapon);
  // The lists are held by reference, not copied, so the table weapon has to stay alive while the
  // loop runs.
  const struct {
    LevelStages stage;
    const std::vector<engine::Ref<engine::SceneObject>>& shown;
  } stages[] = {{LevelStages::OneHandedSwords, tableWeapon->_oneHandedSwords},
                {LevelStages::OneHandedAxes, tableWeapon->_oneHandedAxes},
                {LevelStages::TwoHandedSwords, tableWeapon->_twoHandedSwords}};
  for (const auto& s : stages) {
    const auto& models = pool->GetPrefabListByStage(s.stage);
    // The lengths must agree before the loop, which indexes both lists by the pool's length.
    ASSERT_EQ(s.shown.size(), models.size());
    for (std::size_t i = 0; i < models.size(); ++i) {
      ASSERT_TRUE(s.shown[i] && models[i]);
      // The table holds scene objects and the pool holds templates, so they cannot be compared as
      // pointers. The name and the number of children stand in for being the same model at the
      // same place.
      EXPECT_EQ(s.shown[i]->Name(), models[i]->Root().Name()) << i;
      EXPECT_EQ(s.shown[i]->Children().size(), models[i]->Root().Children().size()) << i;
    }
  }

  // The sword is forged first, because the crowd's leader takes its levels when the player is made
  // and the run started.
  ForgeSword(2, 1, 3);
  MakePlayer();
  StartRun();
  EXPECT_EQ(Leader().Damage, mergeTable->CurrentDamage());
  EXPECT_EQ(Leader().Health, mergeTable->CurrentHealth());
  // With blade 2, holder 1 and handle 3 the damage is 6 + 2 + 1 = 9 and the health 2 + 12 + 1 =
  // 15. The written-out numbers catch an error that the table and the crowd might share.
  EXPECT_EQ(mergeTable->CurrentDamage(), 2 * 3 + 1 * 2 + 1);
  EXPECT_EQ(mergeTable->CurrentHealth(), 1 * 2 + 3 * 4 + 1);
}

TEST_F(CrowdWorld, ThePlayerStandsWhereItsCrowdReachesTheTrack) {
  // The start position comes from the static data and the height from the player's assets. If one
  // changes alone, the crowd would stand above or below the track elements it has to touch.
  EXPECT_EQ(game.Container().Resolve<IStaticDataService>().PlayerConfig()->InitialPlayerPosition,
            glm::vec3(0.0f, Assets::Player::PlayerStandHeight, 0.0f));
}

TEST(CrowdTemplates, TheEnemysAnimatorIsOnTheEnemyWithHitDeadAndTheEndOfDeath) {
  auto enemy = Assets::Track::EnemyTemplate(2);
  const engine::SceneObject& root = enemy->Root();
  ASSERT_TRUE(root.GetComponent<Enemies::Enemy>() && root.GetComponent<Enemies::EnemyAnimation>());
  auto* animator = root.GetComponent<engine::Animator>();
  ASSERT_TRUE(animator && animator->Controller());
  const auto& c = *animator->Controller();
  // The parameters are looked up by name and a negative index means not found, so a renamed
  // parameter fails here rather than silently in play.
  EXPECT_GE(c.FindParameter("Hit"), 0);
  EXPECT_GE(c.FindParameter("Dead"), 0);
  const auto& dead = c.States().at(c.FindState("Dead"));
  ASSERT_EQ(dead.events.size(), 1u);
  EXPECT_EQ(dead.events[0].operation, "OnDeathAnimFinish");
  // The event sits on the last moment of the clip. Placed earlier it would report the end of death
  // while the animation was still playing.
  EXPECT_FLOAT_EQ(dead.events[0].time, dead.length);
  EXPECT_TRUE(root.GetComponent<Enemies::IncomeUI>());
}

}  // namespace
}  // namespace crowd_test

namespace crowd_test {
namespace {

TEST_F(CrowdWorld, ThePlayerMadeByThePrefabFactoryHasItsInputBeforeItWakes) {
  auto& factory = game.Container().Resolve<_1CodeBase::Infrastructure::AssetManagement::PrefabFactoryAsync>();
  auto made = factory.Create(_1CodeBase::Infrastructure::AssetManagement::AssetAddress::PlayerPath);
  // Creation is asynchronous and advances with the game's frames, so the test steps until it is
  // done, with a limit in case it never completes.
  game.StepUntil([&] { return made.IsCompleted(); }, 10);
  ASSERT_NE(made.Result(), nullptr);
  ASSERT_TRUE(made.Result()->GetComponent<PlayerLogic::PlayerMovement>());
  // The first error is read just when the check fails, which means the list is not empty then.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
}  // namespace crowd_test
