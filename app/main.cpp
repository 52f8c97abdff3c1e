// forgerun: boots the game from its start scene and runs the frame loop, in a window where a
// display exists, else headless.
#include "1CodeBase/Infrastructure/CompositionRoot/GameInstaller.h"
#include "Assets/Assets.h"
#include "app/DesktopStandIns.h"
#include "engine/assets/SceneLoading.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/StartupHooks.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/math/NumberText.h"
#include "engine/random/Random.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/window/Window.h"
#include "engine/window/WindowDriver.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/SdkRegistration.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace {

// Set by the signal handlers and polled by both loops. A handler may touch very little, and a
// lock-free atomic flag is among the few things allowed, so the real shutdown is left to the loop.
std::atomic<bool> g_stop{false};

// An empty optional means the flag was not given, and the default is then chosen where the value
// is used. The seed comes from the clock, so runs differ unless --seed fixes it.
struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<std::string> dataDir;
  std::optional<std::pair<int, int>> window;
  bool uncapped = false;
  std::optional<std::string> screenshot;
  std::optional<std::string> sdkConfig;
  engine::platform::PlatformSetting platform;
  uint32_t seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: forgerun [--headless] [--frames N] [--data-dir DIR] [--seed S] [--window WxH] [--uncapped]\n"
               "                [--screenshot FILE] [--sdk-config FILE] [--platform P]\n"
               "  --headless         run without a window (default: a window where a display exists)\n"
               "  --frames N         stop after N frames (default: run until closed or interrupted)\n"
               "  --data-dir DIR     keep saves and preferences in DIR\n"
               "  --seed S           seed of the shared random generator\n"
               "  --window WxH       the window's size in pixels (default 540x960)\n"
               "  --uncapped         no frame pacing: run as fast as the machine draws\n"
               "  --screenshot FILE  write the last frame as a PNG (needs --frames and a window)\n"
               "  --sdk-config FILE  the publisher SDK's configuration (else $FORGERUN_SDK_CONFIG)\n"
               "  --platform P       the platform the game believes it runs on: desktop (default), ios,\n"
               "                     or android:N (a simulated Android of API level N)\n");
}

// strtoll reports overflow through errno only, which therefore has to be cleared first. An end
// pointer still at the start means no digits were found, and one short of the terminator means
// trailing text, so "" and "12x" are both refused. The flag name serves the error message alone.
long long ParseNumber(const char* flag, const char* text, long long min, long long max) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
    throw std::invalid_argument(std::string(flag) + " expects a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max) + ", got '" + text + "'");
  return v;
}

// Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second half is "960x2",
// which ParseNumber refuses, as it does the empty half of "x960". The 8192 limit keeps the casts
// to int exact.
std::pair<int, int> ParseSize(const char* text) {
  std::string s = text;
  auto x = s.find('x');
  if (x == std::string::npos) throw std::invalid_argument(std::string("--window expects WxH, got '") + text + "'");
  auto w = ParseNumber("--window", s.substr(0, x).c_str(), 64, 8192);
  auto h = ParseNumber("--window", s.substr(x + 1).c_str(), 64, 8192);
  return {static_cast<int>(w), static_cast<int>(h)};
}

// Reports every bad argument by throwing invalid_argument, which main turns into a message, the
// usage text and exit code 2. When an option is repeated, the last one wins.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i past the value so that the loop does not read it as an option; call it once per
    // option. It takes the next argument whatever it looks like.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      const char* v = argv[++i];
      if (*v == '\0') throw std::invalid_argument(arg + " needs a value, not an empty one");
      return v;
    };
    if (arg == "--headless") o.headless = true;
    else if (arg == "--frames") o.frames = ParseNumber("--frames", value(), 0, 1LL << 40);
    else if (arg == "--data-dir") o.dataDir = value();
    else if (arg == "--seed") o.seed = static_cast<uint32_t>(ParseNumber("--seed", value(), 0, UINT32_MAX));
    else if (arg == "--window") o.window = ParseSize(value());
    else if (arg == "--uncapped") o.uncapped = true;
    else if (arg == "--screenshot") o.screenshot = value();
    else if (arg == "--sdk-config") o.sdkConfig = value();
    else if (arg == "--platform") {
      const char* text = value();
      auto platform = engine::platform::ParsePlatform(text);
      if (!platform)
        throw std::invalid_argument(std::string("--platform expects desktop, ios or android:N, got '") + text + "'");
      o.platform = *platform;
    }
    else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      // Leaving directly is fine here because options are parsed before the data folder is locked
      // or the engine exists.
      std::exit(0);
    } else throw std::invalid_argument("unknown option '" + arg + "'");
  }
  // Checked after the loop, so the order in which the flags were given does not matter.
  if (o.headless && (o.window || o.screenshot)) throw std::invalid_argument("--headless draws nothing: no --window or --screenshot");
  if (o.screenshot && !o.frames) throw std::invalid_argument("--screenshot needs --frames N: it is the last frame");
  return o;
}

// The loop without a window: fixed steps, in real time unless a frame budget is given or pacing is off.
void RunHeadless(engine::Engine& engine, const Options& options) {
  // Each step advances the game by 1/60 s whatever the real time taken, so a frame budget covers
  // the same game time on any machine: 600 frames are 10 seconds.
  engine::HeadlessDriver driver(engine, 1.0f / 60.0f);
  const bool paced = !options.frames && !options.uncapped;
  auto next = std::chrono::steady_clock::now();
  for (long long frame = 0; !g_stop && (!options.frames || frame < *options.frames); ++frame) {
    driver.Step();
    if (paced) {
      // The deadline grows from the previous deadline, not from the current time, so small
      // oversleeps do not add up. After a 50 ms step the next sleeps return at once until the loop
      // has caught up.
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  // The game sees focus lost and then quit, the same sequence a closing window gives it, so its
  // code for leaving also runs without a window.
  engine.SetFocus(false);
  engine.Quit();
}

void RunWindowed(engine::Engine& engine, engine::Window& window, const Options& options) {
  engine::WindowDriver driver(engine, window);
  engine::WindowRunOptions run;
  run.frames = options.frames;
  run.uncapped = options.uncapped;
  run.screenshotPath = options.screenshot;
  run.stop = [] { return g_stop.load(); };
  engine::WindowRunResult result = driver.Run(run);
  engine::Log::Info("{} frames in {:.2f} s: {:.1f} frames per second ({})", result.frames, result.seconds,
                    result.FramesPerSecond(), driver.Renderer().UsedMainCamera() ? "main camera" : "default view");
  // Closing tells focus out and quits, as the close button does.
  window.Close();
  // Thrown only after the window has closed, so the game has already been told to quit. With
  // --frames 100 and the window closed at frame 40, main logs this and exits with 1.
  if (options.screenshot && !result.screenshotWritten)
    throw std::runtime_error("no screenshot: the window closed before the last frame");
}

}  // namespace

// Exit codes: 0 for a normal end or --help, 1 when start-up or the running game fails, 2 for bad
// options or a data folder that cannot be set.
int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
    if (options.dataDir) engine::SetDataDirectory(*options.dataDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "forgerun: %s\n", e.what());
    PrintUsage();
    return 2;
  }
  // One copy of the game per data folder, for the whole process.
  std::optional<engine::DataDirectoryLock> dataLock;
  try {
    // Has to follow SetDataDirectory, since it locks whichever folder is current. The optional
    // lets the lock be made inside the try and still last until main returns, after the engine is
    // gone.
    dataLock.emplace(engine::DataDirectory());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "forgerun: %s\n", e.what());
    return 1;
  }
  // A problem reported here, unlike an exception above, does not stop the game.
  if (dataLock->Problem()) engine::Log::Warning("{}", *dataLock->Problem());
  std::signal(SIGINT, [](int) { g_stop = true; });
  std::signal(SIGTERM, [](int) { g_stop = true; });

  engine::UseLocaleDecimalSeparator();
  engine::Random::InitState(options.seed);
  engine::platform::SetPlatform(options.platform);
  engine::platform::SetAppIdentity({"0.1.0", "org.forgerun.game", ""});
  if (options.sdkConfig) Stellkit::SetSdkConfigFile(std::filesystem::path(*options.sdkConfig));
  // Without a configuration file the desktop still shows its stand-in's test ads.
  Stellkit::SetDefaultSdkSettings(Stellkit::DesktopTestSettings());
  Stellkit::RegisterSdk();
  engine::di::ProjectContext::SetInstaller(
      [](engine::di::Container& c) { _1CodeBase::Infrastructure::CompositionRoot::GameInstaller(c).InstallBindings(); });

  // A window where a display exists; it sets the screen size before anything measures it.
  std::unique_ptr<engine::Window> window;
  if (!options.headless) {
    engine::WindowOptions windowOptions;
    if (options.window) std::tie(windowOptions.width, windowOptions.height) = *options.window;
    std::string whyNot;
    window = engine::Window::Open(windowOptions, &whyNot);
    // A missing window is fatal only when a screenshot was asked for. Otherwise the game carries
    // on headless, even if --window gave a size.
    if (!window) {
      if (options.screenshot) {
        engine::Log::Error("forgerun: no window for the screenshot: {}", whyNot);
        return 1;
      }
      engine::Log::Info("no window, running headless: {}", whyNot);
    }
  }
  // Without a window no audio is started, while the Shutdown at the end runs either way.
  if (window) engine::Audio::Start(engine::AudioBackendChoice::Auto);

  int exitCode = 0;
  {
    // The inner block ends the engine's life before haptics and audio are taken down below, so
    // objects destroyed with it do not outlive those services.
    engine::Engine engine;
    forgerun_app::InstallDesktopStandIns(engine);
    try {
      Assets::RegisterAll();
      engine::platform::RunBeforeFirstSceneHooks();
      engine::SceneLoading::LoadSceneNow(Assets::StartScene);
      if (window) RunWindowed(engine, *window, options);
      else RunHeadless(engine, options);
    } catch (const std::exception& e) {
      // Caught inside the engine's block, so a failed run goes through the same teardown as a
      // normal one and only the exit code differs.
      engine::Log::Error("forgerun stopped: {}", e.what());
      exitCode = 1;
    }
    // Done while the engine still exists, so whatever the container lets go of can still reach it.
    engine::di::ProjectContext::Reset();
  }
  engine::platform::SetHaptics(nullptr);
  engine::Audio::Shutdown();
  return exitCode;
}
