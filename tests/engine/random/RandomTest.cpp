/*
 * Pins the static random source: seeding, range bounds and scripted draws. Its state belongs to
 * the class, not to an object, so the fixture clears the script and reseeds before each test and
 * clears the script again afterwards. The range tests then sample thousands of draws from that
 * fixed seed, which keeps their spread checks repeatable.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::ClearScript();
    Random::InitState(1234);
  }
  void TearDown() override { Random::ClearScript(); }
};

// Interleaves int, float and Value draws, 60 in all, so a seed has to reproduce a mixed sequence
// and not just one kind of call.
std::vector<double> Draws() {
  std::vector<double> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST_F(RandomTest, ASeedRepeatsItsSequence) {
  Random::InitState(42);
  auto a = Draws();
  Random::InitState(42);
  EXPECT_EQ(Draws(), a);
  Random::InitState(43);
  EXPECT_NE(Draws(), a);
}

struct IntCase {
  int min, max;
  std::set<int> all;  // every value a range must produce (and nothing else); empty: only bounds checked
};

TEST_F(RandomTest, IntRangesExcludeTheUpperBound) {
  // Empty and reversed ranges yield min: 5..5 and 5..3 both give 5. INT_MIN..INT_MAX is wider than
  // an int can hold, so max - min in int would overflow.
  const std::vector<IntCase> cases = {
      {0, 3, {0, 1, 2}}, {-2, 2, {-2, -1, 0, 1}}, {7, 8, {7}}, {5, 5, {5}}, {5, 3, {5}}, {INT_MIN, INT_MAX, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.max);
      seen.insert(v);
      if (c.all.empty()) {
        EXPECT_GE(v, c.min);
        EXPECT_LT(v, c.max);
      }
    }
    if (!c.all.empty()) {
      EXPECT_EQ(seen, c.all);
    }
  }
}

TEST_F(RandomTest, FloatRangesIncludeBothBounds) {
  struct Case {
    float min, max, lo, hi;
  };
  for (auto c : {Case{0.0f, 1.0f, 0.0f, 1.0f}, Case{-3.5f, 2.0f, -3.5f, 2.0f}, Case{2.0f, 2.0f, 2.0f, 2.0f},
                 Case{1.0f, 0.0f, 0.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    float lowest = c.hi, highest = c.lo;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(c.min, c.max);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, c.lo);
    EXPECT_LE(highest, c.hi);
    // For 0..1 the lowest draw must fall below about 0.01. The extra 1e-6 lets the zero-width 2..2
    // case pass a strict comparison.
    EXPECT_LT(lowest, c.lo + (c.hi - c.lo) * 0.01f + 1e-6f);  // spread over the whole range
    EXPECT_GT(highest, c.hi - (c.hi - c.lo) * 0.01f - 1e-6f);
  }
}

TEST_F(RandomTest, ScriptedDrawsComeFirstWhateverTheRange) {
  Random::Script({0.25, 2.9, 7.0});
  EXPECT_EQ(Random::ScriptedLeft(), 3u);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
  EXPECT_EQ(Random::Range(0, 10), 2);  // truncated to an int
  EXPECT_EQ(Random::Range(0, 3), 7);   // outside the asked range: the script wins
  EXPECT_EQ(Random::ScriptedLeft(), 0u);
  // Scripted draws count like generated ones.
  EXPECT_EQ(Random::DrawCount(), 3u);
  int v = Random::Range(0, 3);
  EXPECT_TRUE(v >= 0 && v < 3);
  EXPECT_EQ(Random::DrawCount(), 4u);

  Random::Script({1.0});
  Random::ClearScript();
  EXPECT_EQ(Random::ScriptedLeft(), 0u);
  Random::InitState(1);
  EXPECT_EQ(Random::DrawCount(), 0u);
}

}  // namespace
