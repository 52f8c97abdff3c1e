// Bounded seeded runs over what the SDK reads from outside: the stored preferences, the SDK
// configuration file, the carried-over revenue and attribution data. Nothing may crash.
#include "SdkFixture.h"

#include "engine/storage/Preferences.h"
#include "publisher-sdk/Core/SdkSettings.h"

#include <fstream>
#include <random>

using namespace Stellkit;

namespace sdktest {
namespace {

// Applies one to eight random edits: overwrite a byte, erase up to four, or insert a character
// that matters to JSON. The loop ends early once the text is empty, because no valid position is
// left to pick.
std::string Mutate(std::string text, std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  int edits = std::uniform_int_distribution<int>(1, 8)(rng);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
    switch (rng() % 3) {
      case 0: text[at] = static_cast<char>(byte(rng)); break;
      // The count may reach past the end; erase then stops at the end of the text.
      case 1: text.erase(at, 1 + rng() % 4); break;
      default: text.insert(at, 1, "{}[]\":,0-e\\"[rng() % 11]); break;
    }
  }
  return text;
}

using FuzzTest = SdkTest;

TEST_F(FuzzTest, DamagedPreferencesNeverStopTheSdk) {
  // The seed is fixed, so a failing run can be repeated.
  std::mt19937 rng(20261226);
  const std::string good =
      R"({"ZP_PLAYER_LAUNCH_COUNT1":{"int":19},"ASHVALE_REVENUE1":{"string":"{\"INTERTestNetworkFR\":4e-05}"},)"
      R"("TIMESTAMP1":{"string":"99999999999"},"MMP_EVENT_10_interstitials_watched1":{"int":1},"ADVERTISING_ID1":{"string":"x"}})";
  for (int run = 0; run < 60; ++run) {
    // The temporary stream closes at the end of this statement, so the damaged file is complete
    // before it is copied below.
    std::ofstream(dir.Path() / engine::Preferences::kFileName, std::ios::trunc) << Mutate(good, rng);
    engine::TemporaryDataDirectory reload("stellkit-fuzz");  // the store reads the file afresh
    std::filesystem::copy_file(dir.Path() / engine::Preferences::kFileName, reload.Path() / engine::Preferences::kFileName);
    Start();
    InitAds();
    Step(3);
    Max().PayRevenue(AdKind::Interstitial, 0.00003);
    Data().IncrementInterstitialsNb();
    (void)Data().GetDiffTimestamp();
    // Stop saves the preferences, so it has to come before the reload directory goes away at the
    // end of the pass.
    Stop();
  }
}

TEST_F(FuzzTest, DamagedStoredValuesAndConfigurationAreIgnored) {
  std::mt19937 rng(7);
  const std::string revenue = R"({"INTERTestNetworkFR":4e-05,"BANNERx":1e-06})";
  const std::string config = TestSettings().dump();
  Start();
  InitAds();
  // One engine serves all 300 passes, so anything a damaged value leaves behind is carried into
  // the next pass.
  for (int run = 0; run < 300; ++run) {
    engine::Preferences::SetString("ASHVALE_REVENUE1", Mutate(revenue, rng));
    // Whatever survives the parsing must not be negative.
    for (auto& [k, v] : Data().GetAshvaleRevenue()) EXPECT_GE(v, 0.0) << k;
    Max().PayRevenue(AdKind::Interstitial, 0.00002);
    auto settings = ParseSdkSettings(Mutate(config, rng));
    // A key of the wrong length is dropped, not passed on: the result is either empty or 32
    // characters long.
    EXPECT_TRUE(settings.tenjinApiKey.empty() || settings.tenjinApiKey.size() == 32);
    Mmp().tenjinManager->DeferredDeeplinkCallback({{Mutate("clicked_tenjin_link", rng), Mutate("True", rng)}});
  }
}

}  // namespace
}  // namespace sdktest
