/*
 * Checks the procedural track: the path of math gates, the worse gate beside each good one, and
 * the elements, platform and finish of a laid level. The path tests call a bare generator
 * directly, while the track tests lay a whole level from a run count, a level index, a boss flag
 * and an optional edit of the generator, then read the placed elements back in order along z.
 * Randomness is seeded either directly or through the harness options, so each loop over seeds
 * repeats exactly. Most tests assert rules over many seeds; one compares complete tracks.
 */
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/Gates/ElementGate.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "Assets/Level/LevelTemplates.h"
#include "engine/random/Random.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace forgerun::testing::track {
namespace {

using _1CodeBase::GameLogic::Gates::GateOp;
using _1CodeBase::GameLogic::Gates::OperationTypes;
namespace Gates = _1CodeBase::GameLogic::Gates;
// The distance between elements that the spacing rules below are computed with. A track starts at
// z 20, and its second element stands at 45.
constexpr float kStep = 25.0f;

// A generator on its own object, for the path builder.
LevelLogic::ProceduralLevelGenerator& PathGenerator(int minCount = 3, int maxCount = 5) {
  // Just the two counts are set; everything else, the target included, stays at the generator's
  // defaults.
  auto& g = engine::SceneObject::Create("Generator").AddComponent<LevelLogic::ProceduralLevelGenerator>();
  g._mathGatesMinCount = minCount;
  g._mathGatesMaxCount = maxCount;
  return g;
}

// The path is checked from both ends: forwards from one sword for its result, and backwards from
// the target for the form of its steps.
TEST(MathPath, EndsNearTheTargetWithOnlyAddsAndExactMultiplies) {
  GameHarness game;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    engine::Random::InitState(seed);
    auto& g = PathGenerator();
    g.BuildPositivePath();
    const auto& path = g.PositivePath();
    // The limits are the default counts of PathGenerator. These two stop the test, as the walks
    // below make little sense on a path of the wrong size.
    ASSERT_GE(path.size(), 3u) << seed;
    ASSERT_LE(path.size(), 5u) << seed;
    // The crowd starts with a single sword. The result may miss the target of 30 by up to 5 either
    // way.
    int swords = 1;
    for (const GateOp& op : path) swords = op.Apply(swords);
    EXPECT_GE(swords, 25) << seed;
    EXPECT_LE(swords, 35) << seed;
    // Walked back from the target, every multiply divided the remaining count exactly.
    int remaining = 30;
    // For the path add 4, multiply by 3, add 15, the walk goes 30 - 15 = 15, 15 / 3 = 5, 5 - 4 =
    // 1. Forwards the same path gives 1, 5, 15, 30.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      if (it->Op == OperationTypes::Multiply) {
        EXPECT_TRUE(it->Modifier >= 2 && it->Modifier <= 4 && remaining % it->Modifier == 0) << seed;
        remaining /= it->Modifier;
      } else {
        ASSERT_EQ(it->Op, OperationTypes::Add) << seed;
        EXPECT_GE(it->Modifier, 2) << seed;
        remaining -= it->Modifier;
      }
    }
    // The walk may stop above 1, and the forward result then misses 30. With multiply by 2, add 4,
    // add 22 it goes 30, 8, 4, 2, while one sword ends up at 28.
    EXPECT_GE(remaining, 1) << seed;
    // Each seed makes its own generator object, so it is removed here rather than left to pile up
    // in the scene.
    engine::DestroyNow(g.Object());
  }
}

TEST(MathPath, AnEmptyOrInvertedRangeBuildsNoPath) {
  GameHarness game;
  // A range of zero gates is a valid request for no path and reports nothing; a minimum above the
  // maximum gives no path either, but is an error.
  auto& empty = PathGenerator(0, 0);
  empty.BuildPositivePath();
  EXPECT_TRUE(empty.PositivePath().empty());
  EXPECT_TRUE(game.Errors().empty());
  auto& inverted = PathGenerator(5, 3);
  inverted.BuildPositivePath();
  EXPECT_TRUE(inverted.PositivePath().empty());
  // The count covers both generators, and the first was already checked to add none.
  EXPECT_EQ(game.Errors().size(), 1u);
}

TEST(NegativeGate, IsAlwaysWorseAndNeverThePositiveGate) {
  GameHarness game;
  auto& g = PathGenerator();
  std::set<std::pair<int, int>> fromOneTimesTwo;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    engine::Random::InitState(seed);
    // Sword counts from 1 to 40. Small ones matter most, since there a subtraction or division has
    // little room to differ from the good gate.
    const int preview = 1 + static_cast<int>(seed % 40);
    // Odd seeds give an add of 2 to 10, even ones a multiply by 2 to 4. Seed 7 gives add 9 at a
    // preview of 8, so the other gate must leave fewer than 17.
    const GateOp positive = seed % 2 ? GateOp{OperationTypes::Add, 2 + static_cast<int>(seed % 9)}
                                     : GateOp{OperationTypes::Multiply, 2 + static_cast<int>(seed % 3)};
    const GateOp negative = g.CreateNegativeGate(positive, preview);
    EXPECT_FALSE(negative == positive) << seed;
    // Worse is judged by the result at the previewed count, not by the kind of operation, so a
    // smaller add also qualifies.
    EXPECT_LT(negative.Apply(preview), positive.Apply(preview)) << seed;
    const GateOp fromOne = g.CreateNegativeGate({OperationTypes::Multiply, 2}, 1);
    fromOneTimesTwo.insert({static_cast<int>(fromOne.Op), fromOne.Modifier});
  }
  // From one sword, multiply by 2 gives 2. Over all seeds exactly three gates may appear against
  // it, and each of them must have been drawn at least once.
  EXPECT_EQ(fromOneTimesTwo, (std::set<std::pair<int, int>>{{static_cast<int>(OperationTypes::Subtract), 2},
                                                            {static_cast<int>(OperationTypes::Divide), 2},
                                                            {static_cast<int>(OperationTypes::Divide), 3}}));
}

// Writes each element as its rounded z and name with a space after it, so the expected strings end
// in a space too.
std::string Table(const std::vector<Placed>& placed) {
  std::string out;
  for (const Placed& p : placed) out += fmt::format("{:.0f}:{} ", p.z, p.name);
  return out;
}

// What is placed at which step, for a fixed seed: the first run after the preset and a later one.
TEST(TrackGenerator, LaysTheSameTrackForTheSameSeed) {
  // The spacing can be read off the tables: coins at 45 are followed by 45 + 25 + 6 = 76, an
  // obstacle at 182 by 182 + 25 + 1 = 208. Rounding may hide or add a unit, as between 508 and
  // 538. The jump from 260 to 325 in the second track is an element pushed behind the walkway
  // gate.
  struct Case {
    int runs, index;
    const char* table;
  } cases[] = {
      {1, 1,
       "20:GatePair 45:Coins 76:GatePair 101:GatePair 126:GatePair 151:Coins 182:Obstacle 208:Coins 239:GatePair "
       "264:Coins 295:GatePair 320:Obstacle 346:Coins 377:Obstacle 403:Coins "},
      {6, 6,
       "20:GatePair 45:SliceableZone 77:GatePair 102:GatePair 127:GatePair 152:Anvil 177:Coins 208:MovingEnemy_01 "
       "234:GiftBoxPickup 260:Coins 325:GatePair 350:SliceableZone 378:Enemy_01 404:GatePair 430:GiftBoxPickup "
       "456:Enemy_02 482:MovingGiftBoxPickup 508:Coins 538:GiftBoxPickup 564:Obstacle "},
  };
  for (const Case& c : cases) {
    // A new game for each case, so the draws of one track do not shift those of the next.
    GameHarness game;
    auto laid = LayLevel(c.runs, c.index);
    // One side is a std::string, so the text is compared and not the pointer.
    EXPECT_EQ(Table(PlacedElements(*laid.object)), c.table) << c.runs;
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
  }
}

// Properties of laid tracks over many seeds and progress levels.
TEST(TrackGenerator, StepsFollowTheRulesOverManySeeds) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // Run counts from 1 to 12 fall on both sides of 4, the count from which anvils may appear.
    const int runs = 1 + static_cast<int>(seed % 12);
    // Each fifth seed pairs a positive run count with level index 0, which still lays a track but
    // must not contain an anvil.
    const int index = seed % 5 == 0 ? 0 : runs;
    GameHarness::Options options;
    options.seed = seed;
    GameHarness game(options);
    auto laid = LayLevel(runs, index);
    const auto placed = PlacedElements(*laid.object);
    const float finishZ = laid.level->Finish->GetTransform().Position().z;
    const float gateZ = laid.object->FindChild("SideWalkwayGate")->GetTransform().Position().z;
    // Must stop the test on an empty track, because front() is called next.
    ASSERT_FALSE(placed.empty()) << seed;
    EXPECT_FLOAT_EQ(placed.front().z, Assets::Level::StartZ) << seed;
    int mathGates = 0;
    bool anvil = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const Placed& p = placed[i];
      // The last element keeps at least one full step of free track before the finish.
      EXPECT_LE(p.z, finishZ - kStep) << seed << " " << p.name;
      if (p.name == "Anvil") anvil = true;
      // The first two elements are never enemies, whatever the seed.
      if (i < 2) EXPECT_EQ(p.name.find("Enemy"), std::string::npos) << seed << " " << p.name;
      if (i == 0) continue;
      // One step behind the previous element and its length, or pushed behind the walkway gate.
      const float expected = placed[i - 1].z + kStep +
                             (placed[i - 1].name == "Coins" ? 6.0f
                              // A sliceable zone is as long as the rows it laid out.
                              : placed[i - 1].name == "SliceableZone" ? placed[i - 1].length
                              : placed[i - 1].name == "Anvil"                                              ? 0.0f
                              : placed[i - 1].name == "GatePair" && i >= 1                                 ? 0.0f
                                                                                                           : 1.0f);
      // Elements that would stand around the walkway gate are moved to one step behind it, which
      // breaks the normal spacing on purpose. This is accepted from 4 runs on.
      const bool pushed = runs >= 4 && std::abs(p.z - (gateZ + kStep)) < 0.01f;
      // The spacing is compared only where the previous element has a length known here; gate
      // pairs and moving elements are left out.
      if (!pushed && placed[i - 1].name != "GatePair" && placed[i - 1].name.rfind("Moving", 0) != 0)
        EXPECT_NEAR(p.z, expected, 0.01f) << seed << " step " << i << " " << placed[i - 1].name;
    }
    for (auto& gate : laid.object->FindChild("GatesHolder")->Children()) {
      auto* pair = gate->GetComponent<Gates::GatePair>();
      // A math gate can stand alone or in a pair. A pair counts once, by its left gate, since the
      // limit is on steps and not on gates.
      if (gate->GetComponent<Gates::IOperationGate>() || (pair && pair->LeftGate->GetComponent<Gates::IOperationGate>()))
        ++mathGates;
    }
    EXPECT_LE(mathGates, laid.generator->MathGatesMaxCount()) << seed;
    if (index == 0 || runs < 4) EXPECT_FALSE(anvil) << seed;
    // The walkway gate is shown exactly when the track has an anvil, and the walkway's own list
    // must hold as many anvils as were placed.
    EXPECT_EQ(laid.object->FindChild("SideWalkwayGate")->ActiveSelf(), anvil) << seed;
    EXPECT_EQ(laid.generator->_sideWalkway->Anvils.size(), anvil ? std::size_t(std::count_if(placed.begin(), placed.end(), [](auto& p) { return p.name == "Anvil"; })) : 0u);
    EXPECT_TRUE(game.Errors().empty()) << seed;
  }
}

TEST(TrackGenerator, PairsAreBuiltRight) {
  int positiveLeft = 0, mathPairs = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    GameHarness::Options options;
    options.seed = seed;
    GameHarness game(options);
    auto laid = LayLevel(5, 5);
    for (auto& child : laid.object->FindChild("GatesHolder")->Children()) {
      auto* pair = child->GetComponent<Gates::GatePair>();
      if (!pair) continue;
      // The pair's root lies 5 below the track while its gates are at world height 0, so the gates
      // must be offset from the root.
      EXPECT_FLOAT_EQ(child->GetTransform().Position().y, -5.0f);
      EXPECT_FLOAT_EQ(pair->LeftGate->GetTransform().Position().y, 0.0f) << "gates stand on the track";
      auto* left = pair->LeftGate->GetComponent<Gates::IOperationGate>();
      // No operation on the left gate means a pair of another kind: both sides may be taken, and
      // the two must differ.
      if (!left) {
        EXPECT_FALSE(pair->ExclusiveGate);
        EXPECT_NE(pair->LeftGate->Name(), pair->RightGate->Name()) << seed;
        continue;
      }
      // In a math pair taking one gate rules out the other; without that the worse gate would be
      // no choice at all.
      EXPECT_TRUE(pair->ExclusiveGate);
      ++mathPairs;
      if (GateOp{left->OperationType(), left->Modifier()}.IsPositive()) ++positiveLeft;
    }
  }
  // Enough pairs for the shares below to mean something.
  ASSERT_GT(mathPairs, 100);
  // A worse gate can be positive too (add 2 where the path adds more), so the left share is at least half.
  EXPECT_GT(positiveLeft, mathPairs * 4 / 10);
  // With 200 pairs the positive gate must be on the left more than 80 and fewer than 160 times, so
  // a generator that always used one side would fail.
  EXPECT_LT(positiveLeft, mathPairs * 8 / 10);
}

TEST(TrackGenerator, PlatformAndFinishFollowProgress) {
  struct Case {
    int runs;
    bool boss;
    // A normal platform grows by 30 per run from 450 and stops at 600, reached at run 5. The
    // finish scales with it and gets 15 more per run, up to 75: for run 3 that is 400 * 1.2 + 45 =
    // 525. A boss level has fixed values even at run 9.
    float length, finishZ;
  } cases[] = {
      {1, false, 480.0f, 400.0f * 480.0f / 450.0f + 15.0f},
      {3, false, 540.0f, 400.0f * 1.2f + 45.0f},
      {5, false, 600.0f, 400.0f * 600.0f / 450.0f + 75.0f},
      {9, false, 600.0f, 400.0f * 600.0f / 450.0f + 75.0f},
      {9, true, 400.0f, 330.0f},
  };
  for (const Case& c : cases) {
    GameHarness game;
    auto laid = LayLevel(c.runs, c.runs, c.boss);
    // The position is the platform's centre, so growing it without moving it would push both ends
    // out; the start end is computed as centre minus half the length.
    auto& platform = laid.object->FindChild("Platform")->GetTransform();
    EXPECT_FLOAT_EQ(platform.LocalScale().z, c.length) << c.runs;
    // The start end of the platform stays where it was.
    EXPECT_NEAR(platform.Position().z - c.length * 0.5f, Assets::Level::PlatformStartZ, 0.01f) << c.runs;
    EXPECT_NEAR(laid.level->Finish->GetTransform().Position().z, c.finishZ, 0.01f) << c.runs;
  }
}

// The finish moves further than the platform grows: its floor must still meet the track, as wide.
TEST(TrackGenerator, TheFloorRunsWithoutAGapFromTheTrackIntoTheFinish) {
  // Goes past run 5, where the growth stops, and takes both kinds of level for each count.
  for (int runs = 1; runs <= 10; ++runs)
    for (bool boss : {false, true}) {
      GameHarness game;
      auto laid = LayLevel(runs, runs, boss);
      struct Span {
        float from, to, width;
      };
      auto span = [](const engine::SceneObject& o) {
        // World scale, so pieces parented to the finish are measured in the same units as the
        // platform.
        const glm::vec3 at = o.GetTransform().Position(), size = o.GetTransform().LossyScale();
        return Span{at.z - size.z * 0.5f, at.z + size.z * 0.5f, size.x};
      };
      const Span platform = span(*laid.object->FindChild("Platform"));
      std::vector<Span> floor{platform};
      for (const auto& child : laid.level->Finish->Object().Children())
        if (child->Name() == "FinishFloor" || child->Name() == "FinishApron") floor.push_back(span(*child));
      // The platform is always in the list, so this asks for at least one floor piece under the
      // finish.
      ASSERT_GE(floor.size(), 2u);
      // The sweep below needs the pieces in order of their start, and the children come in no
      // promised order along z.
      std::sort(floor.begin(), floor.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
      // The furthest z covered so far. Pieces of 0 to 480, 470 to 500 and 500 to 600 move it from
      // 480 to 500 to 600; a piece starting at 510 instead of 500 would be a gap.
      float reached = floor.front().to;
      for (const Span& s : floor) {
        EXPECT_LE(s.from, reached + 0.001f) << "a gap in the floor at z " << reached << ", run " << runs
                                            << (boss ? " (boss)" : "");
        EXPECT_GE(s.width, platform.width) << "run " << runs;
        // The maximum, because a short piece lying within a longer one must not pull the end back.
        reached = std::max(reached, s.to);
      }
      // The floor has to carry on for at least 80 behind the finish's own position.
      EXPECT_GE(reached, laid.level->Finish->GetTransform().Position().z + 80.0f) << "run " << runs;
    }
}

// Obstacles stand on the platform, on both sides of its middle over many tracks, and each leaves
// the crowd a way past it.
TEST(TrackGenerator, ObstaclesSpanThePlatformAndLeaveAWayPast) {
  constexpr float kBlockHalfWidth = 1.5f;
  constexpr float kHalfPlatform = Assets::Level::PlatformWidth * 0.5f;
  float leftmost = 0.0f, rightmost = 0.0f;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    GameHarness::Options options;
    options.seed = seed;
    GameHarness game(options);
    // Run counts from 6 to 11 at a fixed level index, so the layout varies with both the seed and
    // the progress.
    auto laid = LayLevel(6 + static_cast<int>(seed % 6), 6);
    for (auto& obstacle : laid.object->FindChild("ObstaclesHolder")->Children()) {
      const float x = obstacle->GetTransform().Position().x;
      // The whole block must be on the platform, not just its centre.
      EXPECT_LE(std::abs(x) + kBlockHalfWidth, kHalfPlatform) << "seed " << seed;
      // The wider gap beside the block fits the crowd's widest row (about 5.6).
      const float gap = std::max(x - kBlockHalfWidth + kHalfPlatform, kHalfPlatform - x - kBlockHalfWidth);
      // One side is enough: a block near the left edge may leave almost nothing there as long as
      // the right side is open.
      EXPECT_GE(gap, 6.0f) << "seed " << seed;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  // Over all seeds the blocks must reach well into both halves, so a generator that kept them in
  // the middle or on one side would fail.
  EXPECT_LT(leftmost, -kHalfPlatform * 0.5f);
  EXPECT_GT(rightmost, kHalfPlatform * 0.3f);
}

TEST(TrackGenerator, TheFirstRunShowsThePresetAndPlacesNothing) {
  GameHarness game;
  // Taken after the game is made, so just the draws of laying the level are compared at the end.
  const uint64_t draws = engine::Random::DrawCount();
  auto laid = LayLevel(0, 0);
  EXPECT_TRUE(PlacedElements(*laid.object).empty());
  EXPECT_TRUE(laid.object->FindChild("PresetLevel_0")->ActiveSelf());
  EXPECT_TRUE(laid.generator->PositivePath().empty());
  EXPECT_FLOAT_EQ(laid.object->FindChild("Platform")->GetTransform().LocalScale().z, 450.0f);
  EXPECT_FLOAT_EQ(laid.level->Finish->GetTransform().Position().z, Assets::Level::FinishZ);
  // The preset run leaves the random sequence untouched, not merely unused in what it places.
  EXPECT_EQ(engine::Random::DrawCount(), draws);
}

// Pairs in the gates holder whose left gate carries T.
template <class T>
int PairsOf(const engine::SceneObject& level) {
  // Looks at left gates of pairs only; a gate standing alone is not counted.
  int n = 0;
  for (auto& child : level.FindChild("GatesHolder")->Children())
    if (auto* pair = child->GetComponent<Gates::GatePair>(); pair && pair->LeftGate->GetComponent<T>()) ++n;
  return n;
}

// Broken editor data never stops the rest of the track, and never loops.
TEST(TrackGenerator, MissingTemplatesSkipTheirStepsWithAnError) {
  // The edit damages the generator's template lists before the level is laid, and the count then
  // looks for the kind of element that depended on them. One element gate is as bad as none,
  // because a pair needs two different ones.
  struct Case {
    const char* name;
    std::function<void(LevelLogic::ProceduralLevelGenerator&)> edit;
    std::function<int(const engine::SceneObject&)> count;
  } cases[] = {
      {"no math gates", [](auto& g) { g._mathGatePrefabs.clear(); }, PairsOf<Gates::IOperationGate>},
      {"one element gate", [](auto& g) { g._elementGatePrefabs.resize(1); }, PairsOf<Gates::ElementGate>},
      {"no coins", [](auto& g) { g._coinsPrefabs.clear(); },
       [](const engine::SceneObject& l) { return static_cast<int>(l.FindChild("CoinsHolder")->Children().size()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    auto laid = LayLevel(6, 6, false, c.edit);
    // The remaining kinds still fill the track, so a missing list costs its own steps and not the
    // level.
    EXPECT_GE(PlacedElements(*laid.object).size(), 5u);
    EXPECT_FALSE(game.Errors().empty());
    EXPECT_EQ(c.count(*laid.object), 0);
  }
}

TEST(TrackGenerator, AStepOfZeroPlacesNothingWithAnError) {
  GameHarness game;
  // With no distance between elements the position would never get nearer to the finish, so the
  // generator must refuse it up front, with a single error instead of one per step.
  auto laid = LayLevel(6, 6, false, [](auto& g) { g._distanceBetweenElements = 0.0f; });
  EXPECT_TRUE(PlacedElements(*laid.object).empty());
  EXPECT_EQ(game.Errors().size(), 1u);
}

}  // namespace
}  // namespace forgerun::testing::track
