/*
 * Checks the gates that change a crowd of swords: the bare arithmetic, the math, damage and
 * element gates built on it or beside it, and how gates are paired, labelled and moved. Most tests
 * call ApplyEffect with a chosen sword instead of running a crowd into a collider, then read the
 * crowd's size, damage or elements and count the events raised. Pairs come from a GateGenerator
 * and need one stepped frame before their left and right gates can be used. The label and the
 * swing are likewise checked by stepping frames.
 */
#include "Assets/Level/LevelTemplates.h"
#include "1CodeBase/GameLogic/Gates/DamageModifierGate.h"
#include "1CodeBase/GameLogic/Gates/ElementGate.h"
#include "1CodeBase/GameLogic/Gates/GateOp.h"
#include "1CodeBase/GameLogic/Gates/GateOperations.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/Gates/MathGates.h"
#include "1CodeBase/GameLogic/Gates/MovingMapElement.h"
#include "1CodeBase/GameLogic/LevelLogic/GateGenerator.h"
#include "Assets/Gates/GateTemplates.h"
#include "harness/GameHarness.h"
#include "game/track/TrackTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace forgerun::testing::track {
namespace {

using namespace _1CodeBase::GameLogic::Gates;

int Count(const PlayerLogic::PlayerWeapons& crowd) { return static_cast<int>(crowd.Weapons.size()); }

// Division drops the fraction towards zero, so 7 / -2 is -3, and dividing by 0 gives 0. Results
// too large for an int stop at INT_MAX instead of wrapping. Negative results are kept here: 1 - 5
// is -4.
TEST(GateOp, AppliesItsOperationWithoutOverflowOrDivisionByZero) {
  struct Case {
    GateOp op;
    int in, out;
  } cases[] = {
      {{OperationTypes::Add, 5}, 1, 6},          {{OperationTypes::Subtract, 5}, 1, -4},
      {{OperationTypes::Multiply, 3}, 5, 15},    {{OperationTypes::Divide, 2}, 7, 3},
      {{OperationTypes::Divide, -2}, 7, -3},     {{OperationTypes::Divide, 0}, 7, 0},
      {{OperationTypes::Divide, -1}, 7, -7},     {{OperationTypes::Multiply, 2}, INT_MAX, INT_MAX},
      {{OperationTypes::Add, 1}, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op.Apply(c.in), c.out) << static_cast<int>(c.op.Op) << " " << c.op.Modifier;
  EXPECT_TRUE((GateOp{OperationTypes::Multiply, 2}.IsPositive()));
  EXPECT_FALSE((GateOp{OperationTypes::Divide, 2}.IsPositive()));
}

// The first sword that touches a math gate changes the crowd once.
TEST(MathGate, ChangesTheCrowdOnceForTheFirstSword) {
  struct Case {
    OperationTypes op;
    int modifier, crowd, after;
  } cases[] = {
      {OperationTypes::Add, 5, 1, 6},      {OperationTypes::Subtract, 5, 1, 1},  {OperationTypes::Subtract, 3, 10, 7},
      {OperationTypes::Divide, 2, 7, 3},   {OperationTypes::Divide, 3, 1, 1},    {OperationTypes::Divide, 0, 7, 1},
      {OperationTypes::Multiply, 3, 5, 15}, {OperationTypes::Multiply, 1, 5, 5}, {OperationTypes::Multiply, 0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.op) << " " << c.modifier << " on " << c.crowd);
    GameHarness game;
    auto& crowd = MakeCrowd(c.crowd);
    auto& gateObject = engine::SceneObject::Create("Gate");
    OperationGateBase* gate = nullptr;
    switch (c.op) {
      case OperationTypes::Add: gate = &gateObject.AddComponent<AddGate>(); break;
      case OperationTypes::Subtract: gate = &gateObject.AddComponent<SubtractGate>(); break;
      case OperationTypes::Multiply: gate = &gateObject.AddComponent<MultiplyGate>(); break;
      case OperationTypes::Divide: gate = &gateObject.AddComponent<DivideGate>(); break;
    }
    gate->SetModifier(c.modifier);
    int entered = 0;
    auto sub = gate->OnEntered().Subscribe([&](IGate*) { ++entered; });
    gate->ApplyEffect(crowd.WeaponScripts.front().Get());
    EXPECT_EQ(Count(crowd), c.after);
    // The last sword is looked up again because the first touch may have added or removed swords.
    // Its touch still raises the event, hence 2 entries, but leaves the count alone.
    gate->ApplyEffect(crowd.WeaponScripts.back().Get());
    EXPECT_EQ(Count(crowd), c.after);
    EXPECT_EQ(entered, 2);
    gate->ApplyEffect(nullptr);
    EXPECT_EQ(entered, 2) << "a sword that no longer exists touches nothing";
  }
}

// Unlike a math gate, this one acts on each sword that touches it. 10 / 3 rounds up to 4, and 10 -
// 15 gives -5, with no lower limit. Dividing by 0 keeps the damage at 10 and logs an error.
TEST(DamageGate, ChangesEverySwordRoundingUpAndNeverDividesByZero) {
  struct Case {
    OperationTypes op;
    int modifier, damage, after;
  } cases[] = {{OperationTypes::Divide, 3, 10, 4},
               {OperationTypes::Multiply, 2, 10, 20},
               {OperationTypes::Subtract, 15, 10, -5},
               {OperationTypes::Add, 5, 10, 15},
               {OperationTypes::Divide, 0, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.op) << " " << c.modifier);
    GameHarness game;
    auto& crowd = MakeCrowd(3, c.damage);
    auto& gate = engine::SceneObject::Create("DamageGate").AddComponent<DamageModifierGate>();
    gate.OperationType = c.op;
    gate.Modifier = c.modifier;
    int raised = 0;
    auto sub = DamageModifierGate::OnDamageGateEntered.Subscribe([&] { ++raised; });
    for (auto& w : crowd.WeaponScripts) gate.ApplyEffect(w.Get());
    for (auto& w : crowd.WeaponScripts) EXPECT_EQ(w->Damage, c.after);
    // The event is raised for each of the three swords, also when the division by 0 changes
    // nothing.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(game.Errors().size(), c.modifier == 0 ? 3u : 0u);  // one per sword
  }
}

class GatePairs : public ::testing::Test {
 protected:
  engine::SceneObject& Pair(const engine::ObjectTemplate& left, const engine::ObjectTemplate& right) {
    auto& generator = engine::SceneObject::Create("Generator").AddComponent<LevelLogic::GateGenerator>();
    // The generator builds the pair from this prefab, so it is set before GenerateGate.
    generator._gatePairPrefab = Assets::Gates::GatePair();
    auto* pair = generator.GenerateGate(left, right);
    game.Step();  // the pair takes its gates on its first frame
    return *pair;
  }
  GameHarness game;
};

TEST_F(GatePairs, TheFirstGateTouchedClosesItsPartnerInAnExclusivePair) {
  auto add = Assets::Gates::MathGate(OperationTypes::Add, 5);
  auto sub = Assets::Gates::MathGate(OperationTypes::Subtract, 3);
  auto& pairObject = Pair(*add, *sub);
  auto* pair = pairObject.GetComponent<GatePair>();
  // Set after the pair has had its first frame, so the flag must still count when a gate is
  // touched.
  pair->ExclusiveGate = true;
  ASSERT_TRUE(pair->LeftGate && pair->RightGate);
  EXPECT_EQ(pair->LeftGate->Name(), "AddGate");
  EXPECT_EQ(pair->RightGate->GetTransform().Position().x, 2.5f);
  auto* left = pair->LeftGate->GetComponent<IGate>();
  auto* right = pair->RightGate->GetComponent<IGate>();
  auto& crowd = MakeCrowd(2);
  // Add 5 turns 2 swords into 7. Were the partner still open, its Subtract 3 would then leave 4; a
  // second use of the left gate would add 5 more.
  left->ApplyEffect(crowd.WeaponScripts.front().Get());
  EXPECT_EQ(Count(crowd), 7);
  right->ApplyEffect(crowd.WeaponScripts.back().Get());
  left->ApplyEffect(crowd.WeaponScripts.back().Get());
  EXPECT_EQ(Count(crowd), 7);
  // The partner counts as triggered although its own effect never reached the crowd.
  EXPECT_TRUE(right->HasTriggered());
  EXPECT_TRUE(game.Errors().empty());
}

TEST_F(GatePairs, ElementGatesOfAPlainPairGiveEverySwordTheirElement) {
  auto fire = Assets::Gates::ElementGate(ElementType::Fire);
  auto ice = Assets::Gates::ElementGate(ElementType::Ice);
  auto& pairObject = Pair(*fire, *ice);
  auto* pair = pairObject.GetComponent<GatePair>();
  auto& crowd = MakeCrowd(4);
  int applied = 0;
  auto s = ElementGate::OnGateApplied.Subscribe([&] { ++applied; });
  // Swords 0 and 2 go through the left gate for Fire, 1 and 3 through the right for Ice. Each gate
  // therefore serves two swords, and using one side must not close the other.
  for (int i = 0; i < 4; ++i)
    (i % 2 ? pair->RightGate : pair->LeftGate)->GetComponent<IGate>()->ApplyEffect(crowd.WeaponScripts[i].Get());
  for (int i = 0; i < 4; ++i) {
    auto* effects = crowd.WeaponScripts[i]->ElementEffects.Get();
    EXPECT_TRUE(effects->HasActiveElement);
    EXPECT_EQ(effects->ActiveElement, i % 2 ? ElementType::Ice : ElementType::Fire);
  }
  EXPECT_EQ(applied, 4);
}

TEST_F(GatePairs, APairWithoutTwoGatesSaysSo) {
  auto& pair = engine::SceneObject::Create("GatePair").AddComponent<GatePair>();
  // One child is too few for a pair; the error is expected once, on the first frame.
  pair.Object().CreateChild("Lonely");
  game.Step();
  EXPECT_EQ(game.Errors(), std::vector<std::string>{"Both gates must be assigned in the GatePair."});
}

TEST(MathGateLabel, ShowsThePlacedOperationOnItsFirstFrame) {
  GameHarness game;
  auto& gate = engine::Instantiate(*Assets::Gates::MathGate(OperationTypes::Multiply, 2));
  // Changed after the template was made with 2 but before the first frame, so the label has to be
  // written from the gate's modifier at that point.
  gate.GetComponent<IOperationGate>()->SetModifier(3);
  game.Step();
  auto* text = gate.FindChild("EffectText")->FindComponentInChildren<engine::ui::Text>();
  EXPECT_EQ(text->GetText(), "X 3");
}

TEST(MovingGate, SwingsBetweenItsLimits) {
  GameHarness game;
  auto& gate = engine::Instantiate(*Assets::Gates::MovingMathGate(OperationTypes::Add, 5));
  auto& t = gate.GetTransform();
  // The template's limits: across the track, clear of its edges.
  const auto& moving = *gate.GetComponent<_1CodeBase::GameLogic::Gates::MovingMapElement>();
  const float left = moving._leftXLimit, right = moving._rightXLimit;
  EXPECT_LT(left, 0.0f);
  EXPECT_GT(right, 0.0f);
  // The limits apply to the gate's centre, so half its width is added to see that its outer edge
  // stays on the platform.
  EXPECT_LE(right + Assets::Gates::MovingGateWidth * 0.5f, Assets::Level::PlatformWidth * 0.5f);
  EXPECT_GE(left - Assets::Gates::MovingGateWidth * 0.5f, -Assets::Level::PlatformWidth * 0.5f);
  // The gate stands at its left limit before a frame has been stepped. One crossing takes 2
  // seconds, so it is back after 4.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, left);
  game.StepSeconds(2.0);
  EXPECT_NEAR(t.LocalPosition().x, right, 0.05f);
  game.StepSeconds(2.0);
  EXPECT_NEAR(t.LocalPosition().x, left, 0.05f);
}

}  // namespace
}  // namespace forgerun::testing::track
