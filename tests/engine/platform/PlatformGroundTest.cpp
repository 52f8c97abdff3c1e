/*
 * Checks small platform services: random ids, float text in JSON, work posted to the main thread,
 * startup hooks, the web page filter and the device key. Several of these hold state for the whole
 * process, so the tests that post, register or install something undo it at the end.
 */
#include "engine/core/Engine.h"
#include "engine/json/JsonNumbers.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/SecureRandom.h"
#include "engine/platform/StartupHooks.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/TemporaryDataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <thread>

namespace {

using namespace engine::platform;

TEST(SecureRandomTest, UuidsAreVersionFourAndDistinct) {
  std::set<std::string> seen;
  // The fixed 4 is the version digit and [89ab] the variant; upper-case hex digits would not
  // match.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int i = 0; i < 200; ++i) {
    auto id = NewUuidV4();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(JsonNumbersTest, FloatsAreWrittenInTheirShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Shortest means the fewest digits that still read back as the same float: 0.1f widened to
  // double would print as 0.10000000149011612. Whole numbers keep a ".0".
  for (auto c : {Case{0.1f, "0.1"}, Case{12.5f, "12.5"}, Case{0.00011f, "0.00011"}, Case{1e-7f, "1e-07"},
                 Case{3.4028235e38f, "3.4028235e+38"}, Case{-2.0f, "-2.0"}, Case{16777216.0f, "16777216.0"}})
    EXPECT_EQ(engine::json::FloatNumber(c.value).dump(), c.text) << c.text;
  // JSON has no notation for NaN or infinity, so both become null.
  EXPECT_TRUE(engine::json::FloatNumber(std::numeric_limits<float>::quiet_NaN()).is_null());
  EXPECT_TRUE(engine::json::FloatNumber(std::numeric_limits<float>::infinity()).is_null());
  // Every float reads back as itself.
  for (float f = 1e-6f; f < 1e6f; f *= 1.37f)
    EXPECT_EQ(static_cast<float>(engine::json::FloatNumber(f).get<double>()), f);
}

TEST(MainThreadDispatcherTest, PostsFromOtherThreadsRunInOrderOnDrain) {
  MainThreadDispatcher::Clear();
  engine::Engine e;
  auto handle = MainThreadDispatcher::Install(e);
  std::vector<int> ran;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &ran] {
      // The value encodes thread and position, so 203 is the fourth post of thread 2. The vector
      // needs no lock because the callbacks run during Step, on this thread.
      for (int i = 0; i < 25; ++i) MainThreadDispatcher::Post([t, i, &ran] { ran.push_back(t * 100 + i); });
    });
  for (auto& t : threads) t.join();
  EXPECT_TRUE(ran.empty());
  // Work posted while draining waits for the next frame; a throwing one does not stop the rest.
  MainThreadDispatcher::Post([&] {
    MainThreadDispatcher::Post([&] { ran.push_back(-1); });
    throw std::runtime_error("bad answer");
  });
  e.Step(1.0f / 60);
  EXPECT_EQ(ran.size(), 100u);
  // Order is kept within a thread, while threads may interleave. This has to run before the second
  // step: -1 / 100 is 0, so the late entry would be counted for thread 0.
  for (int t = 0; t < 4; ++t) {
    std::vector<int> mine;
    for (int v : ran)
      if (v / 100 == t) mine.push_back(v % 100);
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
  }
  e.Step(1.0f / 60);
  EXPECT_EQ(ran.back(), -1);
  // Once the handle is reset the engine no longer drains the queue, so the next post stays unrun.
  handle.Reset();
  MainThreadDispatcher::Post([&] { ran.push_back(-2); });
  e.Step(1.0f / 60);
  EXPECT_EQ(ran.back(), -1);
  // Drops the waiting callback, which refers to the local vector.
  MainThreadDispatcher::Clear();
}

TEST(StartupHooksTest, RegisteringANameAgainReplacesIt) {
  int a = 0, b = 0;
  AddBeforeFirstSceneHook("test-a", [&] { ++a; });
  AddBeforeFirstSceneHook("test-a", [&] { a += 10; });
  AddBeforeFirstSceneHook("test-b", [&] { ++b; });
  RunBeforeFirstSceneHooks();
  RunBeforeFirstSceneHooks();
  // The second hook replaced the first, so each run adds 10, and hooks stay registered after a
  // run.
  EXPECT_EQ(a, 20);
  EXPECT_EQ(b, 2);
  RemoveBeforeFirstSceneHook("test-a");
  RemoveBeforeFirstSceneHook("test-b");
  RunBeforeFirstSceneHooks();
  EXPECT_EQ(a + b, 22);
}

TEST(SystemBrowserTest, OnlyHttpsAddressesAreOpened) {
  auto browser = std::make_shared<RecordingSystemBrowser>();
  SetSystemBrowser(browser);
  for (const char* ok : {"https://example.test/privacy", "https://example.test:8443/p?q=1"}) EXPECT_TRUE(OpenWebPage(ok)) << ok;
  for (const char* bad : {"http://example.test/", "https:///nohost", "https://", "file:///etc/passwd",
                          "https://example.test/a b", "https://example.test/\n--help", "javascript:alert(1)", ""})
    EXPECT_FALSE(OpenWebPage(bad)) << bad;
  // The two accepted pages are the only ones that reached the browser.
  EXPECT_EQ(browser->opened.size(), 2u);
  SetSystemBrowser(nullptr);
}

TEST(DeviceInfoTest, TheDeviceKeyIsRandomKeptPerInstallationAndPrivate) {
  std::string first;
  {
    engine::TemporaryDataDirectory dir("device-key");
    first = InstallationDeviceKey();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(InstallationDeviceKey(), first);
    struct stat st{};
    ASSERT_EQ(::stat((dir.Path() / "device-key").c_str(), &st), 0);
    // The mask keeps the permission bits: read and write for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A damaged file is replaced.
    std::ofstream(dir.Path() / "device-key") << "not a key";
    auto replaced = InstallationDeviceKey();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(InstallationDeviceKey(), replaced);
  }
  // A fresh directory stands for another installation and must yield another key.
  engine::TemporaryDataDirectory other("device-key");
  EXPECT_NE(InstallationDeviceKey(), first);
  SetDeviceInfo(TestDeviceInfo());
  EXPECT_EQ(CurrentDeviceInfo().model, "Test Device");
  SetDeviceInfo(std::nullopt);
  EXPECT_GT(CurrentDeviceInfo().processorCount, 0);
}

}  // namespace
