// The crowd running through track elements, with real triggers and contacts.
#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "1CodeBase/GameLogic/Gates/OperationTypes.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/MapElements/SliceablesGenerator.h"
#include "1CodeBase/GameLogic/PlayerLogic/IncomeHandler.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "Assets/Gates/GateTemplates.h"
#include "Assets/Track/TrackTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "tests/game/crowd/CrowdTestSupport.h"

#include <cmath>
#include <memory>

namespace crowd_test {
namespace {

using SwordLogic::Weapon;

// The income handler pays into the fixture's own wallet, 5 coins per enemy level, so an enemy of
// level 3 brings 15. RunTo drives the player by hand without a press, and the triggers and
// contacts met on the way do the rest.
class TrackTest : public CrowdWorld {
 protected:
  TrackTest() : wallet(game.Container().Resolve<_1CodeBase::Services::SaveLoad::ISaveLoadService>()) {
    staticData.income.CoinsAmountPerEnemyLevel = 5;
    income = std::make_unique<PlayerLogic::IncomeHandler>(wallet, staticData);
  }
  engine::SceneObject& Place(const std::shared_ptr<engine::ObjectTemplate>& t, glm::vec3 at) {
    return engine::Instantiate(*t, at, glm::quat(1, 0, 0, 0));
  }
  // Runs the player forward at `speed` until it reaches z.
  void RunTo(float z, float speed = 10.0f) {
    engine::Transform& t = player->GetTransform();
    while (t.Position().z < z) {
      // The player moves a frame's distance before each step, so the physics sees the crowd at its
      // new place; the run may end past z by up to one such distance.
      t.SetPosition(t.Position() + glm::vec3(0, 0, speed * engine::TimeState::kFixedDeltaTime));
      game.Step();
    }
  }
  // The crowd in one column, so that every sword meets what stands in the middle.
  void SingleFile() {
    // The field alone moves nothing; the swords already there take their new places with
    // UpdateStackPositions, so the crowd is grown first.
    crowd->_weaponsPerRow = 1;
    crowd->UpdateStackPositions();
  }

  PlayerLogic::Wallet wallet;
  std::unique_ptr<PlayerLogic::IncomeHandler> income;
};

TEST_F(TrackTest, TenSwordsPassOneCoinPickupAndItPaysOnce) {
  MakePlayer();
  StartRun();
  GrowTo(10);
  int collected = 0;
  auto sub = Collectables::CoinsPickup::OnCoinsPickupCollected.Subscribe([&](Collectables::CoinsPickup&) { ++collected; });
  engine::Ref<engine::SceneObject> coin = &Place(Assets::Track::CoinsPickupTemplate(5), {-0.9f, 0, 10});
  RunTo(20);
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(wallet.CoinsAmount(), 5);
  EXPECT_EQ(crowd->Weapons.size(), 10u);
  game.StepSeconds(2.1);
  EXPECT_FALSE(coin) << "gone 2 s after collection";
  EXPECT_TRUE(game.Errors().empty());
}

TEST_F(TrackTest, ASwordMeetsAnObstacleAndBreaksOnceAndThePlayerDiesOnce) {
  MakePlayer();
  StartRun();
  int broken = 0, deaths = 0;
  auto b = Weapon::OnWeaponBroken.Subscribe([&](Weapon&) { ++broken; });
  auto d = PlayerLogic::Player::OnPlayerDeath.Subscribe([&] { ++deaths; });
  // The reference empties itself when the sword is destroyed, so the last check can ask for it
  // without touching a dead object.
  engine::Ref<Weapon> leader = &Leader();
  Place(Assets::Track::ObstacleTemplate(), {0, 0, 10});
  // This one would break the sword or kill the player a second time if a broken sword still
  // counted as part of the crowd.
  Place(Assets::Track::ObstacleTemplate(), {0, 0, 11.2f});
  RunTo(19);
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(crowd->Weapons.empty());
  game.StepSeconds(1.6);
  EXPECT_FALSE(leader);
}

// A block three units wide in the middle of a crowd of fifteen (rows of seven 0.9 apart) meets the
// three middle swords of each full row; the others pass beside it, and the broken ones fall.
TEST_F(TrackTest, AnObstacleBreaksOnlyTheSwordsItTouches) {
  MakePlayer();
  StartRun();
  GrowTo(15);
  std::vector<float> brokenAt;
  std::vector<engine::Ref<Weapon>> broken;
  auto b = Weapon::OnWeaponBroken.Subscribe([&](Weapon& w) {
    // Read at the moment of breaking, while the local x still tells the sword's lane; afterwards
    // it falls.
    brokenAt.push_back(w.GetTransform().LocalPosition().x);
    broken.emplace_back(&w);
  });
  std::vector<glm::vec3> before;
  for (auto& w : crowd->WeaponScripts) before.push_back(w->GetTransform().Position());
  Place(Assets::Track::ObstacleTemplate(), {player->GetTransform().Position().x, 0, 20});
  RunTo(36);
  // Fifteen swords stand as 7 + 7 + 1; the two full rows lose three each and the lone last one
  // gets by, which leaves 9.
  EXPECT_EQ(brokenAt.size(), 6u) << "two full rows, three swords each";
  EXPECT_EQ(crowd->Weapons.size(), 9u);
  for (float x : brokenAt) EXPECT_LT(std::abs(x), 1.0f) << "a sword in the middle lanes";
  // Past the block the survivors close their ranks.
  EXPECT_FALSE(crowd->RanksHeld());
  for (std::size_t i = 0; i < crowd->Weapons.size(); ++i)
    EXPECT_EQ(crowd->Weapons[i]->GetTransform().LocalPosition(), crowd->PositionInStack(static_cast<int32_t>(i)));
  // Fallen: lower than the crowd, turned on their side, then gone a second later.
  for (auto& w : broken) {
    ASSERT_TRUE(w);
    EXPECT_LT(w->GetTransform().Position().y, before.front().y - 0.5f);
    EXPECT_GT(w->GetTransform().Position().y, -0.3f) << "it lies on the track (y 0), not under it";
    // The sword's own up axis in world space: its y is 1 when upright and near 0 when it lies on
    // its side.
    const glm::vec3 up = w->GetTransform().Rotation() * glm::vec3(0, 1, 0);
    EXPECT_LT(std::abs(up.y), 0.05f) << "on its side";
  }
  game.StepSeconds(1.6);
  for (auto& w : broken) EXPECT_FALSE(w);
}

TEST_F(TrackTest, AGatePairChangesTheCountByThePassedGatesRuleOnceForTheWholeCrowd) {
  MakePlayer();
  StartRun();
  // Real add gates, each counting the swords that touch it.
  std::vector<engine::Subscription> counting;
  // The counters live on the heap, so the references handed out stay valid when this vector grows,
  // and each callback shares ownership of its own.
  std::vector<std::shared_ptr<int>> counters;
  auto gate = [&](float x, float z, int modifier) -> int& {
    auto& o = Place(Assets::Gates::MathGate(Gates::OperationTypes::Add, modifier), {x, 0, z});
    auto* g = o.GetComponent<Gates::IGate>();
    auto entered = std::make_shared<int>(0);
    counting.push_back(g->OnEntered().Subscribe([entered](Gates::IGate*) { ++*entered; }));
    counters.push_back(entered);
    return *entered;
  };
  // The left gate reaches just past the middle; the right one starts clear of the crowd it makes.
  int& left = gate(0.8f - Assets::Gates::GateWidth * 0.5f, 10, 3);
  // The left gate ends at x 0.8 and this one begins at 1.8, whatever the gate's width.
  int& right = gate(1.8f + Assets::Gates::GateWidth * 0.5f, 10, 10);
  int& next = gate(0.0f, 20, 3);
  RunTo(22);
  EXPECT_EQ(crowd->Weapons.size(), 4u);
  EXPECT_EQ(right, 0) << "the crowd passed the left gate only";
  EXPECT_GE(left, 1);
  RunTo(40);
  // One sword and the left gate's 3 make 4; the next gate adds its 3 once for 7, although each of
  // the four swords touches it.
  EXPECT_EQ(crowd->Weapons.size(), 7u);
  EXPECT_GE(next, 4) << "every sword passes it, the first one counts";
}

TEST_F(TrackTest, AGiftBoxPickedUpIsAnnouncedOnceWithItsKind) {
  MakePlayer();
  StartRun();
  GrowTo(8);
  std::vector<Collectables::GiftBoxType> picked;
  auto sub = Collectables::GiftBoxPickup::OnPickupCollected.Subscribe(
      [&](Collectables::GiftBoxPickup& p) { picked.push_back(p.GiftBoxType); });
  Place(Assets::Track::GiftBoxPickupTemplate(Collectables::GiftBoxType::Rare), {0, 0, 10});
  RunTo(25);
  // Comparing the whole list checks kind and count together: eight swords run by, one entry is
  // allowed.
  EXPECT_EQ(picked, std::vector<Collectables::GiftBoxType>{Collectables::GiftBoxType::Rare});
}

TEST_F(TrackTest, SwordsTradeHealthWithAnEnemyUntilItDiesAndPaysItsLevel) {
  // Comes before MakePlayer, which hands the present table to the player; forging later would
  // destroy that table under it.
  ForgeSword(3, 0, 6);  // damage 3 x 3 + 1 = 10, health 6 x 4 + 1 = 25
  MakePlayer();
  StartRun();
  GrowTo(5);
  SingleFile();
  auto& enemyObject = Place(Assets::Track::EnemyTemplate(3), {0, 0, 10});
  auto& enemy = *enemyObject.GetComponent<Enemies::Enemy>();
  engine::Ref<engine::SceneObject> alive = &enemyObject;
  int deaths = 0;
  auto sub = Enemies::Enemy::OnEnemyDeathLevel.Subscribe([&](Enemies::IncomeUI* ui, int32_t level) {
    ++deaths;
    EXPECT_EQ(ui, enemyObject.GetComponent<Enemies::IncomeUI>());
    EXPECT_EQ(level, 3);
  });
  game.Step();
  ASSERT_EQ(enemy.Health(), 40);
  RunTo(19.5f);  // the first three have struck
  // Each strike takes 10 from the enemy and 10 from the sword: 40 - 3 x 10 = 10 is left here, the
  // fourth sword kills, and a sword that struck keeps 25 - 10 = 15.
  EXPECT_EQ(enemy.Health(), 10);
  EXPECT_TRUE(enemyObject.GetComponent<engine::Animator>()->IsInState("Hit"));
  RunTo(30);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(wallet.CoinsAmount(), 15);
  EXPECT_EQ(crowd->WeaponScripts[0]->Health, 15);
  EXPECT_EQ(crowd->WeaponScripts[4]->Health, 25) << "the fifth finds it dead";
  EXPECT_TRUE(enemyObject.GetComponent<engine::Animator>()->IsInState("Dead"));
  EXPECT_FALSE(enemyObject.FindChild("LevelCanvas")->ActiveSelf());
  game.StepSeconds(2.0);
  EXPECT_FALSE(alive) << "1 s after its death animation";
  EXPECT_TRUE(game.Errors().empty());
}

TEST_F(TrackTest, AnEnemyWithoutAConfigurationIsPassedByAndSaysSo) {
  MakePlayer();
  StartRun();
  auto& enemy = *Place(Assets::Track::EnemyTemplate(99), {0, 0, 10}).GetComponent<Enemies::Enemy>();
  RunTo(20);
  // Without a configuration the health stays 0 and no fight takes place, so the crowd still counts
  // its one sword.
  EXPECT_EQ(enemy.Health(), 0);
  EXPECT_EQ(crowd->Weapons.size(), 1u);
  EXPECT_EQ(game.Errors(), std::vector<std::string>{"No enemy configuration for level 99"});
}

TEST_F(TrackTest, TheFirstSwordCutsASliceableIntoThrownHalvesAndItPaysOnce) {
  staticData.income.CoinsAmountPerEnemyLevel = 5;
  MakePlayer();
  StartRun();
  GrowTo(3);
  SingleFile();
  auto& o = Place(Assets::Track::SliceableTemplate(), {0, 0, 10});
  auto& sliceable = *o.GetComponent<MapElements::Sliceable>();
  sliceable.SetActiveModel(1);
  // The cut pays this amount, 2, and not the 5 coins per enemy level. Three swords pass in one
  // column, but only the first finds the sliceable whole.
  sliceable.Amount = 2;
  engine::Ref<engine::SceneObject> alive = &o;
  int cuts = 0;
  auto sub = MapElements::Sliceable::OnSliced.Subscribe([&](MapElements::Sliceable&) { ++cuts; });
  RunTo(22);
  EXPECT_EQ(cuts, 1);
  EXPECT_EQ(wallet.CoinsAmount(), 2);
  EXPECT_FALSE(sliceable.ActiveWholeModel()->Enabled());
  ASSERT_TRUE(sliceable.ActiveSliceObject(0) && sliceable.ActiveSliceObject(1));
  EXPECT_LT(sliceable.ActiveSliceObject(0)->GetTransform().Position().x, -0.5f) << "thrown left";
  EXPECT_GT(sliceable.ActiveSliceObject(1)->GetTransform().Position().x, 0.5f) << "thrown right";
  EXPECT_EQ(crowd->Weapons.size(), 3u) << "a cut costs the sword nothing";
  game.StepSeconds(3.0);
  EXPECT_FALSE(alive);
}

TEST_F(TrackTest, AnvilsDeliveredToTheWalkwayGiveLaterSwordsTheirSummedDamage) {
  MakePlayer();
  StartRun();
  GrowTo(2);
  SingleFile();
  auto& walkwayObject = Place(Assets::Track::SideWalkwayTemplate(), {0, 0, 30});
  auto& walkway = *walkwayObject.GetComponent<SideWalkwayLogic::SideWalkway>();
  // The anvils stand at z 8 and 9, well ahead of the walkway at 30, and are put on its list by
  // hand; the crowd passes both before it gets there.
  walkway.Anvils.emplace_back(&Place(Assets::Track::AnvilTemplate(3), {0, 0, 8}));
  walkway.Anvils.emplace_back(&Place(Assets::Track::AnvilTemplate(5), {0, 0, 9}));
  const int before = Leader().Damage;
  int entered = 0;
  auto sub = SideWalkwayLogic::SideWalkway::OnSideWalkwayEntered.Subscribe([&] { ++entered; });
  RunTo(60, 8.0f);
  EXPECT_EQ(walkway.AccumulatedDamage(), 8);
  EXPECT_FLOAT_EQ(walkway._filling->FillAmount(), 1.0f);
  EXPECT_EQ(walkway._damageText->GetText(), "+8 DAMAGE");
  // Each of the two swords gains the full sum, 3 + 5 = 8, once; it is not shared out between them.
  // The entered event likewise comes once per sword.
  EXPECT_EQ(Leader().Damage, before + 8);
  EXPECT_EQ(crowd->WeaponScripts[1]->Damage, before + 8);
  EXPECT_EQ(entered, 2);
  EXPECT_FALSE(walkway.Anvils[0]) << "delivered anvils are gone";
}

TEST_F(TrackTest, RectangleAndLineLayouts) {
  auto& zone = Place(Assets::Track::SliceableZoneTemplate(), {0, 0, 0});
  auto& generator = *zone.GetComponent<MapElements::SliceablesGenerator>();
  engine::Random::Script({0.9, 1, 3});  // unmixed, model 1 for all, 3 rows
  zone.GetComponent<MapElements::SliceablesHolder>()->Initialize();
  const auto& rect = generator.Generated();
  ASSERT_EQ(rect.size(), 15u);
  const float xs[] = {-8, -4, 0, 4, 8};
  const float zs[] = {1.25f, 5.25f, 9.25f};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) {
      // The list runs row by row, five to a row, so index 7 is row 1, column 2, the middle of the
      // field. Columns and rows are both 4 apart.
      glm::vec3 p = rect[r * 5 + c]->GetTransform().LocalPosition();
      EXPECT_FLOAT_EQ(p.x, xs[c]);
      EXPECT_FLOAT_EQ(p.z, zs[r]);
    }
  EXPECT_TRUE(rect[7]->ActiveWholeModel()->Object().Name() == "Fruit1");
  auto& box = *zone.GetComponent<engine::BoxCollider>();
  // The last row at 9.25 plus the 1.25 kept before the first row makes 10.5.
  EXPECT_FLOAT_EQ(box.Size().z, 10.5f);
  // The centre is not half the length: 4.2 puts the box from -1.05 to 9.45, which still takes in
  // the last row at 9.25.
  EXPECT_FLOAT_EQ(box.Center().z, 4.2f);
  EXPECT_FLOAT_EQ(zone.GetComponent<LevelLogic::ProceduralZPosAdjustment>()->LastZPos, 10.5f);
  EXPECT_FLOAT_EQ(zone.GetComponent<MapElements::SliceablesHolder>()->SpeedMultiplier(), 0.4f);

  generator._generationShape = MapElements::SliceablesGenerator::GenerationShape::Line;
  engine::Random::Script({0.9, 0});
  generator.GenerateSliceables();
  const auto& line = generator.Generated();
  ASSERT_EQ(line.size(), 10u);
  EXPECT_NEAR(line[0]->GetTransform().LocalPosition().x, 0.0f, 1e-5f);
  // The line follows one full sine wave reaching 5 to each side: the third of ten stands at 2/9 of
  // it, 80 degrees, where 5 x sin gives 4.924. The first and the last lie at x 0.
  EXPECT_NEAR(line[2]->GetTransform().LocalPosition().x, 4.924f, 1e-3f);
  EXPECT_NEAR(line[2]->GetTransform().LocalPosition().z, 20.0f * 2 / 9, 1e-4f);
  EXPECT_NEAR(line[9]->GetTransform().LocalPosition().x, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(line[9]->GetTransform().LocalPosition().z, 20.0f);
  // A line does not slow the run, where the rectangle had 0.4.
  EXPECT_EQ(generator.GetSpeedMultiplier(), 1.0f);

  // Items are spaced by index / (count - 1), and with one item that divisor would be 0; the result
  // has to be the plain start, with no invalid number in it.
  generator._lineCount = 1;
  engine::Random::Script({0.9, 0});
  generator.GenerateSliceables();
  ASSERT_EQ(generator.Generated().size(), 1u) << "a line of one stands at its start";
  EXPECT_EQ(generator.Generated()[0]->GetTransform().LocalPosition(), glm::vec3(0.0f));

  generator._generationShape = MapElements::SliceablesGenerator::GenerationShape::Rectangular;
  generator._columns = 0;
  generator.GenerateSliceables();
  EXPECT_TRUE(generator.Generated().empty());
  // The list holds this one entry, so the layouts before it raised no error; the sliceable of the
  // round before is gone as well, not left standing.
  EXPECT_EQ(game.Errors(), std::vector<std::string>{"Columns must be greater than 0!"});
}

}  // namespace
}  // namespace crowd_test
