// The game's own frame rate in a window during a run with the full crowd, frame pacing off: the
// real boot into the merge table, START, the crowd filled to its limit, the finger held down.
//   game_fps [--frames N] [--window WxH] [--screenshot FILE] [--data-dir DIR]
// START is live once the first merge's tutorial is done: DIR holds such a save (a fresh one
// otherwise, where START waits for the tutorial).
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/Infrastructure/CompositionRoot/GameInstaller.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableButtons.h"
#include "Assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/Devices.h"
#include "engine/log/Log.h"
#include "engine/platform/StartupHooks.h"
#include "engine/random/Random.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/window/Window.h"
#include "engine/window/WindowDriver.h"
#include "harness/SceneQueries.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/SdkRegistration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// The visit goes through the whole scene, so the test on found keeps the first match from being
// overwritten by later objects. The result is null when no object has the component.
template <typename T>
T* FindComponent(engine::Engine& engine) {
  T* found = nullptr;
  forgerun::testing::ForEachObject(engine, [&](engine::SceneObject& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

bool In(const char* state) { return forgerun::testing::CurrentStateName() == state; }

// The condition is checked before each frame, so a state already reached costs no frame. The check
// after the loop covers the last frame drawn, and its result tells the caller whether the bound
// was enough.
bool FramesUntil(engine::WindowDriver& driver, const std::function<bool()>& done, int bound) {
  for (int i = 0; i < bound; ++i) {
    if (done()) return true;
    driver.Frame(engine::WindowDriver::kFrameDelta);
  }
  return done();
}

// Returning 1 lets a caller either leave main at once or store the result as the exit code and
// carry on to the cleanup.
int Fail(const char* what) {
  std::fprintf(stderr, "game_fps: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  long long frames = 600;
  engine::WindowOptions options;
  const char* screenshot = nullptr;
  const char* dataDir = nullptr;
  // An option standing last without its value fails the i + 1 test, falls through to the usage
  // text and exits with 2, just like an unknown one.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoll(argv[++i]);
    else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
    else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
    else if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc) dataDir = argv[++i];
    else {
      std::fprintf(stderr, "usage: game_fps [--frames N] [--window WxH] [--screenshot FILE] [--data-dir DIR]\n");
      return 2;
    }
  }
  engine::Log::SetStderrEnabled(false);
  // The temporary directory is made even when --data-dir is given, and this object must live until
  // the end of main, because the game may be using its path.
  engine::TemporaryDataDirectory data("forgerun-fps");
  engine::SetDataDirectory(dataDir ? std::filesystem::path(dataDir) : data.Path());
  engine::Random::InitState(1);
  Stellkit::RegisterSdk();
  // The installer is registered before the first scene is loaded, so that the game's bindings are
  // available to the boot.
  engine::di::ProjectContext::SetInstaller(
      [](engine::di::Container& c) { _1CodeBase::Infrastructure::CompositionRoot::GameInstaller(c).InstallBindings(); });

  std::string whyNot;
  auto window = engine::Window::Open(options, &whyNot);
  if (!window) return Fail(("no window: " + whyNot).c_str());
  int code = 0;
  {
    // The engine and driver live in this inner block so that they are destroyed before the window
    // they were built on.
    engine::Engine engine;
    engine::WindowDriver driver(engine, *window);
    Assets::RegisterAll();
    engine::platform::RunBeforeFirstSceneHooks();
    engine::SceneLoading::LoadSceneNow(Assets::StartScene);
    auto* start = FramesUntil(driver, [] { return In("MergeTableState"); }, 1200)
                      ? FindComponent<_1CodeBase::UI::MergeTableUI::StartButton>(engine)
                      : nullptr;
    // A null start means either that the state was not reached within 1200 frames or that no
    // object carries the button. From here on a failure only sets code, and the later stages are
    // skipped while the cleanup still runs.
    if (!start || !start->Button()) code = Fail("the boot did not reach the merge table");
    else if (!start->Button()->IsInteractable()) code = Fail("START waits for the first merge: give --data-dir a save past it");
    _1CodeBase::GameLogic::PlayerLogic::PlayerWeapons* crowd = nullptr;
    if (!code) {
      engine::ui::PointerEventData left;
      // The button's handler is called directly, so the click does not depend on the button's
      // place on the screen or on the window size.
      start->Button()->OnPointerClick(left);
      // The result is not needed here, because the state is checked again after 60 more frames,
      // which also catches a run that began and ended at once.
      FramesUntil(driver, [] { return In("LevelState"); }, 600);
      for (int i = 0; i < 60; ++i) driver.Frame(engine::WindowDriver::kFrameDelta);
      crowd = FindComponent<_1CodeBase::GameLogic::PlayerLogic::PlayerWeapons>(engine);
      if (!In("LevelState") || !crowd) code = Fail("START did not begin a run");
    }
    if (!code) {
      // AddWeapon does the work inside the condition: it is called until it reports false, which
      // is taken as the crowd being full.
      while (crowd->AddWeapon()) {
      }
      const auto size = window->DrawableSize();
      // The touch is pressed and not released, so the finger stays down through the timed frames.
      // For a 540 by 960 drawable it lands at (270, 384).
      engine::input::Devices::Press(engine::input::PointerDevice::Touchscreen, {size.x * 0.5f, size.y * 0.4f});
      for (int i = 0; i < 30; ++i) driver.Frame(engine::WindowDriver::kFrameDelta);
      // Counted before the timed run, so the printed number is the crowd the measurement starts
      // with.
      const std::size_t swords = crowd->Weapons.size();
      engine::WindowRunOptions run;
      run.frames = frames;
      run.uncapped = true;
      if (screenshot) run.screenshotPath = screenshot;
      auto result = driver.Run(run);
      std::printf("a run with %zu swords, %lld frames at %dx%d in %.2f s: %.1f frames per second\n", swords,
                  result.frames, size.x, size.y, result.seconds, result.FramesPerSecond());
    }
    window->Close();
    // The installer set above is process-wide, so it is reset after the window is closed, on
    // failure as well as on success.
    engine::di::ProjectContext::Reset();
  }
  return code;
}
