// game_scenario FILE|-: boots the headless game on the test harness and runs a script of
// commands, one a line. A malformed script is refused before it runs (exit 2); a failed command
// stops it with a message naming its line (exit 1); exit 0 when every command held.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/AutoMerge.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "engine/camera/Camera.h"
#include "engine/clock/TimeText.h"
#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/Collider.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "harness/GameHarness.h"
#include "harness/SceneQueries.h"
#include "publisher-sdk/Platform/AdMediation.h"
#include "scenario/Autoplay.h"
#include "scenario/WindowFeed.h"

namespace {

using forgerun::testing::GameHarness;
using namespace _1CodeBase;

// Thrown for a script refused before it runs and for a command that does not hold. main turns the
// first into exit 2, Runner::Run the second into exit 1.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One script line after comments are cut and quotes resolved. words has at least one entry,
// because main drops lines that split to nothing; Validate and Run read words[0] without checking.
struct Command {
  // Counted from 1 over the whole input, blank and comment lines included, so messages point at
  // the line the script's writer sees.
  int line = 0;
  std::vector<std::string> words;
};

// Words split at blanks; "double quotes" keep blanks inside one word.
std::vector<std::string> Split(const std::string& text, int line) {
  std::vector<std::string> words;
  std::string word;
  // any marks that a word has begun, even if it has no characters yet: a pair of quotes with
  // nothing between gives an empty word, while a run of blanks gives none.
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      // Quotes are dropped and do not end the word, so a"b c"d becomes the single word ab cd.
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (quoted) throw Failure("line " + std::to_string(line) + ": an unclosed quote");
  if (any) words.push_back(word);
  return words;
}

// Whole text as a decimal integer, or nothing. Empty text, trailing characters and values too big
// for long long all give nullopt, so callers need no exception handling.
std::optional<long long> Integer(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    long long value = std::stoll(text, &used);
    // stoll stops at the first character it can't use: for "12x" it returns 12 with used at 2, and
    // the size of 3 exposes the leftover.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// "WxH" in pixels, each side 1 to 16384.
std::optional<glm::ivec2> ScreenSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  // "540x960" splits at the first x into 540 and 960. With a side missing, or a second x as in
  // "540x960x2", one half fails to parse and the size is refused.
  const auto width = Integer(text.substr(0, x)), height = Integer(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384) return std::nullopt;
  return glm::ivec2(static_cast<int>(*width), static_cast<int>(*height));
}

std::optional<double> Number(const std::string& text) {
  std::size_t used = 0;
  try {
    double value = std::stod(text, &used);
    // stod also reads "inf" and "nan"; the finite check keeps them out of pointer positions and
    // clock steps.
    if (used != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// Checks every command's shape; nothing runs before the whole script passes.
void Validate(const std::vector<Command>& script) {
  // Always throws, so the code after a failed check may rely on what was checked.
  auto fail = [](const Command& c, const std::string& why) {
    throw Failure("line " + std::to_string(c.line) + ": " + why);
  };
  if (script.empty() || script.front().words[0] != "boot") {
    if (script.empty()) throw Failure("line 1: the script is empty; it must start with boot");
    fail(script.front(), "the first command must be boot");
  }
  for (const auto& c : script) {
    const auto& w = c.words;
    const std::string& name = w[0];
    // Number of arguments, not counting the command's own name.
    const std::size_t n = w.size() - 1;
    // Both bounds are inclusive: until, with 1 to 2, accepts a target alone or a target and a
    // frame limit.
    auto count = [&](std::size_t lo, std::size_t hi) {
      if (n < lo || n > hi) fail(c, name + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi)) + " argument(s)");
    };
    auto positive = [&](const std::string& text) {
      auto v = Integer(text);
      if (!v || *v < 1) fail(c, "'" + text + "' is not a positive whole number");
    };
    if (name == "boot") {
      // Compares addresses, not text: a second boot is refused even when it is worded exactly like
      // the first.
      if (&c != &script.front()) fail(c, "boot only as the first command (restart boots again)");
      // Options come in pairs of name and value, so the index moves by two and an option at the
      // end of the line without a value is caught.
      for (std::size_t i = 1; i < w.size(); i += 2) {
        if (i + 1 >= w.size()) fail(c, w[i] + " needs a value");
        if (w[i] == "--seed") {
          auto v = Integer(w[i + 1]);
          // The range is that of uint32_t, to which Boot casts the seed without a further check.
          if (!v || *v < 0 || *v > 0xFFFFFFFFll) fail(c, "bad seed '" + w[i + 1] + "'");
        } else if (w[i] == "--clock") {
          if (!engine::TryParseUtcTime(w[i + 1])) fail(c, "bad clock '" + w[i + 1] + "' (MM/dd/yyyy HH:mm:ss)");
        } else if (w[i] == "--data-dir") {
          if (w[i + 1].empty()) fail(c, "empty data directory");
        } else if (w[i] == "--screen") {
          if (!ScreenSize(w[i + 1])) fail(c, "bad screen '" + w[i + 1] + "' (WxH, e.g. 540x960)");
        } else {
          fail(c, "unknown boot option '" + w[i] + "'");
        }
      }
    } else if (name == "restart" || name == "pause" || name == "resume" || name == "dump") {
      count(0, 0);
    } else if (name == "frames") {
      count(1, 1);
      positive(w[1]);
    } else if (name == "until") {
      count(1, 2);
      if (n == 2) positive(w[2]);
    } else if (name == "tap" || name == "tap?" || name == "find" || name == "hidden") {
      count(1, 1);
    } else if (name == "drag") {
      count(2, 3);
      if (n == 3) positive(w[3]);
    } else if (name == "pointer") {
      count(3, 3);
      if (w[1] != "down" && w[1] != "move" && w[1] != "up") fail(c, "pointer down|move|up X Y");
      if (!Number(w[2]) || !Number(w[3])) fail(c, "pointer needs X and Y in pixels");
    } else if (name == "key") {
      count(2, 2);
      if (w[2] != "down" && w[2] != "up") fail(c, "key NAME down|up");
    } else if (name == "clock") {
      count(1, 1);
      // The plus sign is required and cut off before parsing: "+90" gives 90, and "+-5" gives -5,
      // which the next line refuses, so a script can't turn the clock back.
      auto v = w[1].size() > 1 && w[1][0] == '+' ? Number(w[1].substr(1)) : std::nullopt;
      if (!v || *v < 0) fail(c, "clock +SECONDS");
    } else if (name == "focus") {
      count(1, 1);
      if (w[1] != "out" && w[1] != "in") fail(c, "focus out|in");
    } else if (name == "ads") {
      count(1, 1);
      if (w[1] != "auto" && w[1] != "manual") fail(c, "ads auto|manual");
    } else if (name == "ad") {
      count(1, 1);
      if (w[1] != "reward" && w[1] != "close" && w[1] != "fail") fail(c, "ad reward|close|fail");
    } else if (name == "expect") {
      count(2, 2);
    } else {
      // A new command needs a branch here as well as in Runner::Execute; without this one every
      // script that uses it is refused.
      fail(c, "unknown command '" + name + "'");
    }
  }
}

// Runs a script that has passed Validate. boot must come first, since the game and the window feed
// are null until Start creates them. The options, the temporary directory and the ad mode live
// here rather than in the game, so they outlast a restart.
class Runner {
 public:
  int Run(const std::vector<Command>& script) {
    for (const auto& command : script) {
      try {
        // Exceptions thrown by the game itself are caught too if they derive from std::exception,
        // and are reported against the command that was running. The first one ends the run.
        Execute(command.words);
      } catch (const std::exception& e) {
        std::cerr << "line " << command.line << ": " << command.words[0] << ": " << e.what() << "\n";
        return 1;
      }
    }
    return 0;
  }

 private:
  // Arguments are dereferenced without checks because Validate has already parsed the same words
  // with the same helpers. Commands that go through Step advance frames; hidden, clock, focus,
  // pause, resume, ads, dump, find and expect do not.
  void Execute(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "boot") return Boot(w);
    if (c == "restart") return Restart();
    if (c == "frames") return Step(static_cast<int>(*Integer(w[1])));
    // Without a limit, until gives up after 3600 frames.
    if (c == "until") return Until(w[1], w.size() > 2 ? static_cast<int>(*Integer(w[2])) : 3600);
    if (c == "tap") return Tap(w[1], true);
    if (c == "hidden") {
      // Holds when Locate finds no match, whether or not an object of that name exists elsewhere.
      // With NAME#2 it holds as long as fewer than two matches are on screen.
      if (Locate(w[1], false)) throw Failure(w[1] + " is on screen");
      return;
    }
    if (c == "tap?") return Tap(w[1], false);
    if (c == "drag") return Drag(w[1], w[2], w.size() > 3 ? static_cast<int>(*Integer(w[3])) : 20);
    if (c == "pointer") return Pointer(w[1], {static_cast<float>(*Number(w[2])), static_cast<float>(*Number(w[3]))});
    if (c == "key") {
      _window->Key(w[1], w[2] == "down");
      return Step(1);
    }
    if (c == "clock") {
      // Seconds become whole microseconds: +1.5 advances the clock by 1500000. No frame is run, so
      // the game meets the new time at its next step.
      _game->Clock().Advance(std::chrono::microseconds(static_cast<long long>(*Number(w[1].substr(1)) * 1e6)));
      return;
    }
    if (c == "focus") return _game->Engine().SetFocus(w[1] == "in");
    if (c == "pause") return _game->Engine().SetPaused(true);
    if (c == "resume") return _game->Engine().SetPaused(false);
    if (c == "ads") {
      _autoAds = w[1] == "auto";
      return;
    }
    if (c == "ad") return EndAd(w[1]);
    if (c == "dump") {
      std::cout << Dump().dump() << "\n";
      return;
    }
    if (c == "find") return Find(w[1]);
    if (c == "expect") return Expect(w[1], w[2]);
  }

  void Boot(const std::vector<std::string>& w) {
    // Fills _options, which Restart later reuses. The seed defaults to 1, so a script that names
    // none runs with the same seed each time.
    _options.seed = 1;
    _options.ads = true;
    for (std::size_t i = 1; i + 1 < w.size(); i += 2) {
      if (w[i] == "--seed") _options.seed = static_cast<uint32_t>(*Integer(w[i + 1]));
      if (w[i] == "--clock") _options.clockStart = *engine::TryParseUtcTime(w[i + 1]);
      if (w[i] == "--data-dir") _options.dataDir = w[i + 1];
      if (w[i] == "--screen") _options.screen = *ScreenSize(w[i + 1]);
    }
    if (!_options.screen) _options.screen = glm::ivec2(1080, 1920);
    // With no directory given, the runner makes one and keeps it in _temporary. Its path is stored
    // in the options, so a restart finds the saves of the game before it.
    if (_options.dataDir.empty()) {
      _temporary = std::make_unique<engine::TemporaryDataDirectory>("forgerun-scenario");
      _options.dataDir = _temporary->Path();
    }
    Start();
  }

  // Shared by boot and restart: builds a game from the current options, boots it and gives it a
  // new window feed. The frame count starts again from 0, so the frame in a dump counts from the
  // latest boot.
  void Start() {
    _game = std::make_unique<GameHarness>(_options);
    _game->Boot();
    _window = std::make_unique<forgerun::scenario::WindowFeed>();
    _frame = 0;
  }

  // As the window's close does: quit, then a new process on the same saves, its clock where the
  // old one stopped.
  void Restart() {
    _game->Engine().SetFocus(false);
    _game->Engine().Quit();
    // Must be read before the game is destroyed, because the clock belongs to it.
    _options.clockStart = _game->Clock().UtcNow();
    // Destroys the old game before Start constructs the next. Assigning the new one directly would
    // have both alive at once, on the same data directory.
    _game.reset();
    Start();
  }

  // Frames asked for by commands pass through here, which keeps _frame exact. In auto mode the
  // harness is told to end an ad on screen after every frame, not just after the last.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      _game->Step();
      ++_frame;
      if (_autoAds) _game->EndAdOnScreen();
    }
  }

  Stellkit::RecordingAdMediation& Mediation() { return *_game->Sdk().mediation; }

  // Ends the ad the way the script chooses, then runs one frame for the game to respond. In auto
  // mode Step deals with ads itself, so a script that wants to pick the ending switches to ads
  // manual first.
  void EndAd(const std::string& how) {
    const auto ending = how == "reward" ? Stellkit::AdEnding::Reward
                        : how == "close" ? Stellkit::AdEnding::Close
                                         : Stellkit::AdEnding::Fail;
    if (!Mediation().EndAdOnScreen(ending)) throw Failure("no ad is on screen");
    Step(1);
  }

  // ---- the game's objects
  Infrastructure::StateManagement::GameStateMachine* Machine() {
    if (!engine::di::ProjectContext::Exists()) return nullptr;
    return &engine::di::ProjectContext::Get().Resolve<Infrastructure::StateManagement::GameStateMachine>();
  }
  // Null while there is no project context; Dump then reports null for coins, level and table. It
  // is resolved anew on each call, so no pointer is kept across a restart.
  Infrastructure::Factories::IGameFactory* Factory() {
    if (!engine::di::ProjectContext::Exists()) return nullptr;
    return &engine::di::ProjectContext::Get().Resolve<Infrastructure::Factories::IGameFactory>();
  }
  static std::string StateName() { return forgerun::testing::CurrentStateName(); }

  // Decides how until reads its target. A state missing from this list would be looked up as an
  // object name instead, and the wait would run to its limit.
  static bool IsStateName(const std::string& name) {
    static const char* states[] = {"BootstrapState", "LoadProgressState", "LoadLevelState", "MenuState",
                                   "MergeTableState", "MetaLayerState", "LevelState"};
    return std::find(std::begin(states), std::end(states), name) != std::end(states);
  }

  void ForEachObject(const std::function<void(engine::SceneObject&)>& visit) {
    forgerun::testing::ForEachObject(_game->Engine(), visit);
  }

  // An object and the screen point where a finger should touch it. The point is a snapshot and
  // does not follow the object if it moves.
  struct Match {
    engine::SceneObject* object;
    glm::vec2 at;
  };

  // NAME or NAME#K: the K-th active match on screen, the top row first, each row left to right.
  std::optional<Match> Locate(const std::string& pattern, bool byTag) {
    std::string name = pattern;
    std::size_t index = 1;
    // "Coin#3" becomes name Coin and index 3. If what follows the last # is not a whole number of
    // at least 1, as in "Coin#0", the full text stays the name and the first match is taken.
    if (auto hash = pattern.rfind('#'); hash != std::string::npos && hash + 1 < pattern.size()) {
      if (auto k = Integer(pattern.substr(hash + 1)); k && *k >= 1) {
        name = pattern.substr(0, hash);
        index = static_cast<std::size_t>(*k);
      }
    }
    auto found = forgerun::testing::FindOnScreen(_game->Engine(), name, byTag);
    // index is at least 1, so an empty result returns here and index - 1 below stays in range.
    if (found.size() < index) return std::nullopt;
    return Match{found[index - 1].object, found[index - 1].at};
  }

  void Until(const std::string& what, int maxFrames) {
    const bool state = IsStateName(what);
    // Checks before stepping, so a target already reached costs no frame. A limit of 2 gives three
    // checks with two frames between them; the last check comes after the last frame.
    for (int i = 0; i <= maxFrames; ++i) {
      if (state ? StateName() == what : Locate(what, false).has_value()) return;
      if (i < maxFrames) Step(1);
    }
    throw Failure(what + " not reached in " + std::to_string(maxFrames) + " frames (state " + StateName() + ")");
  }

  // Press and Release run a frame each, so the game sees the finger go down and come up in
  // different frames.
  void Press(glm::vec2 at) {
    _window->TouchDown(at);
    Step(1);
  }
  void Release(glm::vec2 at) {
    _window->TouchUp(at);
    Step(1);
  }

  void Tap(const std::string& name, bool required) {
    auto match = Locate(name, false);
    if (!match) {
      // This is the one difference between tap and tap?: a missing target fails the first and is
      // skipped by the second, without running a frame.
      if (required) throw Failure("no active, visible " + name);
      return;
    }
    Press(match->at);
    Release(match->at);
  }

  void Drag(const std::string& from, const std::string& to, int frames) {
    // Both ends are found by tag, unlike tap, and before the press, so a missing target fails with
    // no finger left down. The end point is fixed from here on, even if the target moves.
    auto a = Locate(from, true);
    if (!a) throw Failure("no active, visible " + from);
    auto b = Locate(to, true);
    if (!b) throw Failure("no active, visible " + to);
    Press(a->at);
    for (int i = 1; i <= frames; ++i) {
      // With 20 frames the finger covers a twentieth of the way each frame and stands exactly on
      // the target at i = 20. Press and release add a frame each, 22 in all.
      _window->TouchMove(glm::mix(a->at, b->at, static_cast<float>(i) / static_cast<float>(frames)));
      Step(1);
    }
    Release(b->at);
  }

  // Raw touch at pixel coordinates, with no object lookup. After a down the script has to send its
  // own up; several moves may come between.
  void Pointer(const std::string& how, glm::vec2 at) {
    if (how == "down") _window->TouchDown(at);
    else if (how == "move") _window->TouchMove(at);
    else _window->TouchUp(at);
    Step(1);
  }

  // Takes the first object with exactly this name in visiting order, active or not, on screen or
  // off. NAME#K is not understood here, since Locate is not used.
  void Find(const std::string& name) {
    engine::SceneObject* first = nullptr;
    ForEachObject([&](engine::SceneObject& o) {
      if (!first && o.Name() == name) first = &o;
    });
    if (!first) throw Failure("no object named " + name);
    nlohmann::ordered_json out;
    out["name"] = first->Name();
    out["active"] = first->ActiveInHierarchy();
    auto* text = first->FindComponentInChildren<engine::ui::Text>(true);
    // An object without a text component prints null, which tells it apart from one whose text is
    // empty.
    out["text"] = text ? nlohmann::json(text->GetText()) : nlohmann::json();
    if (auto* rect = engine::ui::RectTransform::Of(*first)) {
      const auto r = rect->ScreenRect();
      out["screen"] = {r.min.x, r.min.y, r.size.x, r.size.y};
    } else {
      out["screen"] = nullptr;
    }
    std::cout << out.dump() << "\n";
  }

  // Encodes a slot as one number: 0 for no slot or an empty one, the level for a material, -1 for
  // any other item.
  static int SlotContent(GameLogic::MergeTableLogic::MaterialSlot* slot) {
    auto* item = slot ? slot->SlotItem() : nullptr;
    if (!item) return 0;
    if (auto* material = dynamic_cast<GameLogic::MergeTableLogic::TableMaterial*>(item)) return material->Level;
    return -1;
  }

  // Snapshot of the game as JSON, printed by dump and searched by expect. Key names and nesting
  // are therefore part of the script language: renaming a key breaks scripts that expect it. Parts
  // of the game that don't exist yet become null or zero instead of an error.
  nlohmann::ordered_json Dump() {
    using GameLogic::LevelLogic::LevelStages;
    nlohmann::ordered_json out;
    out["frame"] = _frame;
    out["state"] = StateName();
    auto* factory = Factory();
    auto* wallet = factory ? factory->Wallet() : nullptr;
    out["coins"] = wallet ? nlohmann::json(wallet->CoinsAmount()) : nlohmann::json();
    auto* levels = factory ? factory->LevelManager() : nullptr;
    if (levels) {
      static const char* stages[] = {"OneHandedSwords", "OneHandedAxes", "TwoHandedSwords", "Bows"};
      auto* level = levels->CurrentLevel();
      out["level"] = {{"index", levels->CurrentLevelIndex()},
                      {"completed", levels->LastCompletedLevelIndex()},
                      {"stage", stages[static_cast<int>(levels->CurrentStage()) & 3]},
                      {"runs", levels->RunsCompleted()},
                      {"stageRuns", levels->CurrentStageRunsCompleted()},
                      {"boss", level ? level->IsBossLevel : false}};
    } else {
      out["level"] = nullptr;
    }
    auto* table = factory ? factory->MergeTable() : nullptr;
    if (table) {
      // Places are numbered from 1 and stored from 0, so the slot with Index 5 lands in places[4];
      // sword slots already count from 0. Slots outside these ranges are left out, and positions
      // without a slot stay 0.
      std::vector<int> places(9, 0), swords(3, 0);
      for (auto& slot : table->_materialSlots)
        if (slot && slot->Index >= 1 && slot->Index <= 9) places[static_cast<std::size_t>(slot->Index - 1)] = SlotContent(slot.Get());
      for (auto& slot : table->SwordSlots)
        if (slot && slot->Index >= 0 && slot->Index <= 2) swords[static_cast<std::size_t>(slot->Index)] = SlotContent(slot.Get());
      auto* autoMerge = table->AutoMerge.Get();
      out["table"] = {{"places", places},
                      {"swords", swords},
                      {"stack", table->SlotItemsStack.size()},
                      {"materialLevel", table->CurrentMaterialLevel()},
                      {"merges", autoMerge ? nlohmann::json(autoMerge->AvailableMergeCount()) : nlohmann::json()},
                      {"price", table->MaterialPrice()}};
    } else {
      out["table"] = nullptr;
    }
    auto* player = factory ? factory->Player() : nullptr;
    auto* crowd = player ? player->PlayerWeapons.Get() : nullptr;
    // active follows the state name alone, while swords and z are read whenever a player exists,
    // so they can be non-zero outside LevelState.
    out["run"] = {{"active", StateName() == "LevelState"},
                  {"swords", crowd ? crowd->Weapons.size() : 0},
                  {"z", player ? player->GetTransform().Position().z : 0.0f}};
    std::vector<std::string> screens;
    for (auto& root : _game->Engine().PersistentScene().Roots())
      if (root->Name() == "----- UIROOT -----")
        for (auto& child : root->Children())
          if (child->ActiveSelf() && child->Name() != "EventSystem") screens.push_back(child->Name());
    out["screens"] = screens;
    auto& mediation = Mediation();
    // No ad on screen gives null, so a script can write expect ads.onScreen null.
    const auto kind = [](std::optional<Stellkit::AdKind> k) {
      if (!k) return nlohmann::json();
      return nlohmann::json(*k == Stellkit::AdKind::Rewarded ? "rewarded" : "interstitial");
    };
    out["ads"] = {{"interstitials", mediation.shows[static_cast<int>(Stellkit::AdKind::Interstitial)]},
                  {"rewarded", mediation.shows[static_cast<int>(Stellkit::AdKind::Rewarded)]},
                  {"onScreen", kind(mediation.onScreen)}};
    out["errors"] = _game->Errors();
    return out;
  }

  void Expect(const std::string& path, const std::string& expected) {
    // Expect takes a fresh dump for every check, so it sees the game as the previous command left
    // it.
    const nlohmann::json dump = Dump();
    const nlohmann::json* at = &dump;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
      // Each part steps into an object by key or an array by index: table.places.4 goes to table,
      // then places, then its fifth entry. A null on the way, such as table before it exists,
      // matches neither branch and fails as a missing path.
      if (at->is_object() && at->contains(part)) {
        at = &(*at)[part];
      } else if (at->is_array() && Integer(part) && *Integer(part) >= 0 &&
                 static_cast<std::size_t>(*Integer(part)) < at->size()) {
        at = &(*at)[static_cast<std::size_t>(*Integer(part))];
      } else {
        throw Failure("no " + path + " in the dump");
      }
    }
    nlohmann::json want;
    try {
      // The expected word is read as JSON first, so 3, true, null and [0,1,0] compare by type as
      // well as value. Split has already removed the script's quotes, so "3" in quotes is still
      // the number 3.
      want = nlohmann::json::parse(expected);
    } catch (...) {
      want = expected;  // a bare word is a string
    }
    if (*at != want) throw Failure(path + " is " + at->dump() + ", expected " + want.dump());
  }

  GameHarness::Options _options;
  // Members are destroyed in reverse order: the window feed first, then the game, and this
  // directory after both, so it is still there while the game shuts down.
  std::unique_ptr<engine::TemporaryDataDirectory> _temporary;
  std::unique_ptr<GameHarness> _game;
  std::unique_ptr<forgerun::scenario::WindowFeed> _window;
  long long _frame = 0;
  // On until the script says ads manual. Start does not reset it, so the choice carries over a
  // restart.
  bool _autoAds = true;
};

}  // namespace

int main(int argc, char** argv) {
  // These modes go to the scripted player with the full argument list, and its return value
  // becomes the exit status.
  if (argc >= 2 && (std::string(argv[1]) == "--autoplay" || std::string(argv[1]) == "--kill-test"))
    return forgerun::scenario::AutoplayMain(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: game_scenario FILE|-\n";
    return 2;
  }
  const std::string file = argv[1];
  std::ifstream stream;
  if (file != "-") {
    stream.open(file);
    if (!stream) {
      std::cerr << "game_scenario: cannot read " << file << "\n";
      return 2;
    }
  }
  std::istream& in = file == "-" ? std::cin : stream;
  std::vector<Command> script;
  try {
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      // A '#' starts a comment unless it names the K-th match (NAME#K).
      for (std::size_t hash = text.find('#'); hash != std::string::npos; hash = text.find('#', hash + 1)) {
        // In "tap Coin#2 # again" the first # follows a letter and precedes a digit, so it stays;
        // the second follows a blank, so the text is cut there. A # at the start of a line is a
        // comment even before a digit.
        const bool ordinal = hash > 0 && text[hash - 1] != ' ' && text[hash - 1] != '\t' && hash + 1 < text.size() &&
                             std::isdigit(static_cast<unsigned char>(text[hash + 1]));
        if (!ordinal) {
          text.resize(hash);
          break;
        }
      }
      auto words = Split(text, line);
      if (!words.empty()) script.push_back({line, std::move(words)});
    }
    // Runs after the last line is read, so an error at the end of the script stops it before the
    // game is booted.
    Validate(script);
  } catch (const Failure& e) {
    std::cerr << "game_scenario: refused: " << e.what() << "\n";
    return 2;
  }
  // The runner lives until the script ends, and its destructor then takes down the game.
  return Runner().Run(script);
}
