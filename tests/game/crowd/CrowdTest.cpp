/*
 * Runs the player's crowd of swords through whole runs in a small game world. A test makes the
 * player, starts a run, which puts the leader in place and begins building the pool, and then
 * steps frames, since the pool grows by one sword per frame. Swords move between the pool and the
 * crowd's lists, and the tests follow their formation, damage, health, elements and scale on the
 * way. Finishes are built by hand to drive the two-column formation, the evening out of damage and
 * the boss attack. MakePlayer must come before StartRun, because the crowd and pool pointers are
 * set there.
 */
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "tests/game/crowd/CrowdTestSupport.h"

#include <set>
#include <vector>

namespace crowd_test {
namespace {

using SwordLogic::Weapon;
using SwordLogic::WeaponState;

class CrowdTest : public CrowdWorld {
 protected:
  // Made for MakePlayer, which runs it on the copy before it wakes, so the size is in place before
  // the pool starts to build.
  static std::function<void(engine::SceneObject&)> PoolSize(int n) {
    return [n](engine::SceneObject& o) { o.GetComponent<PlayerLogic::WeaponPool>()->_poolSize = n; };
  }
  // Swords left lying at the scene's root, switched off: templates of builds.
  int LooseTemplates() const {
    int n = 0;
    // Roots already marked for destruction are skipped, because they can still be listed although
    // they are on their way out.
    for (auto& root : engine::Engine::Current().ActiveScene().Roots())
      if (root->GetComponent<Weapon>() && !root->ActiveSelf() && !root->IsDestroyPending()) ++n;
    return n;
  }
  glm::vec3 At(std::size_t i) const { return crowd->Weapons[i]->GetTransform().LocalPosition(); }
  // Shields keep the order of the given healths, and an empty list gives a finish without shields.
  // The scene owns the object, so the reference holds only as long as the scene keeps it.
  FinishLogic::Finish& MakeFinish(std::vector<int32_t> shields) {
    auto& f = engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
    for (int32_t h : shields) {
      auto& s = f.Object().CreateChild("Shield").AddComponent<FinishLogic::FinishShield>();
      s.SetHealth(h);
      f.Shields.emplace_back(&s);
    }
    return f;
  }
};

TEST_F(CrowdTest, ARunStartsWithTheLeaderAndBuildsTheFiftySwordPoolOnePerFrame) {
  MakePlayer();
  int changes = 0;
  auto sub = PlayerLogic::PlayerWeapons::OnSwordCountChange.Subscribe([&](PlayerLogic::PlayerWeapons&) { ++changes; });
  StartRun();
  ASSERT_EQ(crowd->Weapons.size(), 1u);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(At(0), glm::vec3(0.0f, 0.0f, -6.5f));
  EXPECT_TRUE(crowd->Weapons[0]->ActiveInHierarchy());
  EXPECT_EQ(pool->Count(), 1u);
  game.Step(25);
  // One sword is there at the start and 25 frames add one each: 1 + 25 = 26. The next 30 frames
  // would lead to 56, but building stops at the pool size of 50.
  EXPECT_EQ(pool->Count(), 26u);
  game.Step(30);
  EXPECT_EQ(pool->Count(), 50u);
  EXPECT_FALSE(pool->IsBuilding());
  EXPECT_EQ(LooseTemplates(), 0);
  for (int i = 0; i < 50; ++i) ASSERT_NE(crowd->AddWeapon(), nullptr);
  EXPECT_EQ(crowd->AddWeapon(), nullptr) << "an empty pool yields nothing";
  // The leader does not come out of the pool's fifty, hence 50 + 1.
  EXPECT_EQ(crowd->Weapons.size(), 51u);
  EXPECT_TRUE(game.Errors().empty());
}

TEST_F(CrowdTest, FormationRowsOfSevenThenTwoColumnsAtANormalFinish) {
  MakePlayer();
  StartRun();
  GrowTo(10);
  // A full row holds seven swords 0.9 apart around x = 0, so sword i stands at (i % 7 - 3) * 0.9.
  // The eighth opens a row 1.5 further back, and that short row starts at the left edge instead of
  // being centred.
  const float slot[] = {-2.7f, -1.8f, -0.9f, 0.0f, 0.9f, 1.8f, 2.7f, -2.7f, -1.8f, -0.9f};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(At(i).x, slot[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(At(i).z, i < 7 ? -6.5f : -8.0f) << i;
  }
  crowd->RemoveSword();
  crowd->RemoveSword();
  crowd->RemoveSword();
  crowd->RemoveSword();
  crowd->RemoveSword();
  crowd->RemoveSword();
  crowd->RemoveSword();
  ASSERT_EQ(crowd->Weapons.size(), 3u);
  // With fewer than seven swords left the first row is centred on its own count: three stand at
  // -0.9, 0 and 0.9. Removing must therefore lay out the remaining swords again.
  EXPECT_NEAR(At(0).x, -0.9f, 1e-5f);
  EXPECT_NEAR(At(2).x, 0.9f, 1e-5f);
  GrowTo(5);
  crowd->OnFinishEntered(MakeFinish({}));
  // At the finish sword i takes column i % 2 and row i / 2, so the fifth (i = 4) stands at x =
  // -0.45 and z = -6.5 - 2 * 1.5 = -9.5.
  const glm::vec2 columns[] = {{-0.45f, -6.5f}, {0.45f, -6.5f}, {-0.45f, -8.0f}, {0.45f, -8.0f}, {-0.45f, -9.5f}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(At(i).x, columns[i].x, 1e-5f) << i;
    EXPECT_FLOAT_EQ(At(i).z, columns[i].y) << i;
  }
}

TEST_F(CrowdTest, DuplicatesWhatThePoolHasAndTheCopiesTakeTheElement) {
  MakePlayer(PoolSize(2));
  StartRun();
  game.Step(5);
  // The leader needs its element before the duplication, as the copies take it over when they
  // join.
  Leader().ElementEffects->ActivateEffect(Gates::ElementType::Water, false);
  crowd->DuplicateWeapons(3, Leader());
  // Three copies are asked for but the pool holds two, so the crowd ends at 1 + 2 and the
  // shortfall is no failure.
  ASSERT_EQ(crowd->Weapons.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    auto& fx = *crowd->WeaponScripts[i]->ElementEffects;
    EXPECT_TRUE(fx.HasActiveElement && fx.ActiveElement == Gates::ElementType::Water);
    EXPECT_TRUE(fx.WaterEffect->ActiveSelf());
  }
  EXPECT_EQ(crowd->WeaponScripts[1]->GetTransform().LocalScale(), glm::vec3(0.0f)) << "pops in from nothing";
  game.StepSeconds(0.5);
  EXPECT_EQ(crowd->WeaponScripts[2]->GetTransform().LocalScale(), crowd->WeaponScripts[2]->InitialScale);
}

TEST_F(CrowdTest, ADamageBookOfOneAndAHalfGivesTheLeader16AndCopies24) {
  // Blade 2 (x3) + holder 2 (x2) + 1 = 11.
  ForgeSword(2, 2, 0);
  mergeTable->DamageMultiplier = 1.5f;
  MakePlayer();
  using _1CodeBase::StaticData::EffectType;
  // The table and the crowd now both carry 1.5. The leader gets it once, 11 * 1.5 = 16.5 cut to
  // 16; a copy gets it once more, 16 * 1.5 = 24.
  crowd->CheckForEnchantmentBookMultiplierUpdate(*MakeBook(*tableWallet, EffectType::Damage, 1.5f));
  StartRun();
  EXPECT_EQ(Leader().Damage, 16);
  Weapon* copy = crowd->AddWeapon();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Damage, 24);

  // A book that affects neither damage nor health puts both factors back to 1, so the earlier
  // damage bonus does not linger.
  crowd->CheckForEnchantmentBookMultiplierUpdate(*MakeBook(*tableWallet, EffectType::Income, 1.5f));
  EXPECT_EQ(crowd->DamageMultiplier(), 1.0f);
  EXPECT_EQ(crowd->HealthMultiplier(), 1.0f);
  // An effect type the crowd has no case for throws instead of being ignored.
  EXPECT_THROW(crowd->CheckForEnchantmentBookMultiplierUpdate(*MakeBook(*tableWallet, static_cast<EffectType>(7), 1.5f)),
               std::out_of_range);
}

TEST_F(CrowdTest, AStarBoughtForTheEquippedBookReachesTheCrowd) {
  MakePlayer();
  PlayerLogic::Wallet wallet(game.Container().Resolve<_1CodeBase::Services::SaveLoad::ISaveLoadService>());
  using _1CodeBase::StaticData::EffectType;
  auto equipped = MakeBook(wallet, EffectType::Health, 1.2f, 0.1f, 1, true);
  auto other = MakeBook(wallet, EffectType::Health, 1.2f, 0.1f, 1, false);
  // The unequipped book goes first, while the factor is still 1.0, so that a wrong reaction to it
  // would be visible. The equipped one then gives 1.2 + 1 * 0.1 = 1.3.
  BookUpgraded(*other);
  EXPECT_EQ(crowd->HealthMultiplier(), 1.0f);
  BookUpgraded(*equipped);
  EXPECT_FLOAT_EQ(crowd->HealthMultiplier(), 1.3f);
}

TEST_F(CrowdTest, RemovingKeepsOneSwordAndABrokenSwordLeavesTheListsOnce) {
  MakePlayer();
  StartRun();
  GrowTo(3);
  int changes = 0;
  auto sub = PlayerLogic::PlayerWeapons::OnSwordCountChange.Subscribe([&](PlayerLogic::PlayerWeapons&) { ++changes; });
  Weapon& broken = *crowd->WeaponScripts[1];
  broken.ReceiveHit(broken.Health);
  // The second hit lands on a sword that has already left the lists; it must neither remove
  // another sword nor announce a second change.
  broken.ReceiveHit(broken.Health);
  EXPECT_EQ(crowd->Weapons.size(), 2u);
  EXPECT_EQ(changes, 1);
  crowd->RemoveSword();
  // The first call takes the crowd from two to one, and this one has no effect, because
  // RemoveSword keeps the last sword.
  crowd->RemoveSword();
  EXPECT_EQ(crowd->Weapons.size(), 1u);
  int deaths = 0;
  auto death = PlayerLogic::Player::OnPlayerDeath.Subscribe([&] { ++deaths; });
  // Damage, unlike RemoveSword, can take the last sword, and losing it is the player's death.
  Leader().ReceiveHit(Leader().Health);
  EXPECT_TRUE(crowd->Weapons.empty());
  EXPECT_EQ(deaths, 1);
}

TEST_F(CrowdTest, APooledSwordTakenAgainStartsAsItWasBuilt) {
  // With a single pooled sword the next one taken after a removal has to be the same object, which
  // the pointer check below relies on.
  MakePlayer(PoolSize(1));
  StartRun();
  game.Step(2);
  Weapon* sword = crowd->AddWeapon();
  ASSERT_NE(sword, nullptr);
  // Noted before the sword is altered, as the values it must come back with.
  const int32_t damage = sword->Damage, health = sword->Health;
  sword->ElementEffects->ActivateEffect(Gates::ElementType::Fire, false);
  sword->Damage += 9;
  sword->Health = 1;
  sword->PlayAddAnimation(0.0f);
  game.Step(3);  // half-way through its pop-in
  // The sword returns with its animation unfinished and its scale in between, so coming back must
  // also end the animation and restore the full scale.
  crowd->RemoveSword();
  Weapon* again = crowd->AddWeapon();
  ASSERT_EQ(again, sword);
  EXPECT_EQ(again->Damage, damage);
  EXPECT_EQ(again->Health, health);
  EXPECT_FALSE(again->ElementEffects->HasActiveElement);
  EXPECT_FALSE(again->ElementEffects->FireEffect->ActiveSelf());
  EXPECT_EQ(again->GetTransform().LocalScale(), again->InitialScale);
}

TEST_F(CrowdTest, ASecondBuildCancelsTheFirstAndLeavesNoTemplateBehind) {
  MakePlayer();
  StartRun();
  game.Step(10);
  // Eleven swords are pooled by now. The upgrade makes them outdated, so the build restarts at
  // one, and the 60 frames that follow are enough for the other 49.
  crowd->UpgradeAllWeaponsByAd(2);
  EXPECT_EQ(pool->Count(), 1u) << "the queued swords go, the new build begins";
  game.Step(60);
  EXPECT_EQ(pool->Count(), 50u);
  EXPECT_EQ(LooseTemplates(), 0);
  Weapon* copy = crowd->AddWeapon();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->Weapons.at(0)->ActiveSelf());
  EXPECT_EQ(copy->Weapons.at(0)->Name(), Leader().Weapons.at(2)->Name()) << "two levels up, as the upgraded leader";
}

TEST_F(CrowdTest, AddsInTheFirstFramesOfARunAreServed) {
  MakePlayer();
  StartRun();
  game.Step(2);
  // After two frames the pool has built only three swords, yet five are wanted; it makes the
  // missing ones on demand, so the crowd reaches 1 + 5.
  crowd->DuplicateWeapons(5, Leader());
  EXPECT_EQ(crowd->Weapons.size(), 6u);
}

struct EvenCase {
  LevelLogic::LevelStages stage;
  int runs;
  std::size_t swords;
  // Expected as both the damage and the health of each sword; with 0 only the damage is compared
  // with its earlier value.
  int value;  // 0: unchanged
};

TEST_F(CrowdTest, EveningOutAtANormalFinish) {
  const EvenCase cases[] = {
      {LevelLogic::LevelStages::OneHandedSwords, 12, 20, 59},
      {LevelLogic::LevelStages::OneHandedSwords, 13, 20, 74},
      {LevelLogic::LevelStages::OneHandedSwords, 14, 20, 90},
      {LevelLogic::LevelStages::OneHandedAxes, 27, 20, 59},
      {LevelLogic::LevelStages::OneHandedSwords, 11, 20, 0},
      {LevelLogic::LevelStages::TwoHandedSwords, 20, 20, 0},
      {LevelLogic::LevelStages::OneHandedSwords, 14, 9, 0},
  };
  // The ten rows of 100 and the shields' 800 make 1800, shared by 20 swords: 90, the value at 14
  // runs. The eleventh entry stays out of the sum, and its 5000 would make a mistake there
  // obvious. Runs 12 and 13 give lower values, and 9 swords are too few to be evened out.
  staticData.finish.RowsHealth = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 5000};
  MakePlayer();
  auto& finish = MakeFinish({100, 200, 500});
  for (const auto& c : cases) {
    levelManager->SetCurrentStage(c.stage);
    levelManager->SetCurrentStageRunsCompleted(c.runs);
    StartRun();
    GrowTo(c.swords);
    // Taken after the crowd has grown and before the recalculation, for the cases that must leave
    // the damage alone.
    const int before = Leader().Damage;
    crowd->RecalculateDamage(finish);
    for (auto& w : crowd->WeaponScripts) {
      EXPECT_EQ(w->Damage, c.value ? c.value : before) << c.runs;
      if (c.value) EXPECT_EQ(w->Health, c.value);
    }
    // Empties the crowd so that the next case starts from a new leader and not from swords already
    // evened out.
    crowd->ClearWeapons();
  }
}

TEST_F(CrowdTest, EveningOutAddsWhatExistsOfAShortConfigurationAndMissingShields) {
  staticData.finish.RowsHealth = {500, 500};
  MakePlayer();
  levelManager->SetCurrentStageRunsCompleted(14);
  StartRun();
  GrowTo(10);
  crowd->RecalculateDamage(MakeFinish({100}));
  // Two rows and one shield are all there is: (500 + 500 + 100) / 10 = 110. Missing entries add
  // nothing and are not read.
  EXPECT_EQ(Leader().Health, 110);
}

TEST_F(CrowdTest, ABossFinishSpreadsTheCrowdAndAnEndedRunReturnsItToThePool) {
  MakePlayer();
  StartRun();
  game.Step(5);
  GrowTo(4);
  auto& finish = MakeFinish({});
  finish.IsBossLevel = true;
  auto& boss = finish.Object().CreateChild("Boss").AddComponent<FinishLogic::Boss>();
  finish.Boss = &boss;
  crowd->OnFinishEntered(finish);
  EXPECT_TRUE(crowd->AttackingBoss);
  for (auto& s : crowd->Weapons) EXPECT_EQ(s->Parent(), nullptr) << "spread out of the holder";
  // The swords no longer hang under the holder, so clearing has to work from the crowd's own list
  // and not from the holder's children.
  crowd->ClearWeapons();
  EXPECT_TRUE(crowd->Weapons.empty());
  StartRun();
  // The next run must clear the boss state, or its crowd would start out as an attacking one.
  EXPECT_FALSE(crowd->AttackingBoss);
  EXPECT_EQ(crowd->Weapons.size(), 1u);
}

}  // namespace
}  // namespace crowd_test
