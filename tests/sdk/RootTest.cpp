/*
 * Checks the SDK's root object: that a single one lives at a time, how it counts launches and
 * games, and how it reads its configuration. Most tests start the root through the fixture and
 * then look at the session data, the log and the recorded attribution events. One test registers
 * its own template to reverse the order in which the managers wake. The configuration test reads
 * odd paths in a forked child, so its verdict comes back as an exit status.
 */
#include "SdkFixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>


#include "engine/assets/Resources.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/platform/BuildKind.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/Core/ZPBootstrapper.h"
#include "publisher-sdk/Mmp/FBManager.h"
#include "publisher-sdk/SdkRegistration.h"

using namespace Stellkit;

namespace sdktest {
namespace {

using RootTest = SdkTest;

// Dead roots are left out of the count, so a duplicate that was turned away does not show up here.
int RootsInPersistentScene(engine::Engine& e) {
  int n = 0;
  for (auto& root : e.PersistentScene().Roots())
    if (root->IsAlive() && root->GetComponent<ZPManager>()) ++n;
  return n;
}

TEST_F(RootTest, OneRootLivesAndTheInstanceEndsWithIt) {
  EXPECT_EQ(ZPManager::instance(), nullptr);
  Start();
  ZPManager* first = ZPManager::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "[Stellkit] ZPManager : Initialize !"));
  EXPECT_EQ(first->adsManager(), first->Object().GetComponent<AdsManager>());
  EXPECT_NE(first->mmpManager()->tenjinManager.Get(), nullptr);

  // Asking again, or a second root placed somewhere, leaves the first alone.
  ZPBootstrapper::ExecuteZPManager();
  // The extra root is already dead when Instantiate returns, so nothing but its liveness may be
  // asked of this reference.
  auto& second = engine::Instantiate(*engine::Resources::Load<engine::ObjectTemplate>("ZPManager"));
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(ZPManager::instance(), first);
  EXPECT_EQ(RootsInPersistentScene(*engine), 1);

  // A teardown clears it; the next start makes a fresh one.
  Stop();
  EXPECT_EQ(ZPManager::instance(), nullptr);
  Start();
  EXPECT_NE(ZPManager::instance(), nullptr);
  EXPECT_EQ(RootsInPersistentScene(*engine), 1);
}

TEST_F(RootTest, GamesStartOnceAndFinishOnlyWhenStarted) {
  Start();
  Step();
  Root().OnGameFinished(true);  // nothing running: nothing happens
  EXPECT_EQ(Data().GetPlayerGameCount(), 0);

  Root().OnGameStarted(4);
  // A start while a game is running is ignored: the count stays at 1 and the level stays 4, not 9.
  Root().OnGameStarted(9);
  EXPECT_EQ(Data().GetPlayerGameCount(), 1);
  EXPECT_EQ(Root().currentLevel(), 4);
  ASSERT_EQ(Analytics().GetSession().games.size(), 1u);
  Root().OnGameFinished(true, 12.5f);
  EXPECT_FALSE(Root().HasGameStarted());
  EXPECT_EQ(Analytics().GetSession().games[0]->data, R"({"score":12.5})");

  Root().OnGameStarted(5);
  Root().OnGameFinished(false, 0.1f);
  // 0.1f widened to double would print as 0.10000000149011612, so this holds the score to the
  // float's own short form.
  EXPECT_EQ(Analytics().GetSession().games[1]->data, R"({"score":0.1})");
  Root().OnGameStarted(6);
  Root().OnGameFinished(false, std::map<std::string, int>{{"coins", 3}});
  // The map overload stores the caller's values as the game's data, with no score beside them.
  EXPECT_EQ(Analytics().GetSession().games[2]->data, R"({"coins":3})");
}

// The twentieth start sends its event once, whether the attribution adapters came up before the
// root's first frame or after it.
class TwentiethLaunch : public SdkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwentiethLaunch, IsSentOnceInTheTwentiethStart) {
  const bool adaptersFirst = GetParam();
  // Restart keeps the saved preferences, so the launch count carries on from one round to the
  // next. The list of events is not cleared between rounds, so a count of 1 in round 21 shows that
  // the event was not sent again. On the first round there is no engine to stop.
  for (int launch = 1; launch <= 21; ++launch) {
    Restart();
    // Init completes either before the root's first frames or after two of them. The event must
    // come out once in both orders.
    if (adaptersFirst) Max().CompleteInit();
    Step(2);
    if (!adaptersFirst) Max().CompleteInit();
    Step();
    EXPECT_EQ(Data().GetPlayerLaunchCount(), launch);
    auto count = std::count(sdk.attribution->events.begin(), sdk.attribution->events.end(), "20_game_launch");
    EXPECT_EQ(count, launch >= 20 ? 1 : 0) << "launch " << launch;
  }
}

INSTANTIATE_TEST_SUITE_P(Root, TwentiethLaunch, ::testing::Bool());

TEST_F(RootTest, ReleaseBuildsDropTheConfiguredLogs) {
  for (auto kind : {engine::platform::BuildKind::Test, engine::platform::BuildKind::Release}) {
    // The build kind is set before Start, because the root has settled its log settings by the
    // time Start returns. Both values are edited in again on each pass, since Start creates the
    // configuration asset anew.
    engine::platform::SetBuildKind(kind);
    Stop();
    Start([](ZPConfig& c) {
      c.activeLogs = 7;
      c.ABDebugLog = true;
    });
    const bool test = kind == engine::platform::BuildKind::Test;
    EXPECT_EQ(Root().zpConfig.activeLogs, test ? 7u : 0u);
    EXPECT_EQ(Root().zpConfig.ABDebugLog, test);
  }
}

TEST_F(RootTest, ManagersDoNotDependOnWakingAfterTheRoot) {
  // The fixture's Start would register the usual template, so this test repeats its steps by hand:
  // clear, register, build the engine and driver, then run the bootstrapper. The template
  // registered below under the same name takes the place of the usual one.
  engine::Resources::Clear();
  RegisterSdkAssets();
  // Managers first, the root last: the reverse of the shipped template.
  engine::Resources::Register("ZPManager", [] {
    auto root = std::make_unique<engine::SceneObject>("ZPManager");
    root->AddComponent<AdsManager>();
    root->AddComponent<ZPDataManager>();
    root->AddComponent<AnalyticsManager>();
    root->AddComponent<RequestManager>();
    root->AddComponent<MmpManager>();
    root->AddComponent<ZPManager>();
    return std::make_shared<engine::ObjectTemplate>(std::move(root));
  });
  engine = std::make_unique<engine::Engine>();
  driver = std::make_unique<engine::HeadlessDriver>(*engine);
  ZPBootstrapper::ExecuteZPManager();
  EXPECT_FALSE(log->Contains("[Ads] not init"));
  InitAds();
  Step();
  EXPECT_EQ(Root().dataManager(), Root().Object().GetComponent<ZPDataManager>());
  EXPECT_TRUE(Ads().ShowRewarded([](bool) {}));
  Root().OnGameStarted(3);
  Root().OnGameFinished(true);
  EXPECT_EQ(sdk.attribution->events.size(), 0u);  // no adapter on this template
  EXPECT_EQ(Data().GetPlayerLaunchCount(), 1);
  // This template carries no such manager, and the accessor answers null for it.
  EXPECT_EQ(Root().fbManager(), nullptr);
}

TEST_F(RootTest, ConfigurationWarningsNameTheFieldNeverTheValue) {
  auto settings = TestSettings();
  // Three kinds of trouble in one file: a field that is absent, a key of the wrong form and an
  // address without https. The last two values must be dropped as well as reported, which the
  // empty statics at the end confirm.
  settings.erase("FbAppId");
  settings["TenjinApiKey"] = "secret-but-malformed";
  settings["DATA_PRIVACY_URL"] = "http://privacy.example.test/";
  WriteConfig(settings);
  Start();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[Stellkit][CONFIG] missing field FbAppId"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "TenjinApiKey"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "DATA_PRIVACY_URL"));
  EXPECT_FALSE(log->Contains("secret-but-malformed"));
  EXPECT_FALSE(log->Contains("http://privacy"));
  EXPECT_EQ(TenjinManager::API_KEY, "");
  EXPECT_EQ(AdsManager::DATA_PRIVACY_URL, "");
}

// The configuration is read only from a regular file of a sane size, and never blocks the start;
// what stands at the path instead is named, and the game goes on with empty settings.
TEST_F(RootTest, TheConfigurationIsReadOnlyFromARegularFileOfASaneSize) {
  namespace fs = std::filesystem;
  // The path is made inside the loop, just before its case runs; the last string is the phrase its
  // warning must contain.
  struct Case {
    const char* name;
    std::function<fs::path()> make;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a folder",
       [&] {
         fs::create_directories(dir.Path() / "config-folder");
         return dir.Path() / "config-folder";
       },
       "a folder, not a regular file"},
      {"a named pipe",
       [&] {
         // Nothing ever opens this pipe for writing, so an ordinary open for reading would wait
         // forever.
         EXPECT_EQ(mkfifo((dir.Path() / "config-pipe").c_str(), 0600), 0);
         return dir.Path() / "config-pipe";
       },
       "a named pipe, not a regular file"},
      {"a file with a 10 MB field",
       [&] {
         auto settings = TestSettings();
         // 10u << 20 is 10,485,760 characters, ten times the 1 MiB limit even before the rest of
         // the file is counted.
         settings["gameZpId"] = std::string(10u << 20, 'x');
         std::ofstream(dir.Path() / "big.json") << settings.dump();
         return dir.Path() / "big.json";
       },
       "is larger than 1 MiB"},
      {"nothing", [&] { return dir.Path() / "missing.json"; }, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = c.make();
    Stellkit::SetSdkConfigFile(path);
    // In a child with a deadline, so that a read that blocks fails the case instead of the suite.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Left at its default action, SIGALRM kills the child after ten seconds, and the parent then
      // sees a signal instead of an exit code.
      alarm(10);
      const Stellkit::SdkSettings settings = Stellkit::LoadSdkSettings();
      // The child checks the log itself: after the fork its sink is a separate copy, and the
      // parent never sees the warnings written there.
      const bool named = log->Contains(engine::LogLevel::Warning, "'" + path.string() + "'") &&
                         log->Contains(engine::LogLevel::Warning, c.says);
      if (!named)
        for (const auto& line : log->Texts(engine::LogLevel::Warning)) std::cerr << "warning: " << line << "\n";
      // _exit skips destructors and exit handlers, so the child does not run the fixture's
      // teardown or carry on with the suite. The verdict travels in the exit code alone.
      _exit(named && settings.gameZpId.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the read did not return (signal " << WTERMSIG(status) << ")";
    // A child killed by a signal has no exit code, so -1 stands in for it and fails this check
    // too.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  }
}

}  // namespace
}  // namespace sdktest
