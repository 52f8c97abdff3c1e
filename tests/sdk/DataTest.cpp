/*
 * Pins down what the SDK's data layer leaves in the preference store: key names, value encodings,
 * counters and events that go out once. Values are written through ADataManager or the managers
 * and read back through the engine's Preferences, or the other way round, so both ends of the
 * storage format are checked. The tests lean on the fixture's directory and fake clock, which
 * outlive a Restart, so a later start sees what an earlier one stored.
 */
#include "SdkFixture.h"

#include "engine/storage/Preferences.h"
#include "publisher-sdk/Data/ADataManager.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using namespace Stellkit;
using engine::Preferences;

namespace sdktest {
namespace {

using DataTest = SdkTest;

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(DataTest, KeysCarryTheVersionAndBoolsAreOneOrZero) {
  Start();
  ADataManager::SetString(ZPDataManager::LANGUAGE, "FR");
  ADataManager::SetBool("FLAG", true);
  // The stored key is the name with 1 appended, so LANGUAGE is found as LANGUAGE1.
  EXPECT_EQ(Preferences::GetString("LANGUAGE1"), "FR");
  EXPECT_EQ(Preferences::GetInt("FLAG1"), 1);
  // A stored integer other than 1 reads as false, even though the default passed here is true. The
  // default counts only when the stored type does not match.
  Preferences::SetInt("FLAG1", 2);
  EXPECT_FALSE(ADataManager::GetBool("FLAG", true));
  Preferences::SetString("FLAG1", "1");  // another type: the default
  EXPECT_TRUE(ADataManager::GetBool("FLAG", true));

  // 64-bit values: today's fit the store's integers, later ones keep every digit.
  for (int64_t v : {int64_t{0}, int64_t{1767225600}, int64_t{1} << 40, -(int64_t{1} << 35), INT64_MAX}) {
    ADataManager::SetLong("WIDE", v);
    EXPECT_EQ(ADataManager::GetLong("WIDE", -1), v);
  }
  ADataManager::SetLong("WIDE", 5);
  EXPECT_EQ(Preferences::GetInt("WIDE1"), 5);
  // Text that is not a number to its last character is refused as a whole: 12x gives the default
  // -1, not 12.
  Preferences::SetString("WIDE1", "12x");
  EXPECT_EQ(ADataManager::GetLong("WIDE", -1), -1);
}

TEST_F(DataTest, FirstStartTimeAndLaunchCountPersist) {
  Start();
  // Start alone does not count the launch. The counter moves in the first frame, so it reads 0
  // here and 1 after Step.
  EXPECT_EQ(Data().GetPlayerLaunchCount(), 0);
  const int64_t first = ZPDataManager::GetTimestamp();
  EXPECT_EQ(ADataManager::GetLong(ZPDataManager::TIMESTAMP, 0), first);
  EXPECT_TRUE(Preferences::HasKey("TIMESTAMP1"));
  Step();
  EXPECT_EQ(Data().GetPlayerLaunchCount(), 1);
  EXPECT_TRUE(Root().IsFirstTimeAppLaunched());

  clock->Advance(std::chrono::hours(30));
  Restart();
  Step();
  EXPECT_EQ(Data().GetPlayerLaunchCount(), 2);
  EXPECT_EQ(ADataManager::GetLong(ZPDataManager::TIMESTAMP, 0), first);
  // The difference is in seconds since the first start: 30 hours are 108000.
  EXPECT_EQ(Data().GetDiffTimestamp(), 30 * 3600);
}

TEST_F(DataTest, MilestonesGoOutOncePerInstallationAndAreSavedAtOnce) {
  Start();
  InitAds();
  Step();
  // The tenth call reaches the milestone and the eleventh must not send it again.
  for (int i = 0; i < 11; ++i) Data().IncrementInterstitialsNb();
  EXPECT_EQ(sdk.attribution->events, std::vector<std::string>{"10_interstitials_watched"});
  EXPECT_EQ(sdk.appAnalytics->Names(), std::vector<std::string>{"zp_10_interstitials_watched"});
  // On disk already, without waiting for a pause or quit.
  EXPECT_NE(FileText(dir.Path() / Preferences::kFileName).find("MMP_EVENT_10_interstitials_watched1"), std::string::npos);

  sdk.attribution->events.clear();
  sdk.appAnalytics->events.clear();
  // Level 3 is won twice and level 5 is lost. The milestone for 3 goes out once, 5 has none, and
  // each of the three games reports its finish.
  for (int i = 0; i < 2; ++i) {
    Root().OnGameStarted(3);
    Root().OnGameFinished(true);
  }
  Root().OnGameStarted(5);
  Root().OnGameFinished(false);
  EXPECT_EQ(sdk.attribution->events, std::vector<std::string>{"3_level_reached"});
  EXPECT_EQ(sdk.appAnalytics->Names(),
            (std::vector<std::string>{"zp_3_level_reached", "zp_level_finished", "zp_level_finished", "zp_level_finished"}));

  // A counter that passes a milestone again (a reinstalled counter) sends nothing.
  ADataManager::SetInt(ZPDataManager::REWARDEDS_NB, 0);
  Data().IncrementRewardedsNb();
  Data().IncrementRewardedsNb();
  Restart();
  // The counter is put back to 1, so the next call reaches 2 a second time. The mark stored before
  // the restart holds the event back.
  ADataManager::SetInt(ZPDataManager::REWARDEDS_NB, 1);
  Data().IncrementRewardedsNb();
  auto names = sdk.appAnalytics->Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "zp_2_rewardeds_watched"), 1);
}

TEST_F(DataTest, PreferencesFileIsForItsOwnerOnly) {
  Start();
  Data().SetAdvertisingId("ad-id-1");
  // Stop saves the preferences, so the file exists before its mode is read.
  Stop();
  struct stat st{};
  ASSERT_EQ(::stat((dir.Path() / Preferences::kFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DataTest, DamagedRevenueIsClearedAndAdsStillStart) {
  // Four kinds of damage: no JSON at all, an array, a text where a number belongs, and a negative
  // amount.
  for (const char* stored : {"not json", "[1,2]", R"({"a":"x"})", R"({"a":-1})"}) {
    Stop();
    {
      // This engine ends with the block, before Start builds the next one.
      engine::Engine offline;  // the value as a past run left it on disk
      Preferences::SetString("ASHVALE_REVENUE1", stored);
      Preferences::Save();
    }
    log->Clear();
    Start();
    InitAds();
    Step();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "ASHVALE_REVENUE is damaged")) << stored;
    EXPECT_FALSE(Preferences::HasKey("ASHVALE_REVENUE1")) << stored;
    EXPECT_TRUE(Ads().IsRewardedAdReady());
  }
}

}  // namespace
}  // namespace sdktest
