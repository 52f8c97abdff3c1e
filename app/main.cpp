// forgerun: boots the game from its start scene and runs the frame loop.
#include "1CodeBase/Infrastructure/CompositionRoot/GameInstaller.h"
#include "Assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/DataDirectory.h"
#include "engine/time/HeadlessDriver.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

std::atomic<bool> g_stop{false};

struct Options {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<std::string> dataDir;
  uint32_t seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: forgerun [--headless] [--frames N] [--data-dir DIR] [--seed S]\n"
               "  --headless      run without a window\n"
               "  --frames N      stop after N frames (default: run until interrupted)\n"
               "  --data-dir DIR  keep saves and preferences in DIR\n"
               "  --seed S        seed of the shared random generator\n");
}

long long ParseNumber(const char* flag, const char* text, long long min, long long max) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
    throw std::invalid_argument(std::string(flag) + " expects a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max) + ", got '" + text + "'");
  return v;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--headless") o.headless = true;
    else if (arg == "--frames") o.frames = ParseNumber("--frames", value(), 0, 1LL << 40);
    else if (arg == "--data-dir") o.dataDir = value();
    else if (arg == "--seed") o.seed = static_cast<uint32_t>(ParseNumber("--seed", value(), 0, UINT32_MAX));
    else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      std::exit(0);
    } else throw std::invalid_argument("unknown option '" + arg + "'");
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "forgerun: %s\n", e.what());
    PrintUsage();
    return 2;
  }
  std::signal(SIGINT, [](int) { g_stop = true; });
  std::signal(SIGTERM, [](int) { g_stop = true; });

  if (options.dataDir) engine::SetDataDirectory(*options.dataDir);
  engine::Random::InitState(options.seed);
  Assets::RegisterAll();
  engine::di::ProjectContext::SetInstaller(
      [](engine::di::Container& c) { _1CodeBase::Infrastructure::CompositionRoot::GameInstaller(c).InstallBindings(); });

  int exitCode = 0;
  {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine, 1.0f / 60.0f);
    try {
      engine::SceneLoading::LoadSceneNow(Assets::StartScene);
      // Without a frame budget the loop runs in real time until interrupted.
      const bool paced = !options.frames;
      auto next = std::chrono::steady_clock::now();
      for (long long frame = 0; !g_stop && (!options.frames || frame < *options.frames); ++frame) {
        driver.Step();
        if (paced) {
          next += std::chrono::microseconds(16667);
          std::this_thread::sleep_until(next);
        }
      }
      engine.SetFocus(false);
      engine.Quit();
    } catch (const std::exception& e) {
      engine::Log::Error("forgerun stopped: {}", e.what());
      exitCode = 1;
    }
    engine::di::ProjectContext::Reset();
  }
  return exitCode;
}
