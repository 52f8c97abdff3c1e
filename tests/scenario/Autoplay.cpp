/*
 * Plays the game through its screens with a seeded scripted finger, or repeatedly kills a process
 * that does so, and reports in JSON lines and an exit code. AutoplayMain reads the arguments and
 * picks ScriptedPlayer::Run or KillTest. A play goes through TablePhase and RunPhase for each run
 * and from time to time restarts the game on the same data directory. Touches go into WindowFeed
 * and Step then advances the frame, ends ads and watches the error log. KillTest starts this same
 * executable as its child and judges the records left behind with CheckRecords.
 */
#include "scenario/Autoplay.h"
#include "scenario/WindowFeed.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/Gates/DamageModifierGate.h"
#include "1CodeBase/GameLogic/Gates/ElementGate.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "1CodeBase/GameLogic/Gates/MovingMapElement.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MapElements/Obstacle.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/Devices.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/RectTransform.h"
#include "harness/GameHarness.h"
#include "harness/SceneQueries.h"
#include "publisher-sdk/Platform/AdMediation.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature. The feature
// test below is nested so that a compiler without __has_feature does not have to parse a use of
// it.
#define FORGERUN_AUTOPLAY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORGERUN_AUTOPLAY_ASAN 1
#endif
#endif
#ifdef FORGERUN_AUTOPLAY_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace forgerun::scenario {
namespace {

using engine::input::Devices;
using forgerun::testing::GameHarness;
using namespace _1CodeBase;
namespace MT = GameLogic::MergeTableLogic;

// The parsed command line. The growth limits are fractions, 0.1 meaning ten percent; off is a
// negative number because 0 is a valid limit that allows no growth. An empty dataDir asks for a
// temporary directory.
struct Options {
  int runs = 0;
  uint32_t seed = 1;
  std::filesystem::path dataDir;
  double maxRssGrowth = -1.0;   // off
  double maxHeapGrowth = -1.0;  // off
  bool reportSaves = false;
  std::string fault;  // full, readonly, vanish
  bool verbose = false;
  int sessionRuns = 0;  // runs per session; 0: a seeded 2-8
};

// Ends a play that cannot go on. It is thrown from deep inside the phases and caught in Run, which
// prints the text, closes the session and returns 1.
struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // rfind with position 0 is a prefix test. The number starts after the 6 characters of the label;
  // strtol skips the blanks and stops at the unit, so "VmRSS:  2048 kB" gives 2048. Without such a
  // line the result is 0, which Play takes as no base to compare with.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// What the program holds on the heap: what a leak grows. Under the address sanitizer resident
// memory also holds the freed blocks it quarantines, a pool that fills for hundreds of runs; its
// own count of live bytes leaves them out.
long HeapKilobytes() {
#ifdef FORGERUN_AUTOPLAY_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  // uordblks counts the blocks in use inside malloc's arenas, hblkhd the large ones mapped on
  // their own. Both are needed, or big buffers would be missing from the sum.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

// Takes the list by value because nth_element reorders it. An even count gives the upper of the
// two middle values: 1, 2, 3, 4 gives 3. The list must not be empty.
long Median(std::vector<long> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Fails (false) when `now` exceeds `base` by more than `limit`, a fraction; says so either way.
bool WithinGrowth(const std::string& what, long base, const std::string& baseWhen, long now, const std::string& nowWhen,
                  double limit) {
  // The base must not be 0, which callers check first. From 1000 kB to 1120 kB is a growth of 0.12
  // and fails a limit of 0.1; shrinking gives a negative number and passes.
  const double growth = static_cast<double>(now - base) / static_cast<double>(base);
  std::cerr << "autoplay: " << what << " " << base << " kB " << baseWhen << ", " << now << " kB " << nowWhen << " ("
            << growth * 100.0 << "%)\n";
  if (growth <= limit) return true;
  std::cerr << "autoplay: " << what << " grew beyond " << limit * 100.0 << "%\n";
  return false;
}

// A fingerprint for comparing file contents, not a lasting checksum. The kill test compares hashes
// made in the child with its own, which works because both processes run the same executable.
std::string Hash(std::string_view bytes) { return std::to_string(std::hash<std::string_view>{}(bytes)); }

// Every error line the engine log takes, the first kept.
class ErrorSink : public engine::LogSink {
 public:
  // Keeps the texts in the order logged. Outside a fault run Step stops the play at the first one;
  // in a fault run they pile up for CheckAfterFaults.
  void Write(const engine::LogLine& line) override {
    if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
  }
  std::vector<std::string> lines;
};

using forgerun::testing::WorldScreenPoint;

// The object itself counts as within, unlike a strict ancestor test, and a null object is within
// nothing.
bool IsWithin(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
  for (; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// What can help or harm the crowd on one level, gathered once when the run starts. It holds
// references, not positions, because things move, get destroyed or are switched off during the
// run; SteerTarget tests each reference before using it.
struct Track {
  struct Hazard {
    engine::Ref<engine::SceneObject> object;
    float halfWidth;
    bool obstacle;
  };
  struct Pair {
    engine::Ref<engine::SceneObject> pair, left, right;
  };
  std::vector<Hazard> hazards;
  std::vector<Pair> pairs;
  std::vector<engine::Ref<engine::SceneObject>> singles;  // element and damage gates alone
  std::vector<engine::Ref<engine::SceneObject>> pickups;
};

// Half the collider's width in world units. The scale is taken without its sign, as a mirrored
// object would otherwise get a negative width: size 2 at scale -1.5 gives 1.5. Without a box
// collider the caller's fallback is used.
float HalfWidth(engine::SceneObject& o, float fallback) {
  if (auto* box = o.GetComponent<engine::BoxCollider>())
    return 0.5f * box->Size().x * std::abs(o.GetTransform().LossyScale().x);
  return fallback;
}

// The scripted player and the checks around it. Choices are drawn from one seeded generator, so
// adding, removing or reordering a draw changes everything that is drawn after it for the same
// seed.
class ScriptedPlayer {
 public:
  // The generator is seeded from _o and not from the parameter, which has been moved from by then.
  // This relies on _o being declared before _rng.
  explicit ScriptedPlayer(Options options) : _o(std::move(options)), _rng(_o.seed) {}

  int Run() {
    if (_o.dataDir.empty()) {
      // The temporary directory is a member, so it stays in place across the restarts of the game
      // within this play.
      _temporary = std::make_unique<engine::TemporaryDataDirectory>("forgerun-autoplay");
      _o.dataDir = _temporary->Path();
    }
    _sink = std::make_shared<ErrorSink>();
    engine::Log::AddSink(_sink);
    // Saves are watched in fault runs even when they are not reported, because CheckAfterFaults
    // needs the hash of each record's last successful save.
    if (_o.reportSaves || !_o.fault.empty()) WatchSaves();
    int status = 0;
    try {
      status = Play();
    } catch (const Stop& e) {
      std::cerr << "autoplay: " << e.what() << "\n";
      status = 1;
    } catch (const engine::DataDirectoryInUse& e) {
      std::cerr << "autoplay: " << e.what() << "\n";
      status = 1;
    }
    // The session is closed before the hooks go, so saves made while quitting are still observed.
    // After a fault check the session is closed already and this does nothing.
    EndSession();
    engine::SetWriteFaultForTesting({});
    engine::SetWriteObserverForTesting({});
    engine::Log::RemoveSink(_sink);
    return status;
  }

 private:
  // ---------------------------------------------------------------- sessions
  int Play() {
    long rssBase = 0;
    std::vector<long> heaps;
    // The run whose resident memory becomes the base: a tenth of the way in, between run 1 and run
    // 20. 5 runs give run 1, 100 runs give run 10, 1000 runs give run 20.
    const int baseRun = std::max(1, std::min(20, _o.runs / 10));
    int sessionRuns = 0, sessionLength = 0;
    StartSession();
    for (int run = 1; run <= _o.runs; ++run) {
      // Both numbers start at 0, so run 1 enters here to draw the first session's length, but does
      // not restart the session that was started just above.
      if (sessionRuns >= sessionLength) {
        if (run > 1) Restart();
        sessionRuns = 0;
        sessionLength = _o.sessionRuns > 0 ? _o.sessionRuns : Pick(2, 8);
      }
      // Comes after a possible restart and before the run, so a fault set or cleared for a run
      // covers the whole of that run.
      if (!_o.fault.empty()) InjectFault(run);
      nlohmann::ordered_json line = PlayRun(run);
      ++sessionRuns;
      const long rss = ResidentKilobytes();
      line["rss"] = rss;
      heaps.push_back(HeapKilobytes());
      if (_o.verbose || _o.maxHeapGrowth >= 0.0) line["heap"] = heaps.back();
      // endl flushes after each run, so a reader of the output sees a finished run at once even if
      // a later one stops the play.
      std::cout << line.dump() << std::endl;
      if (run == baseRun) rssBase = rss;
    }
    // A fault run is judged by its records and errors alone; the growth limits are not applied to
    // it.
    if (!_o.fault.empty()) return CheckAfterFaults();
    bool within = true;
    if (_o.maxRssGrowth >= 0.0 && rssBase > 0)
      within &= WithinGrowth("resident memory", rssBase, "after run " + std::to_string(baseRun), ResidentKilobytes(),
                             "after run " + std::to_string(_o.runs), _o.maxRssGrowth);
    if (_o.maxHeapGrowth >= 0.0) {
      // The heap in use swings by a few percent with what each run builds: the median of a tenth of
      // the runs from run 20 on against that of the last tenth, so that only a trend counts.
      const auto window = static_cast<std::ptrdiff_t>(std::max(3, _o.runs / 10));
      const auto from = static_cast<std::ptrdiff_t>(baseRun - 1);
      // With 300 runs the base is run 20 and the window 30: runs 20-49 are compared with runs
      // 271-300. With fewer than 3 runs the window does not fit and the heap check is left out.
      if (from + window <= static_cast<std::ptrdiff_t>(heaps.size())) {
        const long base = Median({heaps.begin() + from, heaps.begin() + from + window});
        const long last = Median({heaps.end() - window, heaps.end()});
        const auto runs = [](std::ptrdiff_t first, std::ptrdiff_t count) {
          return "over runs " + std::to_string(first) + "-" + std::to_string(first + count - 1);
        };
        if (base > 0)
          within &= WithinGrowth("heap in use (median)", base, runs(from + 1, window), last,
                                 runs(static_cast<std::ptrdiff_t>(heaps.size()) - window + 1, window),
                                 _o.maxHeapGrowth);
      }
    }
    return within ? 0 : 1;
  }

  // Starts the game on the shared data directory and steps it until it can be played. The first
  // call begins at the harness's default time, later ones at the time the previous session ended
  // plus whatever Restart added.
  void StartSession() {
    GameHarness::Options options;
    // Gives each session its own seed, repeatable from the command line's: seed 1 yields 7919,
    // then 7920. The arithmetic is unsigned, so a large seed wraps round in a defined way.
    options.seed = _o.seed * 7919u + static_cast<uint32_t>(_sessions);
    options.dataDir = _o.dataDir;
    if (_clock) options.clockStart = *_clock;
    ++_sessions;
    // Input state is reached through static calls and is not part of the harness, so a touch left
    // from the last session has to be cleared before the new game starts.
    Devices::Reset();
    engine::ui::PointerInput::Clear();
    _game = std::make_unique<GameHarness>(options);
    _game->Boot();
    _window = std::make_unique<WindowFeed>();
    _pressed = false;
    // Either state will do, since TablePhase knows the way from the menu to the table. The wait is
    // bounded at 1200 frames, 20 seconds at the default frame step.
    if (!StepUntil([&] { return StateName() == "MergeTableState" || StateName() == "MenuState"; }, 1200))
      throw Stop("the game did not reach the merge table after its boot (state " + StateName() + ")");
    if (_o.reportSaves) {
      // The balance the start read from the saves (the game may pay some at once: an empty table
      // and an empty wallet get a gift).
      auto& saves = engine::di::ProjectContext::Get().Resolve<Services::SaveLoad::ISaveLoadService>();
      std::cout << nlohmann::json{{"boot", _sessions}, {"coins", saves.WalletData().CoinsAmount}}.dump() << std::endl;
    }
  }

  // Closes the game the way a player leaves it: focus lost first, then quit. It may be called when
  // no session is open.
  void EndSession() {
    if (!_game) return;
    _game->Engine().SetFocus(false);
    _game->Engine().Quit();
    // The time must be copied out before the reset, because the clock belongs to the harness that
    // is about to be destroyed.
    _clock = _game->Clock().UtcNow();
    _game.reset();
  }

  // Closed as the window's close does, away for a while, started again on the same saves.
  void Restart() {
    EndSession();
    *_clock += std::chrono::seconds(Pick(60, 30 * 3600));
    // The gap drawn above is between one minute and 30 hours, so a restart can fall on the same
    // day or on a later one.
    StartSession();
  }

  // ---------------------------------------------------------------- frames
  void Step(int frames = 1) {
    // The one place where the play advances the game. Taps, drags and waits all come through here,
    // so frames are counted, ads ended and errors noticed wherever the script happens to be.
    for (int i = 0; i < frames; ++i) {
      _game->Step();
      ++_frames;
      EndAdIfShown();
      // In a fault run errors are expected, so they are left in the sink and judged at the end.
      if (_o.fault.empty() && !_sink->lines.empty()) throw Stop("error in the engine log: " + _sink->lines.front());
    }
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    // Asks before each step and once more after the last, so a condition met by the final frame
    // still counts. maxFrames bounds the steps made here; a condition that taps steps further
    // frames of its own.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Ads that reach the screen are watched to the end; a rewarded one is sometimes closed early.
  void EndAdIfShown() {
    auto& mediation = *_game->Sdk().mediation;
    if (!mediation.onScreen) return;
    const bool rewarded = *mediation.onScreen == Stellkit::AdKind::Rewarded;
    // A rewarded ad pays out about nine times in ten and is closed without its reward otherwise.
    // The draw is made only for rewarded ads, so an interstitial does not shift the random
    // sequence.
    mediation.EndAdOnScreen(rewarded && Chance(0.9) ? Stellkit::AdEnding::Reward : Stellkit::AdEnding::Close);
  }

  // Both ends are included: Pick(2, 8) can give 2 as well as 8.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(_rng) < p; }

  // ---------------------------------------------------------------- the game's objects
  Infrastructure::Factories::IGameFactory* Factory() {
    if (!engine::di::ProjectContext::Exists()) return nullptr;
    return &engine::di::ProjectContext::Get().Resolve<Infrastructure::Factories::IGameFactory>();
  }
  static std::string StateName() { return forgerun::testing::CurrentStateName(); }
  int64_t Coins() {
    // Without a container or a wallet the balance reads 0, so the function can be asked before the
    // game is fully set up.
    auto* wallet = Factory() ? Factory()->Wallet() : nullptr;
    return wallet ? wallet->CoinsAmount() : 0;
  }

  // Screen buttons a finger can reach now: active, interactable, and topmost under their centre.
  // The hit test is the dear part, so it is made only for the names asked about.
  class Buttons {
   public:
    // One candidate button. The object pointer is raw and holds only until the next frame, so a
    // list is built, used for a single tap and thrown away.
    struct Entry {
      std::string name;
      engine::SceneObject* object;
      glm::vec2 at;
      int reachable = -1;  // not tested yet
    };
    explicit Buttons(engine::Engine& engine) {
      engine.ForEachActiveObject([&](engine::SceneObject& o) {
        auto* button = o.GetComponent<engine::ui::Button>();
        // Cheap tests only; whether something covers the button is found out later, by Reachable,
        // for the names that are asked about.
        if (!button || !button->Enabled() || !button->IsInteractable()) return;
        auto* rect = engine::ui::RectTransform::Of(o);
        auto* canvas = o.GetComponentInParent<engine::ui::Canvas>();
        if (!rect || !canvas || !canvas->IsScreenSpace()) return;
        _entries.push_back({o.Name(), &o, rect->ScreenRect().Center()});
      });
    }
    // Returns the first reachable button of that name, passing over a covered one of the same
    // name. The pointer leads into this list and dies with it.
    const Entry* Find(const std::string& name) {
      for (auto& e : _entries)
        if (e.name == name && Reachable(e)) return &e;
      return nullptr;
    }
    bool Has(const std::string& name) { return Find(name) != nullptr; }
    const Entry* FindContaining(const std::string& part) {
      for (auto& e : _entries)
        if (e.name.find(part) != std::string::npos && Reachable(e)) return &e;
      return nullptr;
    }
    std::vector<std::string> Names() {
      std::vector<std::string> out;
      for (auto& e : _entries)
        if (Reachable(e)) out.push_back(e.name);
      return out;
    }

   private:
    bool Reachable(Entry& e) {
      // The answer is kept as 0 or 1 so the ray cast is made once for each entry, however often
      // its name is asked about.
      if (e.reachable < 0) {
        auto* events = engine::ui::EventSystem::Current();
        const auto hits = events ? events->RaycastAll(e.at) : std::vector<engine::ui::RaycastResult>{};
        // The topmost hit may be a child of the button, such as its caption, so being within the
        // button is enough. With no event system the list of hits is empty and the button counts
        // as out of reach.
        e.reachable = !hits.empty() && IsWithin(hits.front().object, *e.object);
      }
      return e.reachable == 1;
    }
    std::vector<Entry> _entries;
  };

  // Each half of a touch gets a frame of its own, so the game sees the press in one frame and the
  // release in a later one.
  void Press(glm::vec2 at) {
    _window->TouchDown(at);
    Step();
  }
  void Release(glm::vec2 at) {
    _window->TouchUp(at);
    Step();
  }
  void Tap(glm::vec2 at) {
    Press(at);
    Release(at);
  }
  // Taps the first reachable button of one of these names; false when none is there.
  bool TapButton(std::initializer_list<const char*> names) {
    Buttons buttons(_game->Engine());
    return TapButton(buttons, names);
  }
  bool TapButton(Buttons& buttons, std::initializer_list<const char*> names) {
    // The order of the names is their priority, not the order of the buttons on screen.
    for (const char* name : names)
      if (const auto* b = buttons.Find(name)) {
        if (_o.verbose) std::cerr << "  tap " << name << " (" << StateName() << ")\n";
        // The point is copied before the tap, as the frames stepped by the tap may destroy the
        // button.
        const glm::vec2 at = b->at;
        Tap(at);
        return true;
      }
    return false;
  }
  // Presses at the start, moves in equal parts with one frame for each, and lets go at the end.
  // From 0 to 60 in 6 frames visits 10, 20 and so on up to 60, so the finger is already at the
  // target on release. frames must be at least 1.
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from);
    for (int i = 1; i <= frames; ++i) {
      _window->TouchMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      Step();
    }
    Release(to);
  }

  // ---------------------------------------------------------------- popups and offers
  // Acts on whatever popup is open: a seeded choice between its offer and its decline. True when
  // it tapped something.
  bool HandlePopups() {
    // One snapshot serves the whole decision. That is sound because a tap that found its button
    // leaves the function at once, and one that found none has stepped no frame.
    Buttons buttons(_game->Engine());
    auto has = [&](const char* name) { return buttons.Has(name); };
    auto tap = [&](std::initializer_list<const char*> names) { return TapButton(buttons, names); };
    if (_o.verbose) {
      // Testing every button is costly, so it is done only for the verbose trace, which prints the
      // list when it differs from the last one.
      const auto names = buttons.Names();
      if (names != _lastButtons) {
        std::cerr << "  [" << StateName() << "]";
        for (const auto& n : names) std::cerr << " " << n;
        std::cerr << "\n";
      }
      _lastButtons = names;
    }
    // The end of a run: the multiplied reward for an ad, the free claim, or the base reward.
    const bool run = StateName() == "LevelState";
    // AdButton exists at the table too, so the state decides which offer it is: here the
    // multiplied reward, further down the coins for an ad.
    if (run && (has("AdButton") || has("FreeClaimButton"))) {
      if (Chance(0.5) && tap({"AdButton"})) return true;
      if (tap({"FreeClaimButton"})) return true;
      if (has("NoThanksButton")) return tap({"NoThanksButton"});
      // Reached when the draw went against the ad and no other choice is up yet. The caller steps
      // on and asks again, with a new draw.
      return false;
    }
    if (has("WatchAdButton") && has("NoThanksButton"))
      return tap({Chance(0.5) ? "WatchAdButton" : "NoThanksButton"});
    // Without a decline button beside it the offer may stay up, so it is taken on about one look
    // in twenty and the checks below go on otherwise.
    if (has("WatchAdButton") && Chance(0.05)) return tap({"WatchAdButton"});
    // Coins for an ad at the table, once in a while when they run short.
    if (!run && has("AdButton") && !_coinsAdTaken) {
      // Set before the draw, so the offer is considered once in each table phase, whether it is
      // taken or not.
      _coinsAdTaken = true;
      if (Chance(0.3)) return tap({"AdButton"});
    }
    // The rate prompt: a seeded number of stars, or closed unrated; its follow-up is sent.
    if (has("BImprovementSubmit")) return tap({"BImprovementSubmit"});
    if (has("Star5")) {
      // _rated remembers that a star was tapped while the prompt is up. If the stars are still
      // there on the next look, the prompt is closed rather than rated again. It is cleared as
      // soon as no star is in reach.
      if (!_rated && Chance(0.6)) {
        _rated = true;
        const std::string star = "Star" + std::to_string(Pick(1, 5));
        return tap({star.c_str()});
      }
      if (has("BStarClose")) return tap({"BStarClose"});
    } else {
      _rated = false;
    }
    // A panel that was claimed shows its close button.
    if (has("CloseButton")) return tap({"CloseButton"});
    if (has("ClaimButton") || has("CollectButton")) return tap({"ClaimButton", "CollectButton"});
    if (has("Close")) return tap({"Close"});
    // The loose match comes last, as it would also catch CloseButton and BStarClose, which have
    // their own rules above.
    if (const auto* close = buttons.FindContaining("Close")) {
      const std::string name = close->name;
      return tap({name.c_str()});
    }
    return false;
  }

  // ---------------------------------------------------------------- the merge table
  struct Place {
    MT::MaterialSlot* slot;
    MT::TableMaterial* material;  // null when empty or holding a box
    bool box;
  };

  // A snapshot of the slots for a single turn. Slots whose reference has gone are left out, so an
  // index here need not be the index in the table's own list.
  std::vector<Place> Places(std::vector<engine::Ref<MT::MaterialSlot>>& slots) {
    std::vector<Place> out;
    for (auto& s : slots) {
      if (!s) continue;
      auto* item = s->SlotItem();
      // An item that is not a TableMaterial is treated as a gift box, so a slot is free only if it
      // has neither a material nor a box.
      out.push_back({s.Get(), dynamic_cast<MT::TableMaterial*>(item), item && !dynamic_cast<MT::TableMaterial*>(item)});
    }
    return out;
  }

  static bool AtRest(const MT::TableMaterial* m) {
    return m && (m->State() == MT::SlotItemState::InMaterialSlot || m->State() == MT::SlotItemState::InSwordSlot);
  }

  // True means the drag was made, not that the game accepted it; the next turn reads the slots
  // afresh. A press, 6 moves, a release and 3 more frames make 11 frames. False, with no frame
  // stepped, when either end has no place on screen.
  bool DragObject(engine::SceneObject& from, engine::SceneObject& to) {
    auto a = WorldScreenPoint(from);
    auto b = WorldScreenPoint(to);
    if (!a || !b) return false;
    Drag(*a, *b, 6);
    Step(3);
    return true;
  }

  // One thing a player would do next at the table; false when there is nothing left but to start.
  bool TableTurn(int& buys) {
    auto* table = Factory() ? Factory()->MergeTable() : nullptr;
    if (!table) return false;
    // Everything below works on this snapshot, so each action returns at once and the next turn
    // takes a new one. The order of the checks is the player's order of priorities.
    auto places = Places(table->_materialSlots);
    auto swords = Places(table->SwordSlots);
    // Returns true so that waiting counts as a turn. Nothing is dragged while a material is on the
    // move, since its slot and its place on screen are not settled.
    auto wait = [&](const char* why) {
      if (_o.verbose && ++_waits % 100 == 0) std::cerr << "  waiting: " << why << "\n";
      Step(2);
      return true;
    };
    for (auto& p : places)
      if (p.material && !AtRest(p.material)) return wait("a material on the table moves");
    for (auto& p : swords)
      if (p.material && !AtRest(p.material)) return wait("a material in a sword slot moves");
    // What waits in the stack comes onto the table with a touch of its button.
    if (!table->SlotItemsStack.empty() && !table->IsTableFull()) {
      if (TapButton({"StackButton"})) return Step(3), true;
    }

    // A gift box on the table opens with a touch.
    for (auto& p : places)
      if (p.box)
        if (auto at = WorldScreenPoint(p.slot->Object())) {
          Tap(*at);
          Step(4);
          return true;
        }
    // The sword slots: an empty one takes the best material, a filled one a material of its level
    // (they merge in the slot), and a better material swaps with a weaker one.
    MT::TableMaterial* best = nullptr;
    for (auto& p : places)
      if (p.material && (!best || p.material->Level > best->Level)) best = p.material;
    const bool freePlace = std::any_of(places.begin(), places.end(), [](const Place& p) { return !p.material && !p.box; });
    for (auto& s : swords) {
      // An empty sword slot takes the best material whatever its level; equal levels and
      // replacements are handled only for slots that are filled.
      if (!s.material && best) return DragObject(best->Object(), s.slot->Object());
      if (!s.material) continue;
      for (auto& p : places)
        if (p.material && p.material->Level == s.material->Level)
          return DragObject(p.material->Object(), s.material->Object());
    }
    // The swap takes two turns. With level 5 on the table and level 3 in the slot, this turn moves
    // the 3 to a free place and the next finds the slot empty and brings the 5. The level must be
    // strictly higher, or two equal ones would change places without end.
    for (auto& s : swords)
      if (s.material && best && best->Level > s.material->Level && freePlace)
        for (auto& p : places)
          if (!p.material && !p.box) return DragObject(s.material->Object(), p.slot->Object());
    // Two materials of one level merge.
    for (std::size_t i = 0; i < places.size(); ++i)
      for (std::size_t j = i + 1; j < places.size(); ++j)
        if (places[i].material && places[j].material && places[i].material->Level == places[j].material->Level)
          return DragObject(places[i].material->Object(), places[j].material->Object());
    // Buy while the coins last (and sometimes keep some back).
    if (buys < 14 && freePlace && Coins() >= table->MaterialPrice() && !Chance(0.05)) {
      // Counted before the tap, so a buy button that is out of reach also uses up one of the 14
      // tries and the table phase cannot hang on it.
      ++buys;
      if (TapButton({"BuyMaterialButton"})) {
        Step(2);
        return true;
      }
    }
    // A full table that merges no more sells its weakest material now and then.
    if (!freePlace && table->_sellButton && Chance(0.3)) {
      MT::TableMaterial* weakest = nullptr;
      for (auto& p : places)
        if (p.material && (!weakest || p.material->Level < weakest->Level)) weakest = p.material;
      // Sold only if something better is on the table, so the best material is not given away.
      if (weakest && weakest->Level < (best ? best->Level : 0)) return DragObject(weakest->Object(), *table->_sellButton);
    }
    return false;
  }

  // The merge table until the start button is pressed.
  void TablePhase() {
    // The number of buys and the flags start anew for each visit, so each offer or detour can come
    // up again before every run.
    int buys = 0;
    _coinsAdTaken = false;
    _visitedCages = false;
    bool autoMergeTried = false;
    // The limit counts turns, not frames, as one turn may step anything from a couple of frames to
    // several dozen. Each pass reads the state again because any tap may have changed the screen.
    for (int turn = 0; turn < 600; ++turn) {
      const std::string state = StateName();
      if (state == "LevelState") return;
      if (state == "MenuState") {
        if (!TapButton({"PlayButton", "Button"})) Step(5);
        continue;
      }
      if (state == "MetaLayerState") {
        // The cages: their income collected, a look at the next one now and then, then home.
        if (HandlePopups()) continue;
        if (Chance(0.3) && TapButton({"NextCageButton"})) {
          Step(10);
          continue;
        }
        if (!TapButton({"HomeButton"})) Step(5);
        continue;
      }
      if (state != "MergeTableState") {
        Step(5);
        continue;
      }
      if (HandlePopups()) {
        Step(3);
        continue;
      }
      // The flag is set whether or not the button can be tapped, so this is tried once at most
      // before a run.
      if (!autoMergeTried && Chance(0.15)) {
        autoMergeTried = true;
        if (TapButton({"AutoMergeButton"})) {
          Step(30);
          continue;
        }
      }
      if (TableTurn(buys)) continue;
      // Now and then a visit to the cages before the run.
      if (!_visitedCages && Chance(0.15)) {
        _visitedCages = true;
        if (TapButton({"MetaLayerButton"})) {
          Step(20);
          continue;
        }
      }
      if (TapButton({"StartButton"})) {
        // The change of state takes some frames. If it has not come after 30, the loop goes on and
        // looks for whatever got in the way, such as a popup.
        if (StepUntil([&] { return StateName() == "LevelState"; }, 30)) return;
        continue;
      }
      Step(5);
    }
    throw Stop("the merge table never let the run start (state " + StateName() + ")");
  }

  // ---------------------------------------------------------------- the run
  Track ReadTrack(GameLogic::LevelLogic::Level& level) {
    // Lists the level's parts once. Things that appear later in the run are not known to the
    // steering, while movement is, because positions are read at the time of use.
    Track t;
    engine::SceneObject& root = level.Object();
    for (auto* o : root.FindComponentsInChildren<GameLogic::MapElements::Obstacle>(true))
      t.hazards.push_back({&o->Object(), HalfWidth(o->Object(), 1.5f), true});
    for (auto* e : root.FindComponentsInChildren<GameLogic::Enemies::Enemy>(true))
      t.hazards.push_back({&e->Object(), HalfWidth(e->Object(), 0.6f), false});
    for (auto* p : root.FindComponentsInChildren<GameLogic::Gates::GatePair>(true))
      t.pairs.push_back({&p->Object(), p->LeftGate, p->RightGate});
    for (auto* g : root.FindComponentsInChildren<GameLogic::Gates::IGate>(true)) {
      auto* c = dynamic_cast<engine::Component*>(g);
      // Gates that hang under a pair are already listed with it. Listing them here too would score
      // them twice. IGate is an interface, so the cast to Component is what leads to the scene
      // object.
      if (!c || c->Object().Parent()->GetComponent<GameLogic::Gates::GatePair>()) continue;
      t.singles.push_back(&c->Object());
    }
    for (auto* p : root.FindComponentsInChildren<GameLogic::Collectables::Pickup>(true))
      t.pickups.push_back(&p->Object());
    return t;
  }

  // How many swords a gate leaves of `count`; element and damage gates count as a small gain.
  static double GateValue(engine::SceneObject* gate, double count) {
    // For a crowd of 10, adding 5 gives 15, subtracting 3 gives 7, multiplying by 2 gives 20 and
    // dividing by 4 gives 2.5. The result is an estimate for comparing gates, so it is neither
    // rounded nor kept above 0.
    if (!gate) return count;
    if (auto* op = gate->GetComponent<GameLogic::Gates::IOperationGate>()) {
      const double m = op->Modifier();
      switch (op->OperationType()) {
        case GameLogic::Gates::OperationTypes::Add: return count + m;
        case GameLogic::Gates::OperationTypes::Subtract: return count - m;
        case GameLogic::Gates::OperationTypes::Multiply: return count * m;
        case GameLogic::Gates::OperationTypes::Divide: return m != 0 ? count / m : count;
      }
    }
    if (auto* damage = gate->GetComponent<GameLogic::Gates::DamageModifierGate>()) {
      // Damage gates do not change the number of swords. Half a sword up or down lets them decide
      // between otherwise equal choices without outweighing a real gain in swords.
      const bool good = damage->OperationType == GameLogic::Gates::OperationTypes::Add ||
                        damage->OperationType == GameLogic::Gates::OperationTypes::Multiply;
      return count + (good ? 0.5 : -0.5);
    }
    return count + 0.25;
  }

  // The holder position that keeps the crowd off obstacles and enemies close ahead and through the
  // better gate of the next pair.
  float SteerTarget(const Track& track, GameLogic::PlayerLogic::Player& player, float current, float limit) {
    // Scores every position of the holder across the track, in steps of 0.25, and returns the
    // best. Each hazard, gate and pickup close ahead adds its weight for the swords that would
    // touch it. Without a crowd or a holder the current target is returned unchanged.
    auto* crowd = player.PlayerWeapons.Get();
    auto* holder = player.PlayerMovement ? player.PlayerMovement->SwordsHolder() : nullptr;
    if (!crowd || !holder || crowd->Weapons.empty()) return current;
    const float holderX = holder->Position().x;
    std::vector<float> offsets;
    float front = -1e9f, back = 1e9f;
    for (auto& w : crowd->Weapons) {
      if (!w) continue;
      const glm::vec3 p = w->GetTransform().Position();
      offsets.push_back(p.x - holderX);
      front = std::max(front, p.z);
      back = std::min(back, p.z);
    }
    if (offsets.empty()) return current;
    // The holder moves relative to the player, so taking away its local x gives the player's own
    // x. The candidates below are local positions, while hazards and gates are in world
    // coordinates.
    const float playerX = holderX - holder->LocalPosition().x;
    const double count = static_cast<double>(offsets.size());
    constexpr float kSword = 0.45f;
    constexpr float kAhead = 9.0f;

    // The nearest untouched pair ahead, and its better side.
    const Track::Pair* next = nullptr;
    float nextZ = 1e9f;
    for (const auto& pair : track.pairs) {
      if (!pair.pair || !pair.left || !pair.right) continue;
      const float z = pair.pair->GetTransform().Position().z;
      // A pair counts until it lies half a unit behind the rearmost sword, so the crowd is not
      // steered away while its tail is still passing through.
      if (z > back - 0.5f && z < nextZ && z < front + 30.0f) {
        nextZ = z;
        next = &pair;
      }
    }
    engine::SceneObject* good = nullptr;
    engine::SceneObject* bad = nullptr;
    if (next) {
      // A tie goes to the left gate. badHurts then stays false, so the right one is not punished
      // when it is just as good.
      const bool leftBetter = GateValue(next->left.Get(), count) >= GateValue(next->right.Get(), count);
      good = leftBetter ? next->left.Get() : next->right.Get();
      bad = leftBetter ? next->right.Get() : next->left.Get();
    }
    const bool badHurts = bad && good && GateValue(bad, count) < GateValue(good, count);

    // What lies close ahead, gathered once for every candidate place.
    struct Near {
      float x, half;
      double weight;
      bool any;  // counts once when any sword touches it, else per sword
    };
    std::vector<Near> near;
    for (const auto& h : track.hazards) {
      auto* o = h.object.Get();
      if (!o || !o->ActiveInHierarchy()) continue;
      const glm::vec3 p = o->GetTransform().Position();
      // Reaches from 1.5 units behind the last sword to 9 ahead of the first. What is behind stays
      // in for a while, so the crowd does not swing back into something it is still passing.
      if (p.z < back - 1.5f || p.z > front + kAhead) continue;
      if (!h.obstacle) {
        auto* enemy = o->GetComponent<GameLogic::Enemies::Enemy>();
        if (!enemy || enemy->Health() <= 0) continue;
      }
      // A moving hazard is given room on both sides.
      const float half = h.halfWidth + (o->GetComponent<GameLogic::Gates::MovingMapElement>() ? 1.5f : 0.2f);
      near.push_back({p.x, half, h.obstacle ? -50.0 : -20.0, false});
    }
    if (good && nextZ < front + 14.0f) {
      // The good gate is made 0.3 narrower on each side, which draws the swords well inside it
      // rather than to its edge. Its 10 for each sword is far less than the 50 lost for each one
      // on an obstacle.
      near.push_back({good->GetTransform().Position().x, HalfWidth(*good, 2.3f) - 0.3f, 10.0, false});
      if (badHurts) near.push_back({bad->GetTransform().Position().x, HalfWidth(*bad, 2.3f), -40.0, false});
    }
    for (const auto& g : track.singles) {
      auto* o = g.Get();
      if (!o || !o->ActiveInHierarchy()) continue;
      const glm::vec3 p = o->GetTransform().Position();
      if (p.z < back || p.z > front + kAhead) continue;
      // The gain is worth 4 for each sword and is counted once, however many swords touch the
      // gate: an add of 3 scores 12, a subtract of 3 scores -12, and an element gate scores 1.
      near.push_back({p.x, HalfWidth(*o, 2.3f), (GateValue(o, count) - count) * 4.0, true});
    }
    for (const auto& pk : track.pickups) {
      auto* o = pk.Get();
      if (!o || !o->ActiveInHierarchy()) continue;
      const glm::vec3 p = o->GetTransform().Position();
      if (p.z < back || p.z > front + kAhead) continue;
      near.push_back({p.x, 0.6f, 2.0, true});
    }
    // A good gate further off than 14 units is not scored by touch yet; it only pulls the crowd
    // gently towards its side.
    const bool farGood = good && !(nextZ < front + 14.0f);
    const float farGoodX = farGood ? good->GetTransform().Position().x - playerX : 0.0f;

    float bestX = current;
    double bestScore = -1e18;
    // The small allowance keeps the last candidate at the limit when the repeated sums are rounded
    // slightly above it.
    for (float x = -limit; x <= limit + 1e-3f; x += 0.25f) {
      // Each unit of travel costs a little, so among equal positions the one nearest the current
      // target wins and the crowd does not wander on an empty track.
      double score = -0.02 * std::abs(x - current);
      // How far the holder would travel to reach x. With the player at 1, the holder at 1.5 and x
      // at 2 the shift is 1.5, so a sword 0.3 left of the holder would end at 2.7.
      const float shift = x - (holderX - playerX);
      auto inside = [&](float centre, float half) {
        int n = 0;
        for (float o : offsets)
          if (std::abs(holderX + shift + o - centre) < half + kSword) ++n;
        return n;
      };
      for (const auto& n : near) {
        const int touching = inside(n.x, n.half);
        // Three swords on an obstacle cost 150, one costs 50, so a wide crowd that cannot avoid it
        // gives up as few swords as possible.
        score += n.weight * (n.any ? (touching > 0 ? 1 : 0) : touching);
      }
      if (farGood) score -= 0.05 * std::abs(x - farGoodX);
      if (score > bestScore) {
        bestScore = score;
        bestX = x;
      }
    }
    return bestX;
  }

  // The screen point whose crosshair lies on the camera's line to `target`.
  std::optional<glm::vec2> AimAt(GameLogic::PlayerLogic::Player& player, glm::vec3 target) {
    auto* camera = engine::Camera::Main();
    auto* crosshair = player.FinishCrosshair.Get();
    if (!camera || !crosshair) return std::nullopt;
    const float depth = crosshair->_fixedDistanceFromCamera;
    const glm::vec3 o = camera->GetTransform().Position();
    const glm::vec3 p = player.GetTransform().Position();
    if (std::abs(target.z - o.z) < 1e-3f) return std::nullopt;
    // Follows the line from the camera to the target up to the plane 20 units beyond the player in
    // z. With the camera at z -10, the player at 0 and the target at 50 the factor is 30/60, the
    // middle of the line. The test above keeps the divisor away from 0.
    const glm::vec3 onLine = o + (target - o) * ((p.z + 20.0f - o.z) / (target.z - o.z));
    const glm::vec2 want{onLine.x - p.x, onLine.y - p.y - 7.0f};
    // The crosshair's place is affine in the screen point: two probes give its map.
    auto at = [&](glm::vec2 s) {
      const glm::vec3 w = camera->ScreenToWorld({s.x, s.y, depth});
      return glm::vec2(w.x, w.y);
    };
    const glm::vec2 c{540.0f, 960.0f};
    // wx and wy tell how the world point moves for 100 pixels to the right and 100 up. If they are
    // parallel, no screen point can be solved for and the aim is given up.
    const glm::vec2 w0 = at(c), wx = at(c + glm::vec2(100.0f, 0.0f)) - w0, wy = at(c + glm::vec2(0.0f, 100.0f)) - w0;
    const float det = wx.x * wy.y - wx.y * wy.x;
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const glm::vec2 d = want - w0;
    // Cramer's rule for d = a * wx + b * wy. With wx (2, 0), wy (0, 2) and d (3, -1) the
    // determinant is 4, a is 1.5 and b is -0.5, which gives the point (690, 910).
    const float a = (d.x * wy.y - d.y * wy.x) / det, b = (wx.x * d.y - wx.y * d.x) / det;
    return c + glm::vec2(a * 100.0f, b * 100.0f);
  }

  // Picks a part that is still standing rather than the middle itself, which may be a gap once
  // parts have fallen. Parts at x 0, 1 and 8 have their middle at 3, so the one at 1 is chosen.
  // Nothing when none stands.
  static std::optional<glm::vec3> BossTarget(GameLogic::FinishLogic::Boss& boss) {
    std::vector<glm::vec3> standing;
    for (auto& part : boss._destructibleParts)
      if (part && !part->IsDestroyed) standing.push_back(part->GetTransform().Position());
    if (standing.empty()) return std::nullopt;
    glm::vec3 middle(0.0f);
    for (const auto& p : standing) middle += p;
    middle /= static_cast<float>(standing.size());
    return *std::min_element(standing.begin(), standing.end(), [&](const glm::vec3& a, const glm::vec3& b) {
      return glm::distance(a, middle) < glm::distance(b, middle);
    });
  }

  // What one run came to. finished means that the level reported its end, not merely that the game
  // left the level. The two frame fields hold pass numbers of RunPhase's loop, 0 until reached.
  struct RunOutcome {
    bool finished = false, won = false;
    int swordsAtFinish = 0;
    int finishFrame = 0, endFrame = 0;
  };

  RunOutcome RunPhase() {
    RunOutcome out;
    auto* levels = Factory()->LevelManager();
    auto* level = levels ? levels->CurrentLevel() : nullptr;
    auto* player = Factory()->Player();
    if (!level || !player || !player->PlayerMovement) throw Stop("a run without a level or a player");
    const Track track = ReadTrack(*level);
    if (_o.verbose) {
      for (const auto& h : track.hazards)
        if (auto* o = h.object.Get())
          std::cerr << "    " << (h.obstacle ? "obstacle" : "enemy") << " x " << o->GetTransform().Position().x << " z "
                    << o->GetTransform().Position().z << " half " << h.halfWidth << "\n";
      for (const auto& p : track.pairs)
        if (p.pair && p.left && p.right)
          std::cerr << "    pair z " << p.pair->GetTransform().Position().z << " left x " << p.left->GetTransform().Position().x
                    << " " << GateValue(p.left.Get(), 10) << " right x " << p.right->GetTransform().Position().x << " "
                    << GateValue(p.right.Get(), 10) << "\n";
      for (const auto& g : track.singles)
        if (auto* o = g.Get())
          std::cerr << "    gate " << o->Name() << " x " << o->GetTransform().Position().x << " z " << o->GetTransform().Position().z << "\n";
    }
    // The handlers capture locals of this function by reference, so the subscriptions must not
    // outlive it and are kept in a local list.
    std::vector<engine::Subscription> subs;
    bool finishEntered = false, ended = false;
    subs.push_back(GameLogic::FinishLogic::Finish::OnFinishEntered.Subscribe([&](GameLogic::FinishLogic::Finish*) {
      finishEntered = true;
      if (auto* crowd = player->PlayerWeapons.Get()) out.swordsAtFinish = static_cast<int>(crowd->Weapons.size());
    }));
    subs.push_back(GameLogic::LevelLogic::Level::OnLevelFinished.Subscribe([&](GameLogic::LevelLogic::Level* l) {
      ended = true;
      out.won = l && l->IsCompleted();
    }));
    if (_o.verbose)
      subs.push_back(GameLogic::PlayerLogic::PlayerWeapons::OnSwordCountChange.Subscribe(
          [&](GameLogic::PlayerLogic::PlayerWeapons& w) {
            std::cerr << "    swords " << w.Weapons.size() << " at z " << player->GetTransform().Position().z << " holder x "
                      << (player->PlayerMovement->SwordsHolder() ? player->PlayerMovement->SwordsHolder()->Position().x : 0.0f)
                      << " target " << player->PlayerMovement->TargetX() << "\n";
          }));
    auto& movement = *player->PlayerMovement;
    const float sensitivity = movement._sensitivity;
    const float limit = movement._xLimit;
    const glm::vec2 home{540.0f, 700.0f};
    glm::vec2 finger = home;
    int sincePress = 0;
    // One pass may step several frames when a popup is handled, so this bounds passes rather than
    // play time. The usual way out is the break, once the end screen has led out of the level.
    for (int frame = 0; frame < 60 * 150; ++frame) {
      if (StateName() != "LevelState") break;
      if (finishEntered && !out.finishFrame) out.finishFrame = frame;
      if (ended && !out.endFrame) out.endFrame = frame;
      if (ended) {
        // The steering finger is lifted first, so that the taps on the end screen begin as new
        // touches. From here on the loop no longer uses the level or the player.
        if (_pressed) Release(finger), _pressed = false;
        // The end-of-run screen: its choice, then back to the table.
        if (!HandlePopups()) Step(5);
        continue;
      }
      // Offers open as the run starts; later a look now and then is enough.
      if (frame % (frame < 600 ? 10 : 120) == 0 && HandlePopups()) continue;
      if (!finishEntered) {
        // Touches the screen to set the crowd moving. If it has still not moved after more than 8
        // such passes, the finger is lifted and set down again, in case something swallowed the
        // first press.
        if (!_pressed || (!movement.IsMoving() && ++sincePress > 8)) {
          if (_pressed) Release(finger);
          finger = home;
          Press(finger);
          _pressed = true;
          sincePress = 0;
          continue;
        }
        auto* holder = movement.SwordsHolder();
        const float current = holder ? holder->LocalPosition().x : 0.0f;
        // The scoring runs on every third pass; the two between just let the last move take
        // effect.
        if (frame % 3 != 0) {
          Step();
          continue;
        }
        const float target = SteerTarget(track, *player, movement.TargetX(), limit);
        if (std::abs(target - movement.TargetX()) > 0.05f && _pressed) {
          // Steering is a relative drag, so the distance still to go is turned into pixels and
          // added to where the finger is: 1.5 units at a sensitivity of 0.01 move it by 150
          // pixels.
          finger.x += (target - current) / sensitivity;
          _window->TouchMove(finger);
        }
        Step();
        continue;
      }
      if (level->IsBossLevel && level->Finish && level->Finish->Boss) {
        auto* boss = level->Finish->Boss.Get();
        if (boss->IsAlive)
          if (auto target = BossTarget(*boss))
            if (auto at = AimAt(*player, *target)) {
              if (!_pressed) {
                // The press made for running is normally still held at the finish and simply moves
                // to the boss. A new one is made only if the finger is up.
                Press(*at);
                _pressed = true;
              }
              // A touch that stays put reports no position: a small wobble keeps it reporting.
              finger = *at + glm::vec2((frame % 2) ? 0.5f : -0.5f, 0.0f);
              _window->TouchMove(finger);
            }
      }
      Step();
    }
    // The game may leave the level with the finger still down. Lifting it here keeps the touch
    // from leaking into the table phase.
    if (_pressed) {
      Release(finger);
      _pressed = false;
    }
    // Set from the level's own event, so a run that broke off or ran out of passes is told apart
    // from one that ended.
    out.finished = ended;
    return out;
  }

  // Plays one table phase and one level, follows the game back to the table and returns the run's
  // report. The ordered JSON type keeps the fields in the order they are added below.
  nlohmann::ordered_json PlayRun(int run) {
    const long long framesBefore = _frames;
    TablePhase();
    auto* levels = Factory()->LevelManager();
    // Level, stage and coins are read between the two phases, so the report describes the level
    // played and not one the manager may hold afterwards.
    const int index = levels ? levels->CurrentLevelIndex() : -1;
    static const char* stages[] = {"OneHandedSwords", "OneHandedAxes", "TwoHandedSwords", "Bows"};
    // The mask keeps the index within the four names.
    const std::string stage = levels ? stages[static_cast<int>(levels->CurrentStage()) & 3] : "";
    const bool boss = levels && levels->CurrentLevel() && levels->CurrentLevel()->IsBossLevel;
    const int64_t coinsBefore = Coins();
    const long long tableFrames = _frames - framesBefore;
    const RunOutcome outcome = RunPhase();
    const long long runFrames = _frames - framesBefore - tableFrames;
    // The condition acts as well as asks: it taps its way through menus and popups but returns
    // true only for the table, so after a tap the state is read again on the next pass.
    if (!StepUntil([&] {
          if (StateName() == "MergeTableState") return true;
          if (StateName() == "MenuState" && TapButton({"PlayButton", "Button"})) return false;
          if (HandlePopups()) return false;
          return false;
        }, 60 * 60))
      throw Stop("run " + std::to_string(run) + " did not come back to the merge table (state " + StateName() + ")");
    if (!outcome.finished) throw Stop("run " + std::to_string(run) + " never ended");
    if (_o.verbose)
      std::cerr << "  frames: table " << tableFrames << ", run " << runFrames << " (finish at " << outcome.finishFrame
                << ", end at " << outcome.endFrame << "), back " << _frames - framesBefore - tableFrames - runFrames << "\n";
    // Some time passes between runs.
    _game->Clock().Advance(std::chrono::seconds(Pick(5, 600)));
    nlohmann::ordered_json line;
    line["run"] = run;
    line["level"] = index;
    line["stage"] = stage;
    line["boss"] = boss;
    line["won"] = outcome.won;
    line["coinsBefore"] = coinsBefore;
    line["coinsAfter"] = Coins();
    line["swords"] = outcome.swordsAtFinish;
    line["frames"] = _frames - framesBefore;
    return line;
  }

  // ---------------------------------------------------------------- saves and faults
  void WatchSaves() {
    // Records are named by their path relative to the data directory. The same name then works in
    // the child's report and in the parent, which joins it to its own directory.
    const auto root = std::filesystem::absolute(_o.dataDir).lexically_normal();
    engine::SetWriteObserverForTesting([this, root](const std::filesystem::path& path, std::optional<std::string_view> bytes,
                                                     bool committed) {
      const std::string file = std::filesystem::absolute(path).lexically_normal().lexically_relative(root).string();
      // A save's temporary file is no record.
      if (path.filename().string().rfind('.', 0) == 0) return;
      const std::string hash = bytes ? Hash(*bytes) : "";
      // The observer hears of a save when it begins and again when it is in place. Only the second
      // changes what a record is expected to hold.
      if (committed) _saved[file] = hash;
      if (_o.reportSaves) {
        // Straight to the descriptor: a kill right after must not lose the line in a buffer.
        const std::string line = nlohmann::json{{"save", file}, {"hash", hash}, {"done", committed}}.dump() + "\n";
        // Text already waiting in the C buffer goes out first, so the direct write below cannot
        // overtake it and lines keep their order.
        std::fflush(stdout);
        [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, line.data(), line.size());
      }
    });
  }

  // The fault strikes before run 2, so one run has already left good saves, and is lifted before
  // run 4. Runs 2 and 3 are played under it, and the later ones show whether saving recovers.
  void InjectFault(int run) {
    const int at = 2, clear = 4;
    if (run == at) {
      if (_o.verbose) std::cerr << "  fault " << _o.fault << " from run " << run << "\n";
      if (_o.fault == "full") {
        // Every file may grow to a few bytes only, as on a full disk; writes beyond fail.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, RLIM_INFINITY};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // The limit in force is kept to be put back later. Only the soft limit is lowered, because
        // a process may raise that again up to the hard one. The signal is ignored above since its
        // default action would end the process.
        _fileSizeLimit = limit;
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
      } else if (_o.fault == "readonly") {
        engine::SetWriteFaultForTesting([](const std::filesystem::path&) { return std::make_error_code(std::errc::read_only_file_system); });
      } else if (_o.fault == "vanish") {
        std::filesystem::remove_all(_o.dataDir);
        // The records went with the directory, so the hashes noted so far describe nothing on
        // disk. Only saves made after this point are checked.
        _saved.clear();
      }
    }
    if (run == clear) {
      if (_o.fault == "full") ::setrlimit(RLIMIT_FSIZE, &_fileSizeLimit);
      if (_o.fault == "readonly") engine::SetWriteFaultForTesting({});
    }
  }

  // After the faults: every error named its file, every record on disk reads and holds its last
  // successful save, and a new start reads it back without an error.
  int CheckAfterFaults() {
    int failures = 0;
    if (_o.verbose) {
      std::map<std::string, int> distinct;
      for (const auto& line : _sink->lines) ++distinct[line];
      for (const auto& [line, n] : distinct) std::cerr << "  " << n << " x " << line << "\n";
    }
    for (const auto& line : _sink->lines) {
      if (line.find("gameData/") == std::string::npos && line.find(_o.dataDir.string()) == std::string::npos &&
          line.find(".json") == std::string::npos) {
        std::cerr << "autoplay: an error names no file: " << line << "\n";
        ++failures;
      }
    }
    // Counted before the session closes, so errors logged while quitting or during the new start
    // are seen as coming after the faults.
    const std::size_t errorsInPlay = _sink->lines.size();
    // A refused save is reported: a fault that left no error line was never felt.
    if (_o.fault != "vanish" && errorsInPlay == 0) {
      std::cerr << "autoplay: the " << _o.fault << " fault logged no error\n";
      ++failures;
    }
    EndSession();
    // Checked before the game starts again, because a start may write records itself and cover up
    // a damaged one.
    failures += CheckRecords(_o.dataDir, _saved);
    StartSession();
    const int64_t coins = Coins();
    EndSession();
    if (_sink->lines.size() > errorsInPlay) {
      std::cerr << "autoplay: a start after the faults logged: " << _sink->lines[errorsInPlay] << "\n";
      ++failures;
    }
    const std::string wallet = "gameData/walletData.es3";
    if (_saved.count(wallet)) {
      engine::SetDataDirectory(_o.dataDir);
      // The wallet is read from disk after the second session has closed and compared with the
      // balance that session had. This is skipped when no wallet save was recorded.
      const int64_t saved = engine::SaveFile::Read<int32_t>("MoneyAmount", wallet);
      if (saved != coins) {
        std::cerr << "autoplay: the start after the faults has " << coins << " coins, the wallet saved " << saved << "\n";
        ++failures;
      }
    }
    std::cout << nlohmann::json{{"fault", _o.fault}, {"errors", errorsInPlay}, {"failures", failures}}.dump() << std::endl;
    return failures == 0 ? 0 : 1;
  }

 public:
  // Each record file reads whole and holds the bytes of its last successful save.
  static int CheckRecords(const std::filesystem::path& dir, const std::map<std::string, std::string>& saved,
                          const std::map<std::string, std::string>& pending = {}) {
    // Static and public because KillTest uses it without a player. pending holds saves that had
    // begun but were not reported done; a file may match either that hash or its last completed
    // one.
    int failures = 0;
    engine::SetDataDirectory(dir);
    for (const auto& [file, hash] : saved) {
      const auto path = dir / file;
      std::string bytes;
      bool exists = std::filesystem::exists(path);
      if (exists) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      const std::string now = exists ? Hash(bytes) : "";
      auto p = pending.find(file);
      // A process killed between putting a file in place and reporting it leaves the new contents
      // under the old report, so the hash of the save under way is accepted too.
      if (now != hash && (p == pending.end() || now != p->second)) {
        std::cerr << "autoplay: " << file << " is not its last successful save" << (exists ? "" : " (gone)") << "\n";
        ++failures;
        continue;
      }
      // Matching bytes do not show that the record can be parsed, so each .es3 file is also read
      // through SaveFile. Other files are compared by hash only.
      if (exists && file.size() > 4 && file.substr(file.size() - 4) == ".es3") {
        try {
          engine::SaveFile::ReadRecord(file);
        } catch (const std::exception& e) {
          std::cerr << "autoplay: " << file << " does not read: " << e.what() << "\n";
          ++failures;
        }
      }
    }
    return failures;
  }

 private:
  Options _o;
  std::mt19937 _rng;
  // Declared before _game and so destroyed after it: the directory outlives a game that still
  // writes into it.
  std::unique_ptr<engine::TemporaryDataDirectory> _temporary;
  std::shared_ptr<ErrorSink> _sink;
  std::unique_ptr<GameHarness> _game;
  std::unique_ptr<WindowFeed> _window;
  // The time at which the last session ended; unset until one has. Restart relies on EndSession
  // having filled it.
  std::optional<engine::UtcTime> _clock;
  int _sessions = 0;
  long long _frames = 0;
  // Whether the steering finger is down. Only RunPhase keeps it up to date; Press, Release and Tap
  // leave it alone.
  bool _pressed = false;
  bool _visitedCages = false;
  bool _coinsAdTaken = false;
  bool _rated = false;
  int _waits = 0;
  std::vector<std::string> _lastButtons;
  // Record path to the hash of its last completed save, filled by WatchSaves and compared in
  // CheckAfterFaults.
  std::map<std::string, std::string> _saved;
  rlimit _fileSizeLimit{RLIM_INFINITY, RLIM_INFINITY};
};

// ---------------------------------------------------------------- the kill test

// Children autoplay on one data directory and are killed at random moments; after each kill every
// record reads and holds its last save (or the one under way), and the next child boots into it.
int KillTest(int kills, uint32_t seed, std::filesystem::path dir) {
  std::unique_ptr<engine::TemporaryDataDirectory> temporary;
  if (dir.empty()) {
    temporary = std::make_unique<engine::TemporaryDataDirectory>("forgerun-kill");
    dir = temporary->Path();
  }
  std::mt19937 rng(seed);
  std::map<std::string, std::string> saved;
  std::optional<int64_t> savedCoins;
  int failures = 0, boots = 0;
  for (int k = 0; k < kills; ++k) {
    int out[2];
    if (::pipe(out) != 0) return 2;
    // Each child plays differently but repeatably: seed 1 gives the children 1000, 1001, 1002 and
    // so on. The text is made before the fork, so the child finds it ready.
    const std::string childSeed = std::to_string(seed * 1000u + static_cast<uint32_t>(k));
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      // The child replaces itself with this same program, its output now going into the pipe. 1000
      // runs are meant to outlast the kill. If the exec fails it leaves by _exit, which does not
      // flush the buffers copied from the parent.
      const std::string dirText = dir.string();
      ::execl("/proc/self/exe", "game_scenario", "--autoplay", "1000", "--seed", childSeed.c_str(), "--data-dir",
              dirText.c_str(), "--report-saves", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // Reads the child's lines until it has begun a random number of saves (or a random short
    // while has passed, now and then before its first), then kills it.
    const bool early = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
    // Drawn for an early kill as well, though unused there, so the random sequence does not depend
    // on which kind of kill came up.
    const int savesBeforeKill = std::uniform_int_distribution<int>(1, 80)(rng);
    // An early kill, one in ten, comes after 5 to 200 milliseconds however many saves were seen.
    // Otherwise 20 seconds is the longest wait for the chosen number of saves.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(early ? std::uniform_int_distribution<int>(5, 200)(rng) : 20000);
    int savesSeen = 0;
    std::map<std::string, std::string> pending;
    std::string buffer;
    bool booted = false;
    // Takes one complete output line. Lines that are not JSON are dropped, and run reports match
    // neither branch, so only save and boot lines change anything.
    auto take = [&](const std::string& text) {
      auto j = nlohmann::json::parse(text, nullptr, false);
      if (j.is_discarded()) return;
      if (j.contains("save")) {
        const std::string file = j["save"], hash = j["hash"];
        // Saves are counted when they begin, so the kill is likely to land while one is being
        // written, which is the moment worth testing.
        if (!j["done"].get<bool>()) ++savesSeen;
        if (j["done"].get<bool>()) {
          saved[file] = hash;
          pending.erase(file);
        } else {
          pending[file] = hash;
        }
      } else if (j.contains("boot") && !booted) {
        // The child's first start reads what the killed one left.
        booted = true;
        ++boots;
        const int64_t coins = j["coins"];
        // Only the child's first boot is compared. Later boots follow saves the child made itself,
        // and savedCoins describes the disk as the previous kill left it.
        if (savedCoins && coins != *savedCoins) {
          std::cerr << "kill " << k << ": booted with " << coins << " coins, " << *savedCoins << " were saved\n";
          ++failures;
        }
      }
    };
    bool exited = false;
    while (std::chrono::steady_clock::now() < deadline && (early || savesSeen < savesBeforeKill)) {
      fd_set set;
      FD_ZERO(&set);
      FD_SET(out[0], &set);
      // Waits 5 milliseconds at most, so the deadline is looked at again even while the child is
      // silent.
      timeval tv{0, 5000};
      if (::select(out[0] + 1, &set, nullptr, nullptr, &tv) > 0) {
        char chunk[4096];
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0) {
          exited = true;
          break;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        // A read may end in the middle of a line. Whole lines are taken off the front and the rest
        // waits for the next chunk.
        for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
          take(buffer.substr(0, nl));
          buffer.erase(0, nl + 1);
        }
      }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // What the child wrote before it died is still in the pipe.
    char chunk[4096];
    // The child is gone and its end of the pipe closed, so this reads what is left and then ends.
    // These lines matter: they may report saves completed just before the kill.
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) buffer.append(chunk, static_cast<std::size_t>(n));
    ::close(out[0]);
    for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
      take(buffer.substr(0, nl));
      buffer.erase(0, nl + 1);
    }
    // Output that ended before the kill means the child stopped early. The wait status tells
    // whether it died of our signal or had already ended on its own, which counts as a failure.
    if (exited && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      std::cerr << "kill " << k << ": the child ended by itself (status " << status << ")\n";
      ++failures;
    }
    const int bad = ScriptedPlayer::CheckRecords(dir, saved, pending);
    if (bad) std::cerr << "kill " << k << ": " << bad << " record(s) damaged or stale\n";
    failures += bad;
    // Whatever the file holds now is the last save the next start must read.
    for (auto& [file, hash] : pending) {
      // Now that the check is done, the contents on disk become the expected ones, whether the old
      // save or the new one survived. Otherwise the next round would compare with a save that did
      // not get through.
      std::ifstream in(dir / file, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), {});
      saved[file] = std::filesystem::exists(dir / file) ? Hash(bytes) : "";
    }
    // Cleared first, so that without a readable wallet the next boot has no balance to be compared
    // with.
    savedCoins.reset();
    try {
      engine::SetDataDirectory(dir);
      if (engine::SaveFile::HasFile("gameData/walletData.es3"))
        savedCoins = engine::SaveFile::Read<int32_t>("MoneyAmount", "gameData/walletData.es3");
    } catch (const std::exception& e) {
      std::cerr << "kill " << k << ": the wallet does not read: " << e.what() << "\n";
      ++failures;
    }
  }
  std::cout << nlohmann::json{{"kills", kills}, {"boots", boots}, {"failures", failures}}.dump() << std::endl;
  return failures == 0 ? 0 : 1;
}

int Usage() {
  std::cerr << "usage: game_scenario --autoplay N [--seed S] [--data-dir DIR] [--max-rss-growth F] [--max-heap-growth F]\n"
               "                     [--report-saves]\n"
               "                     [--session-runs N] [--fault full|readonly|vanish] [--verbose]\n"
               "       game_scenario --kill-test K [--seed S] [--data-dir DIR]\n";
  return 2;
}

// Accepts a number only if it uses up the whole text: "12x" stops after 2 of 3 characters and is
// refused. Text that is no number or does not fit makes stoll throw, which ends in the same empty
// result.
std::optional<long long> Whole(const std::string& text) {
  try {
    std::size_t used = 0;
    long long v = std::stoll(text, &used);
    if (used == text.size()) return v;
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

int AutoplayMain(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  const auto count = Whole(argv[2]);
  // The count stands for runs or for kills depending on the mode and has the same range, 1 to
  // 1000000, in both.
  if (!count || *count < 1 || *count > 1000000) return Usage();
  Options o;
  o.runs = static_cast<int>(*count);
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that lacks its value matches no branch that needs one and falls through to the
    // usage text.
    const bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue) {
      auto v = Whole(argv[++i]);
      // The seed is stored in 32 bits, so anything outside that range is refused rather than cut
      // down to another seed.
      if (!v || *v < 0 || *v > 0xFFFFFFFFll) return Usage();
      o.seed = static_cast<uint32_t>(*v);
    } else if (a == "--data-dir" && hasValue && *argv[i + 1]) {
      o.dataDir = argv[++i];
    } else if (a == "--max-rss-growth" && hasValue) {
      try {
        o.maxRssGrowth = std::stod(argv[++i]);
      } catch (...) {
        return Usage();
      }
      // Written as a negation so that "nan", which stod accepts, is refused along with negative
      // numbers.
      if (!(o.maxRssGrowth >= 0.0)) return Usage();
    } else if (a == "--max-heap-growth" && hasValue) {
      try {
        o.maxHeapGrowth = std::stod(argv[++i]);
      } catch (...) {
        return Usage();
      }
      if (!(o.maxHeapGrowth >= 0.0)) return Usage();
    } else if (a == "--fault" && hasValue) {
      o.fault = argv[++i];
      if (o.fault != "full" && o.fault != "readonly" && o.fault != "vanish") return Usage();
    } else if (a == "--session-runs" && hasValue) {
      auto v = Whole(argv[++i]);
      if (!v || *v < 1) return Usage();
      o.sessionRuns = static_cast<int>(*v);
    } else if (a == "--report-saves") {
      o.reportSaves = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      return Usage();
    }
  }
  // The kill test takes the count, the seed and the directory from the options and nothing else.
  if (mode == "--kill-test") return KillTest(o.runs, o.seed, o.dataDir);
  if (mode != "--autoplay") return Usage();
  // The fault lasts from run 2 until run 4 begins, so with 5 runs at least two are played after it
  // has been lifted.
  if (!o.fault.empty() && o.runs < 5) {
    std::cerr << "autoplay: a fault run needs at least 5 runs\n";
    return 2;
  }
  return ScriptedPlayer(o).Run();
}

}  // namespace forgerun::scenario
