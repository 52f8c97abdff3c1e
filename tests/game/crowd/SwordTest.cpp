#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "tests/game/crowd/CrowdTestSupport.h"

#include <vector>

namespace crowd_test {
namespace {

using SwordLogic::Weapon;
using SwordLogic::WeaponState;

// Stands for anything damageable that is not an enemy. It logs each hit as it arrives, so a test
// can tell one hit of 30 from three hits of 10, which the remaining health alone would not show.
class Target : public engine::Component, public Enemies::IDamageable {
 public:
  int32_t Health() const override { return health; }
  void SetHealth(int32_t v) override { health = v; }
  void ReceiveHit(int32_t damage) override {
    hits.push_back(damage);
    health -= damage;
  }
  // Zero counts as dead, so a target must be given health before a sword will strike it.
  int32_t health = 0;
  std::vector<int32_t> hits;
};

class SwordTest : public CrowdWorld {
 protected:
  // A live sword from the template with `models` plain model objects.
  Weapon& MakeSword(int models = 3) {
    engine::SceneObject& o = engine::Instantiate(*Assets::Player::SwordTemplate());
    auto& w = *o.GetComponent<Weapon>();
    // The number of models matters because the model index is clamped to the last entry of this
    // list.
    for (int i = 0; i < models; ++i)
      w.Weapons.emplace_back(&w.WeaponsHolder->Object().CreateChild("Model" + std::to_string(i)));
    return w;
  }
  // Returns the index of the shown model, or -1 when none is shown, and fails the running test if
  // more than one is active.
  static int ActiveModel(const Weapon& w) {
    int active = -1;
    for (std::size_t i = 0; i < w.Weapons.size(); ++i)
      if (w.Weapons[i]->ActiveSelf()) {
        EXPECT_EQ(active, -1) << "two models shown";
        active = static_cast<int>(i);
      }
    return active;
  }
  Target& MakeTarget(int32_t health) {
    auto& t = engine::SceneObject::Create("Target").AddComponent<Target>();
    t.health = health;
    return t;
  }
  Enemies::Enemy& MakeEnemy(int32_t health) {
    auto& e = engine::SceneObject::Create("Enemy").AddComponent<Enemies::Enemy>();
    e.SetHealth(health);
    return e;
  }
};

// Slot levels and per-level values go in; damage, health and model index come out. The multiplier
// is used for both damage and health.
struct StatsCase {
  int blade, holder, handle;
  int perBlade, perHolderDamage, perHandle, perHolderHealth;
  float multiplier;
  int models;
  int damage, health, model;
};

TEST_F(SwordTest, StatsRoundHalvesToEvenAndTheModelIsTheSumOfBlockPowersClamped) {
  // Damage is (blade x perBlade + holder x perHolderDamage + 1) x multiplier; health is the same
  // sum over handle and holder. In the first row that is 2 x 4 + 2 x 3 + 1 = 15 and 1 x 5 + 2 x 6
  // + 1 = 18 before the multiplier, and the block powers 2 + 2 + 1 select model 5.
  const StatsCase cases[] = {
      // 1.25 x 15 = 18.75 -> 19; 1.25 x 18 = 22.5 -> 22 (to even)
      {2, 2, 1, 4, 3, 5, 6, 1.25f, 10, 19, 22, 5},
      {3, 2, 0, 1, 1, 1, 1, 1.0f, 10, 6, 3, 6},  // block powers 4 + 2 + 0
      {3, 2, 0, 1, 1, 1, 1, 1.0f, 5, 6, 3, 4},   // clamped to the last model
      {5, 4, 3, 1, 1, 1, 1, 1.0f, 40, 10, 8, 16 + 8 + 4},
      {0, 0, 0, 9, 9, 9, 9, 1.5f, 3, 2, 2, 0},  // 1.5 -> 2: empty slots still give 1 x multiplier
  };
  for (const auto& c : cases) {
    Weapon& w = MakeSword(c.models);
    w._damagePerBlade = c.perBlade;
    w._damagePerHolder = c.perHolderDamage;
    w._healthPerHandle = c.perHandle;
    w._healthPerHolder = c.perHolderHealth;
    w.Construct(nullptr, c.blade, c.holder, c.handle, c.multiplier, c.multiplier);
    EXPECT_EQ(ActiveModel(w), 0) << "construction shows the first model";
    // Construction leaves model 0 showing whatever the levels are. The model that fits them
    // appears with this call.
    w.UpdateSword(c.blade, c.holder, c.handle, 0);
    EXPECT_EQ(w.Damage, c.damage);
    EXPECT_EQ(w.Health, c.health);
    EXPECT_EQ(ActiveModel(w), c.model);
  }
  // A slot's power doubles with each level from 1 on: 1, 2, and 16 for level 5. An empty slot adds
  // 0.
  EXPECT_EQ((std::vector{Weapon::GetBlockPower(0), Weapon::GetBlockPower(1), Weapon::GetBlockPower(2),
                         Weapon::GetBlockPower(5)}),
            (std::vector{0, 1, 2, 16}));
}

TEST_F(SwordTest, TheAdUpgradeShowsTheThirdModelAndRestoresStatsFromTheSlotLevels) {
  Weapon& w = MakeSword(3);
  w._damagePerBlade = 2;
  w.Construct(nullptr, 1, 0, 0, 1.0f, 1.0f);
  w.Damage += 7;  // a walkway bonus
  // The stats are computed afresh, 1 x 2 + 1 = 3, so the bonus of 7 is dropped. The model comes
  // from the last argument: the slot levels alone would give block power 1 and show the second
  // model.
  w.UpgradeLevels(1, 0, 0, 2);
  EXPECT_EQ(ActiveModel(w), 2);
  EXPECT_EQ(w.Damage, 3);
}

struct StrikeCase {
  const char* name;
  int damage, health, target;
  bool enemy;
  int dealt, healthAfter;
  bool broken;
};

TEST_F(SwordTest, StrikeTable) {
  // Against a prism the sword strikes until one side is spent: 25 health at 10 a strike is three
  // strikes, 30 dealt and -5 left, while a target of 20 falls after two. Against an enemy it
  // strikes once, for at most its health less one, so 30 damage with 25 health deals 24. A sword
  // with a single point still deals 1. Damage below 1 counts as 1.
  const StrikeCase cases[] = {
      {"prism spends all health in whole strikes", 10, 25, 100, false, 30, -5, true},
      {"prism weaker than the strike", 10, 25, 20, false, 20, 5, false},
      {"enemy takes the damage", 10, 25, 40, true, 10, 15, false},
      {"enemy: the sword keeps its last point", 30, 25, 40, true, 24, 1, false},
      {"enemy: a sword of 1 deals 1 and breaks", 5, 1, 40, true, 1, 0, true},
      {"enemy: 2 health and damage 5 deal 1", 5, 2, 40, true, 1, 1, false},
      {"no damage still strikes 1 per point", 0, 25, 100, false, 25, 0, true},
      {"negative damage never heals", -4, 3, 100, false, 3, 0, true},
      {"negative damage on an enemy strikes 1", -4, 3, 40, true, 1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Weapon& w = MakeSword();
    w.Damage = c.damage;
    w.Health = c.health;
    int hits = 0;
    // Subscribed inside the loop, so the count starts afresh and the previous case's handler is
    // gone.
    auto sub = Weapon::OnWeaponHit.Subscribe([&] { ++hits; });
    if (c.enemy) {
      Enemies::Enemy& e = MakeEnemy(c.target);
      w.Attack(&e);
      EXPECT_EQ(e.Health(), c.target - c.dealt);
    } else {
      Target& t = MakeTarget(c.target);
      w.Attack(&t);
      // The strikes arrive summed up in one hit, and the hit event is likewise raised once.
      EXPECT_EQ(t.hits, std::vector<int32_t>{c.dealt});
    }
    EXPECT_EQ(w.Health, c.healthAfter);
    EXPECT_EQ(w.State, c.broken ? WeaponState::Broken : WeaponState::Idle);
    EXPECT_EQ(hits, 1);
  }
}

TEST_F(SwordTest, NeverStrikesTheSameTargetTwiceInARowNorADeadOne) {
  Weapon& w = MakeSword();
  w.Damage = 1;
  w.Health = 100;
  Enemies::Enemy& a = MakeEnemy(50);
  Enemies::Enemy& b = MakeEnemy(50);
  Target& dead = MakeTarget(0);
  // Just the last target is remembered. The second strike on `a` is ignored, but after `b` it may
  // be struck again: 50 - 2 = 48 for `a`, 49 for `b`.
  w.Attack(&a);
  w.Attack(&a);
  w.Attack(&b);
  w.Attack(&a);
  w.Attack(&dead);
  w.Attack(nullptr);
  EXPECT_EQ(a.Health(), 48);
  EXPECT_EQ(b.Health(), 49);
  EXPECT_TRUE(dead.hits.empty());
  EXPECT_EQ(w.State, WeaponState::Idle);
}

TEST_F(SwordTest, ABrokenSwordBreaksOnceFallsAndIsDestroyedASecondAfterItsFall) {
  Weapon& w = MakeSword();
  w.Health = 3;
  int broken = 0;
  auto sub = Weapon::OnWeaponBroken.Subscribe([&](Weapon&) { ++broken; });
  // Taken while the sword is alive; after the waits below `w` may dangle, and the Ref is what can
  // still be asked.
  engine::Ref<Weapon> ref = &w;
  w.ReceiveHit(w.Health);
  w.ReceiveHit(w.Health);  // a second obstacle
  Target& t = MakeTarget(10);
  w.Attack(&t);
  EXPECT_EQ(broken, 1);
  EXPECT_TRUE(t.hits.empty()) << "a broken sword strikes nothing";
  // The two checks, at 1.4 s and 1.6 s, enclose the moment of destruction: the fall plus one
  // second.
  game.StepSeconds(1.4);
  EXPECT_TRUE(ref);
  game.StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(SwordTest, ASwordStrikesTheBossOnceWithItsDamageAndIsGone) {
  auto& bossObject = engine::SceneObject::Create("Boss");
  auto& boss = bossObject.AddComponent<FinishLogic::Boss>();
  boss.InitialHealth = boss.Health = 100;
  auto& first = bossObject.CreateChild("PartA").AddComponent<FinishLogic::VoxelDestructiblePart>();
  auto& second = bossObject.CreateChild("PartB").AddComponent<FinishLogic::VoxelDestructiblePart>();
  first.Init(boss, 50);
  second.Init(boss, 50);
  auto finish = &engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
  Weapon& w = MakeSword();
  w.Damage = 12;
  w.PreSpreadAnimation(*finish, 0.5f, &boss);
  engine::Ref<Weapon> ref = &w;
  w.Attack(first);
  // The sword is gone within the strike itself, before any frame is stepped, so `w` must not be
  // used from here on.
  EXPECT_FALSE(ref);
  // The part that was struck loses 12 (50 - 12 = 38) and passes the same loss on to the boss (100
  // - 12 = 88). The other part is untouched.
  EXPECT_EQ(first.Health, 38);
  EXPECT_EQ(second.Health, 50);
  EXPECT_EQ(boss.Health, 88);
  EXPECT_TRUE(game.Errors().empty());
}

TEST_F(SwordTest, AFlightThatMissesEndsInTheAirWithoutAStrike) {
  auto& boss = engine::SceneObject::Create("Boss").AddComponent<FinishLogic::Boss>();
  // The flight is started at a boss that is already dead and a crosshair far down the track, so
  // there is nothing to strike on the way.
  boss.IsAlive = false;
  auto finish = &engine::SceneObject::Create("Finish").AddComponent<FinishLogic::Finish>();
  auto& crosshair = engine::SceneObject::Create("Crosshair");
  crosshair.GetTransform().SetPosition({0, 5, 60});
  Weapon& w = MakeSword();
  w.PreSpreadAnimation(*finish, 0.5f, &boss);
  w.FlyTowardsBoss(crosshair);
  EXPECT_EQ(w.State, WeaponState::AttackingBoss);
  engine::Ref<Weapon> ref = &w;
  w.ReceiveHit(1000);
  EXPECT_EQ(w.State, WeaponState::AttackingBoss) << "a flying sword does not break";
  // Still there at 0.48 s and gone at 0.54 s: the flight lasts about half a second and then
  // removes the sword.
  game.StepSeconds(0.48);
  EXPECT_TRUE(ref);
  game.StepSeconds(0.06);
  EXPECT_FALSE(ref);
}

TEST_F(SwordTest, ElementsAreCosmeticAndOneAtATime) {
  Weapon& w = MakeSword();
  auto& fx = *w.ElementEffects;
  fx.ActivateEffect(Gates::ElementType::Ice, false);
  fx.ActivateEffect(Gates::ElementType::Magic, false);
  EXPECT_FALSE(fx.IceEffect->ActiveSelf());
  EXPECT_TRUE(fx.MagicEffect->ActiveSelf());
  // A value outside the known elements is still recorded as the active one, but no effect belongs
  // to it, so all of them go dark, the previous one included.
  fx.ActivateEffect(static_cast<Gates::ElementType>(9), false);
  EXPECT_TRUE(fx.HasActiveElement);
  EXPECT_EQ(static_cast<int>(fx.ActiveElement), 9);
  for (auto& e : fx._effects) EXPECT_FALSE(e->ActiveSelf());
}

}  // namespace
}  // namespace crowd_test
