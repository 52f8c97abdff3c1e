/*
 * Checks how a player gets an AB sample, how long it lasts and when a forced one replaces it. Each
 * test scripts the random draw, calls StartWith to run the SDK with a version and a sample list,
 * then reads the answer through AB(). The drawn sample is kept in preferences, so a second start
 * sees what the first one stored.
 */
#include "SdkFixture.h"

#include "engine/platform/BuildKind.h"
#include "engine/random/Random.h"
#include "engine/storage/Preferences.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"

namespace sdktest {
namespace {

using Stellkit::ZPConfig;

class ABTestingTest : public SdkTest {
 protected:
  void StartWith(std::vector<std::string> samples, uint32_t version = 3, std::string forced = "") {
    Start([&](ZPConfig& c) {
      c.ABVersion = version;
      c.ABSamples = samples;
      c.ABForcedSample = forced;
    });
  }
  Stellkit::ABTestingManager& AB() { return *Root().abTestingManager(); }
};

TEST_F(ABTestingTest, DrawsAreUniformOverControlAndTheTrimmedSamples) {
  struct Case {
    double draw;
    const char* sample;
  };
  // Thirds: [0, 1/3) control, [1/3, 2/3) a, [2/3, 1] b; the top of the range belongs to the last.
  for (Case c : {Case{0.0, "3-control"}, Case{0.3, "3-control"}, Case{0.5, "3-a"}, Case{0.7, "3-b"}, Case{1.0, "3-b"}}) {
    SCOPED_TRACE(c.draw);
    // Without this the sample stored by the previous case would win over the new draw.
    engine::Preferences::DeleteAll();
    engine::Random::Script({c.draw});
    StartWith({"a", " b "});
    EXPECT_EQ(AB().GetABSamples(), (std::vector<std::string>{"3-control", "3-a", "3-b"}));
    EXPECT_FLOAT_EQ(AB().GetABPercent(), 1.0f / 3.0f);
    EXPECT_EQ(AB().GetPlayerSample(), c.sample);
    EXPECT_EQ(engine::Preferences::GetString("ZP_PLAYER_SAMPLE1"), c.sample);
    Stop();
  }
}

TEST_F(ABTestingTest, TheFirstDrawStaysAcrossStartsWhateverTheConfigurationSays) {
  engine::Random::Script({0.5});
  StartWith({"a", "b"});
  Step();
  EXPECT_EQ(AB().GetPlayerSample(), "3-a");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "[AB Testing] : 3-a"));
  Stop();
  // With control, x, y and z, a fresh draw of 0.99 would land in the last quarter and give 3-z.
  engine::Random::Script({0.99});
  StartWith({"x", "y", "z"});
  EXPECT_EQ(AB().GetPlayerSample(), "3-a");
  EXPECT_TRUE(AB().IsPlayerSample("a"));
  EXPECT_FALSE(AB().IsPlayerSample("control"));
  EXPECT_TRUE(AB().IsPlayerSampleContains("a"));
  EXPECT_FALSE(AB().IsPlayerSampleContains("x"));
}

TEST_F(ABTestingTest, NoSamplesStoresTheEmptySample) {
  StartWith({});
  EXPECT_EQ(AB().GetPlayerSample(), "");
  EXPECT_TRUE(AB().IsSample());
  // Unlike a plain substring search, the empty text does not match the empty sample.
  EXPECT_FALSE(AB().IsPlayerSampleContains(""));
  Stop();
  // Samples configured later do not move an installation that already has its (empty) sample.
  StartWith({"a"});
  EXPECT_EQ(AB().GetPlayerSample(), "");
}

TEST_F(ABTestingTest, AForcedSampleAppliesInTestBuildsOnlyAndIsNeverStored) {
  engine::Random::Script({0.1});
  // In thirds, 0.1 falls to control, while the forced " b" is trimmed and gets the version prefix,
  // giving 2-b. GetSample still reports the drawn one.
  StartWith({"a", "b"}, 2, " b");
  EXPECT_EQ(AB().GetPlayerSample(), "2-b");
  EXPECT_EQ(AB().GetSample(), "2-control");
  Stop();
  engine::platform::SetBuildKind(engine::platform::BuildKind::Release);
  StartWith({"a", "b"}, 2, "b");
  Step();
  EXPECT_EQ(AB().GetPlayerSample(), "2-control");
  // Release builds never write the sample line.
  EXPECT_FALSE(log->Contains("[AB Testing] : 2-control"));
}

}  // namespace
}  // namespace sdktest
