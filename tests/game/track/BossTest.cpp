/*
 * Checks how a boss shares its health out to its parts, when it dies, what it reports for saving
 * and what its health bar shows. The fixture instantiates a boss from a template, holds its health
 * at 0 and counts its death events; StartFight then gives it a real health. Damage enters either
 * through the boss itself or through one of its parts, and both ways lower the same boss health.
 * The later tests build their own boss, because they need another template, no parts at all or the
 * health bar.
 */
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/UI/Boss/BossHealthUI.h"
#include "Assets/Finish/FinishTemplates.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing {
namespace {

using namespace _1CodeBase::GameLogic::FinishLogic;

class BossFight : public ::testing::Test {
 protected:
  void SetUp() override {
    object = &engine::Instantiate(*Assets::Finish::BossTemplate(0));
    boss = object->GetComponent<Boss>();
    boss->SetHealth(0);  // a first attempt holds 0 until the run starts
    deathSub = boss->OnBossDeath.Subscribe([this] { ++deaths; });
  }
  // The first-attempt health: sword damage 12 against the default 50 swords.
  void StartFight() {
    // The order matters: SetInitialHealth rounds InitialHealth up to a whole number per part, and
    // SetHealth then takes the rounded value. 420 over 16 parts is 26.25, so each part gets 27 and
    // the boss 27 * 16 = 432. Setting Health first would leave it at 420.
    boss->InitialHealth = BossHealthScaler::GetInitialHp(12, 50);
    boss->SetInitialHealth();
    boss->SetHealth(boss->InitialHealth);
  }
  // Keeps the order of the boss's own list, so Parts()[3] is the part at _destructibleParts[3].
  std::vector<VoxelDestructiblePart*> Parts() const {
    std::vector<VoxelDestructiblePart*> out;
    for (auto& p : boss->_destructibleParts) out.push_back(p.Get());
    return out;
  }
  GameHarness game;
  engine::SceneObject* object = nullptr;
  Boss* boss = nullptr;
  int deaths = 0;
  // Declared last, so it is destroyed first, while the counter its callback writes to still
  // exists.
  engine::Subscription deathSub;
};

TEST_F(BossFight, SharesItsFirstAttemptHealthOutToItsParts) {
  EXPECT_EQ(BossHealthScaler::GetInitialHp(12, 50), 420);
  StartFight();
  EXPECT_EQ(boss->PartCount(), 16);
  EXPECT_EQ(boss->HealthPerPart(), 27);
  EXPECT_EQ(boss->InitialHealth, 432);
  EXPECT_EQ(boss->Health, 432);
  for (auto* p : Parts()) EXPECT_EQ(p->Health, 27);
  // 30 percent of 432 is 129.6, which is held as 129.
  EXPECT_EQ(boss->DeathThreshold(), 129);
  // A big hit on a part deals only what the part holds.
  Parts()[0]->OnHit(1000);
  EXPECT_EQ(boss->Health, 432 - 27);
  EXPECT_TRUE(Parts()[0]->IsDestroyed);
  EXPECT_EQ(Parts()[0]->Object().Layer(), engine::Layers::NameToLayer("DestroyedBossPart"));
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::Layers::NameToLayer("DestroyedBossPart"),
                                                       engine::Layers::NameToLayer("Crowd")));
}

TEST_F(BossFight, DiesAtThirtyPercentOnceHoweverManyPartsFallAfter) {
  StartFight();
  // A hit of 302 leaves 130, one above the threshold. The next hit of 1 lands on 129 exactly, so
  // reaching the threshold is already death.
  boss->ReceiveHit(432 - 130);
  EXPECT_TRUE(boss->IsAlive);
  boss->ReceiveHit(1);
  EXPECT_FALSE(boss->IsAlive);
  EXPECT_EQ(deaths, 1);
  game.StepSeconds(3.0);  // the collapse knocks off the rest
  EXPECT_EQ(boss->Health, 0);
  EXPECT_EQ(deaths, 1);
  boss->ReceiveHit(50);
  EXPECT_EQ(boss->Health, 0);
  EXPECT_EQ(deaths, 1);
}

TEST_F(BossFight, LosingTheLastCriticalPartBringsEveryPartDownInOneFrame) {
  StartFight();
  std::vector<VoxelDestructiblePart*> critical;
  for (auto* p : Parts())
    if (p->IsCritical()) critical.push_back(p);
  ASSERT_EQ(critical.size(), 2u);
  // 27 is the whole health of a part. Losing both critical parts costs 54 and would leave 378, far
  // above the threshold of 129, so the death below comes from the critical parts and not from the
  // total.
  critical[0]->OnHit(27);
  EXPECT_TRUE(boss->IsAlive);
  critical[1]->OnHit(27);
  for (auto* p : Parts()) EXPECT_TRUE(p->IsDestroyed);
  EXPECT_EQ(boss->Health, 0);
  EXPECT_EQ(deaths, 1);
}

TEST_F(BossFight, DestroyedPartsAreStillSavedOnceTheirObjectsAreGone) {
  StartFight();
  Parts()[3]->OnHit(27);
  Parts()[5]->OnHit(27);
  game.StepSeconds(2.0);  // both have shrunk away and are destroyed
  // The reference reads as empty once the object is gone, so the ids cannot be gathered from the
  // live parts alone.
  EXPECT_FALSE(boss->_destructibleParts[3]);
  EXPECT_EQ(boss->CollectDestroyedPartIds(), (std::vector<std::string>{"Golem_03", "Golem_05"}));
}

TEST(BossRestore, HidesSavedPartsSilentlyAndRevivesABossWithNoPartLeft) {
  GameHarness game;
  auto& object = engine::Instantiate(*Assets::Finish::BossTemplate(1));
  auto* boss = object.GetComponent<Boss>();
  std::vector<std::string> all;
  for (auto& p : boss->_destructibleParts) all.push_back(p->PersistentId());
  boss->RestoreDestroyedParts(&all);
  EXPECT_EQ(boss->CollectDestroyedPartIds(), all);
  // 130 over 13 parts divides evenly, so nothing is rounded up here, unlike the 420 of the other
  // template.
  boss->InitialHealth = 130;
  boss->SetInitialHealth();
  EXPECT_EQ(boss->InitialHealth, 130);  // 13 parts of 10
  // Health above 0 with no part left is a contradiction. ValidateState resolves it by bringing the
  // parts back, each with its full 10.
  boss->SetHealth(60);
  boss->ValidateState(nullptr);
  EXPECT_TRUE(boss->CollectDestroyedPartIds().empty());
  for (auto& p : boss->_destructibleParts) EXPECT_EQ(p->Health, 10);
}

TEST(BossWithoutParts, HasAWholeHealthAndNoNaN) {
  GameHarness game;
  auto& object = engine::SceneObject::Create("Boss");
  auto& boss = object.AddComponent<Boss>();
  // With no parts there is nothing to divide by: 300 stays as it is, the share per part is 0, and
  // a negative health becomes 0.
  boss.InitialHealth = 300;
  boss.SetInitialHealth();
  EXPECT_EQ(boss.InitialHealth, 300);
  EXPECT_EQ(boss.HealthPerPart(), 0);
  boss.InitialHealth = -5;
  boss.SetInitialHealth();
  EXPECT_EQ(boss.InitialHealth, 0);
}

TEST(BossHealthBar, ShowsHealthOverInitialAndHidesAtDeath) {
  GameHarness game;
  auto& object = engine::Instantiate(*Assets::Finish::BossTemplate(0));
  auto* boss = object.GetComponent<Boss>();
  auto* ui = object.GetComponent<_1CodeBase::UI::Boss::BossHealthUI>();
  boss->InitialHealth = 420;
  boss->SetInitialHealth();
  boss->SetHealth(432);
  game.Step();
  EXPECT_EQ(ui->_healthText->GetText(), "432 / 432");
  // No frame is stepped between the hit and the checks, so the text and the bar must follow within
  // the call itself.
  boss->ReceiveHit(100);
  EXPECT_EQ(ui->_healthText->GetText(), "332 / 432");
  EXPECT_NEAR(ui->_healthBar->FillAmount(), 332.0f / 432.0f, 1e-6f);
  // 332 - 300 leaves 32, below the threshold of 129, so this hit kills the boss and the bar goes
  // away.
  boss->ReceiveHit(300);
  EXPECT_FALSE(object.FindChild("HealthBar")->ActiveSelf());
}

}  // namespace
}  // namespace forgerun::testing
