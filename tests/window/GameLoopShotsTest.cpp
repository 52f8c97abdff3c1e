// The whole game booted in a real window and played as a player plays it: the merge table with its
// hints, a run with the boost popup and the steering hint, the finish, the end-of-run screen with
// its multiplier, the level path, a boss run with its banner, aiming hint and volley, and after a
// restart the other boost popup. Every screen is shot at 540 x 960 and checked for what it must
// show; with FORGERUN_KEEP_SHOTS set the PNGs are kept there.
#include "WindowFixture.h"

#include "1CodeBase/Data/LevelManagerData.h"
#include "1CodeBase/Data/MergeTableData.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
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
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "engine/camera/Camera.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "harness/GameHarness.h"
#include "harness/SceneQueries.h"
#include "harness/ScreenLayout.h"
#include "publisher-sdk/Platform/AdMediation.h"
#include "publisher-sdk/Platform/DesktopAdMediation.h"


#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <typeinfo>

namespace forgerun::window_tests {
namespace {

using namespace _1CodeBase;
using engine::input::Devices;
using engine::input::PointerDevice;
using Infrastructure::StateManagement::GameStateMachine;

using forgerun::testing::ScreenPoint;

// The window's shape: the reference phone, a larger one, a tall one and a tablet.
class GameLoopShots : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  int kWidth = 540;
  int kHeight = 960;
  // The crowd's first row runs this far behind the player object.
  static constexpr float kFrontRowZ = -6.5f;

  void SetUp() override {
    kWidth = GetParam().x;
    kHeight = GetParam().y;
    std::string whyNot;
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = "game loop";
    _window = engine::Window::Open(options, &whyNot);
    if (!_window) GTEST_SKIP() << "no window here: " << whyNot;
    Devices::Reset();
    engine::ui::PointerInput::Clear();
    std::string pattern = (std::filesystem::temp_directory_path() / "game-loop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    _background = engine::RenderSettings::BackgroundColor();
    _ambient = engine::RenderSettings::Ambient();
  }

  void TearDown() override {
    // The game and its driver go before the window, which the driver was built on.
    Quit();
    _window.reset();
    Devices::Reset();
    engine::ui::PointerInput::Clear();
    // An empty path means that SetUp ended before a folder was made.
    if (!_dir.empty()) std::filesystem::remove_all(_dir);
    engine::RenderSettings::BackgroundColor() = _background;
    engine::RenderSettings::Ambient() = _ambient;
  }

  // A new process on the saves of the last one (the first time, a fresh folder), with records
  // first written as `plant` says.
  void Start(const std::function<void(Services::SaveLoad::SaveLoadService&)>& plant) {
    testing::GameHarness::Options options;
    options.seed = 5;
    options.dataDir = _dir / "data";
    options.ads = true;
    if (_game) options.clockStart = _game->Clock().UtcNow();
    Quit();
    std::filesystem::create_directories(options.dataDir);
    _game = std::make_unique<testing::GameHarness>(options);
    {
      Services::SaveLoad::SaveLoadService saves;
      plant(saves);
    }
    _driver = std::make_unique<engine::WindowDriver>(_game->Engine(), *_window);
    _game->Boot();
    // The desktop's default test ads show a banner along the bottom; the harness's mediation fake
    // draws none, so the desktop stand-in's strip is put on screen for every shot.
    _banner = std::make_shared<Stellkit::DesktopAdMediation>();
    _banner->ShowBanner("test-banner");
  }

  // As closing the window does.
  void Quit() {
    if (!_game) return;
    _game->Engine().SetFocus(false);
    _game->Engine().Quit();
    _driver.reset();
    _banner.reset();
    _game.reset();
  }

  // ---- frames, with every ad ended as soon as it shows: a rewarded one with its reward
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      _driver->Frame(engine::WindowDriver::kFrameDelta);
      _game->EndAdOnScreen();
    }
  }
  // Takes 60 frames for a second and rounds to the nearest frame: 1.2 seconds give 72 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Asks before each frame and once more after the last, so a condition that comes true on the
  // final frame still counts. The condition runs once per frame, which SteerUntil uses to move the
  // finger.
  bool Until(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }

  // ---- the game's objects
  Infrastructure::Factories::IGameFactory& Factory() {
    // Resolved afresh on each call, because a restart replaces the game behind it.
    return engine::di::ProjectContext::Get().Resolve<Infrastructure::Factories::IGameFactory>();
  }
  static std::string State() { return forgerun::testing::CurrentStateName(); }
  bool InState(const std::string& name) { return State() == name; }
  GameLogic::LevelLogic::Level* Level() { return Factory().LevelManager()->CurrentLevel(); }
  // Dereferences at once, so call it when the player has been created. Level(), by contrast, hands
  // out a pointer that may be null.
  GameLogic::PlayerLogic::Player& Player() { return *Factory().Player(); }

  void ForEachObject(const std::function<void(engine::SceneObject&)>& visit) {
    forgerun::testing::ForEachObject(_game->Engine(), visit);
  }
  struct Match {
    engine::SceneObject* object;
    glm::vec2 at;
  };
  // The k-th active match on screen, the top row first, each row left to right.
  std::optional<Match> Locate(const std::string& name, std::size_t k = 1) {
    // k counts from 1, so 0 must not be passed. Too few matches give an empty result.
    auto found = forgerun::testing::FindOnScreen(_game->Engine(), name, true);
    if (found.size() < k) return std::nullopt;
    return Match{found[k - 1].object, found[k - 1].at};
  }
  // Takes the first object of that name in visiting order, active or not, unlike Locate, which
  // looks for active ones on screen.
  engine::SceneObject* Named(const std::string& name) {
    engine::SceneObject* first = nullptr;
    ForEachObject([&](engine::SceneObject& o) {
      if (!first && o.Name() == name) first = &o;
    });
    return first;
  }
  engine::SceneObject& Screen(const std::string& name) {
    auto* screen = Named(name);
    // Throws because the function returns a reference and has nothing to return for a missing
    // screen; the exception ends the test.
    if (!screen) throw std::runtime_error("no screen " + name);
    return *screen;
  }

  // ---- a finger on the touch screen
  void Press(glm::vec2 at) {
    // The finger is moved to the place before it goes down, so the press doesn't begin with a jump
    // from its old position. The frame after it lets the game see press and release separately.
    Devices::Move(PointerDevice::Touchscreen, at);
    Devices::Press(PointerDevice::Touchscreen, at);
    Frames(1);
  }
  void Release(glm::vec2 at) {
    Devices::Release(PointerDevice::Touchscreen, at);
    Frames(1);
  }
  void Tap(const engine::SceneObject* o) {
    // A failed ASSERT leaves just this helper, not the test that called it. The same holds for the
    // other helpers here.
    ASSERT_TRUE(o && o->ActiveInHierarchy());
    const glm::vec2 at = engine::ui::RectTransform::Of(*o)->ScreenRect().Center();
    Press(at);
    Release(at);
  }
  void Tap(const std::string& name) {
    // Finds the target by its place on screen and taps the first match, so a name shared by
    // several visible objects hits the topmost, then leftmost.
    auto match = Locate(name);
    ASSERT_TRUE(match) << "no active, visible " << name << " in " << State();
    Press(match->at);
    Release(match->at);
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    Press(from);
    // Twenty steps of 5% with a frame after each, so the game sees a movement and not a jump. The
    // last step lands exactly on `to`.
    for (int i = 1; i <= 20; ++i) {
      Devices::Move(PointerDevice::Touchscreen, glm::mix(from, to, static_cast<float>(i) / 20.0f));
      Frames(1);
    }
    Release(to);
  }
  // Where the materials lying on the table's places are on screen, place by place.
  std::vector<glm::vec2> MaterialsOnTable() {
    std::vector<glm::vec2> at;
    // Empty places, items that aren't materials and materials off the screen are left out, so an
    // index in the result is not a slot index.
    for (auto& slot : Factory().MergeTable()->_materialSlots)
      if (auto* material = slot ? dynamic_cast<GameLogic::MergeTableLogic::TableMaterial*>(slot->SlotItem()) : nullptr)
        if (auto p = ScreenPoint(material->Object())) at.push_back(*p);
    return at;
  }
  glm::vec2 SwordSlotAt(int32_t index) {
    for (auto& slot : Factory().MergeTable()->SwordSlots)
      if (slot && slot->Index == index)
        if (auto p = ScreenPoint(slot->Object())) return *p;
    // The failure doesn't stop the test; the caller goes on with the point (0, 0).
    ADD_FAILURE() << "no sword slot " << index << " on screen";
    return {};
  }

  // Where a player steers: through the gate of the next pair that leaves the most swords, else
  // to the side away from an anvil or obstacle ahead, else down the middle.
  float SteerX() {
    auto* level = Level();
    if (!level) return 0.0f;
    // Gates and hazards are judged from the crowd's first row. With the player at z 20 the front
    // is at 13.5, and gates between 12.5 and 38.5 are considered.
    const float front = Player().GetTransform().Position().z + kFrontRowZ;
    const float swords = static_cast<float>(Player().PlayerWeapons->Weapons.size());
    using GameLogic::Gates::OperationTypes;
    // Foretells the crowd's size after a gate. Ten swords become 15 by adding 5, 20 by doubling
    // and 2.5 by dividing by 4; fractions and negative results do no harm, as the numbers are just
    // compared. A gate without an operation leaves the size as it is.
    auto outcome = [swords](const engine::SceneObject& gate) {
      auto* op = gate.GetComponent<GameLogic::Gates::IOperationGate>();
      if (!op) return swords;
      const auto m = static_cast<float>(op->Modifier());
      switch (op->OperationType()) {
        case OperationTypes::Add: return swords + m;
        case OperationTypes::Subtract: return swords - m;
        case OperationTypes::Multiply: return swords * m;
        // The guard keeps a zero modifier from dividing.
        case OperationTypes::Divide: return m > 0.0f ? swords / m : swords;
      }
      return swords;
    };
    const engine::SceneObject* next = nullptr;
    for (auto& g : level->Object().FindChild("GatesHolder")->Children()) {
      const float gz = g->GetTransform().Position().z;
      // Keeps the nearest pair in range. A pair stays chosen until the front is a unit past it, so
      // the crowd doesn't swerve while going through.
      if (gz > front - 1.0f && gz < front + 25.0f && (!next || gz < next->GetTransform().Position().z)) next = g.get();
    }
    if (next) {
      auto* pair = next->GetComponent<GameLogic::Gates::GatePair>();
      // A pair that lacks a gate is passed over, and the hazards below decide. With equal outcomes
      // the left gate wins.
      if (pair && pair->LeftGate && pair->RightGate)
        return (outcome(*pair->LeftGate) >= outcome(*pair->RightGate) ? pair->LeftGate : pair->RightGate)
            ->GetTransform()
            .Position()
            .x;
    }
    // The first hazard in range decides, anvils before obstacles, and not necessarily the nearest.
    // The range reaches 6 units behind the front because the rows at the back still have to pass.
    // A hazard at x 2 sends the crowd to -4, one at x -2 or 0 to 4.
    for (const char* holder : {"AnvilsHolder", "ObstaclesHolder"})
      for (auto& hazard : level->Object().FindChild(holder)->Children()) {
        const glm::vec3 p = hazard->GetTransform().Position();
        if (p.z > front - 6.0f && p.z < front + 20.0f) return p.x > 0.0f ? -4.0f : 4.0f;
      }
    return 0.0f;
  }

  // The finger steers through the gates until `done` holds; it goes down first where it is not.
  // The steering follows the finger's movement, so each frame it moves by what is still missing.
  bool SteerUntil(const std::function<bool()>& done, int maxFrames) {
    // A finger that is already down is kept, so calls can follow each other without a new press.
    if (!Devices::IsPressed(PointerDevice::Touchscreen)) Press({kWidth / 2.0f, kHeight * 0.3f});
    auto& movement = *Player().PlayerMovement;
    auto run = engine::di::ProjectContext::Get().Resolve<Services::Input::IInputService>().Actions().Run();
    return Until(
        [&] {
          if (done()) return true;
          // While the run input is disabled the finger stays still, since its movement would not
          // steer.
          if (!run.enabled()) return false;
          const glm::vec2 finger = Devices::Position(PointerDevice::Touchscreen);
          // Turns the missing distance into pixels. With 2 units missing and a sensitivity of
          // 0.02, the finger would move by 100 pixels. It is worked out anew each frame, so what
          // one move misses the next makes up.
          const float x = finger.x + (SteerX() - movement.TargetX()) / movement._sensitivity;
          // The finger stays between x 5 and 535, so near the edge it may move less than wanted.
          Devices::Move(PointerDevice::Touchscreen, {std::clamp(x, 5.0f, kWidth - 5.0f), finger.y});
          return false;
        },
        maxFrames);
  }
  void LiftFinger() {
    // Releases at the finger's present place, so that lifting it adds no steering. Does nothing if
    // no finger is down.
    if (Devices::IsPressed(PointerDevice::Touchscreen)) Release(Devices::Position(PointerDevice::Touchscreen));
  }

  // ---- the pictures, each named for its screen and the window's size, and each checked for
  // what covers what
  Shot Shoot(const std::string& screen) {
    const std::string name = screen + "-" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ".png";
    const std::string path = (_dir / name).string();
    EXPECT_TRUE(_driver->Frame(engine::WindowDriver::kFrameDelta, path));
    Shot shot;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4);
    EXPECT_NE(data, nullptr) << "no PNG at " << path;
    if (data) {
      shot.rgba.assign(data, data + static_cast<std::size_t>(shot.width) * shot.height * 4);
      stbi_image_free(data);
    }
    if (const char* dir = std::getenv("FORGERUN_KEEP_SHOTS")) {
      std::filesystem::create_directories(dir);
      std::filesystem::copy_file(path, std::filesystem::path(dir) / name, std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_GT(Colours(shot, {0.0f, 0.0f, static_cast<float>(shot.width), static_cast<float>(shot.height)}), 8u)
        << name << " is nearly one colour";
    EXPECT_EQ(shot.width, kWidth) << name;
    EXPECT_EQ(shot.height, kHeight) << name;
    for (const auto& fault : testing::LayoutFaults(_game->Engine(), {kWidth, kHeight})) ADD_FAILURE() << name << ": " << fault;
    return shot;
  }
  // How many distinct colours (in steps of 1/16) a screen rectangle shows.
  static std::size_t Colours(const Shot& shot, glm::vec4 r) {
    std::set<int> seen;
    for (float y = std::max(r.y, 0.0f); y < std::min(r.y + r.w, static_cast<float>(shot.height)); y += 2.0f)
      for (float x = std::max(r.x, 0.0f); x < std::min(r.x + r.z, static_cast<float>(shot.width)); x += 2.0f) {
        const glm::ivec3 c = glm::ivec3(shot.AtScreen({x, y}) * 15.0f + 0.5f);
        seen.insert(c.r * 256 + c.g * 16 + c.b);
      }
    return seen.size();
  }
  static glm::vec4 RectOf(const engine::SceneObject& o) {
    const auto r = engine::ui::RectTransform::Of(o)->ScreenRect();
    return {r.min.x, r.min.y, r.size.x, r.size.y};
  }
  // A screen element is shown: active, inside the window and not one flat colour.
  void ExpectShown(const Shot& shot, const engine::SceneObject* o, const std::string& what) {
    ASSERT_NE(o, nullptr) << what;
    EXPECT_TRUE(o->ActiveInHierarchy()) << what << " is off";
    const glm::vec4 r = RectOf(*o);
    EXPECT_GE(r.x, -1.0f) << what << " leaves the window on the left";
    EXPECT_GE(r.y, -1.0f) << what << " leaves the window at the bottom";
    EXPECT_LE(r.x + r.z, kWidth + 1.0f) << what << " leaves the window on the right";
    EXPECT_LE(r.y + r.w, kHeight + 1.0f) << what << " leaves the window at the top";
    EXPECT_GT(Colours(shot, r), 1u) << what << " shows nothing";
  }
  // A text fits its box, wrapping only where it breaks its lines itself, and has its glyphs
  // drawn: along the middle of its box they differ from the box's edge.
  void ExpectText(const Shot& shot, const engine::SceneObject* o, const std::string& what) {
    ASSERT_NE(o, nullptr) << what;
    EXPECT_TRUE(o->ActiveInHierarchy()) << what << " is off";
    auto* text = o->GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr) << what;
    const glm::vec2 box = engine::ui::RectTransform::Of(*o)->Size();
    const auto lines = text->Lines(0.0f).size();
    EXPECT_EQ(text->Lines(box.x).size(), lines) << what << " \"" << text->GetText() << "\" is too wide for its box";
    EXPECT_LE(text->HeightOfLines(static_cast<int>(lines)), box.y + 0.5f)
        << what << " \"" << text->GetText() << "\" is too tall for its box";
    const auto r = engine::ui::RectTransform::Of(*o)->ScreenRect();
    bool seen = false;
    for (float row : {0.3f, 0.5f, 0.7f}) {
      const float y = r.min.y + r.size.y * row;
      const glm::vec3 edge = shot.AtScreen({std::max(r.min.x + 1.0f, 0.0f), y});
      for (float x = std::max(r.min.x, 0.0f); x < std::min(r.min.x + r.size.x, kWidth - 1.0f) && !seen; x += 1.0f)
        seen = glm::length(shot.AtScreen({x, y}) - edge) > 0.3f;
    }
    EXPECT_TRUE(seen) << what << " shows no text";
  }
  // Every text shown on a screen fits its box.
  void ExpectTextsFit(const engine::SceneObject& screen, const std::string& what) {
    for (auto* text : screen.FindComponentsInChildren<engine::ui::Text>(false)) {
      if (!text->Object().ActiveInHierarchy() || text->GetText().empty()) continue;
      const glm::vec2 box = engine::ui::RectTransform::Of(text->Object())->Size();
      const auto lines = text->Lines(0.0f).size();
      EXPECT_EQ(text->Lines(box.x).size(), lines)
          << what << ": " << text->Object().Name() << " \"" << text->GetText() << "\" is too wide for its box";
      EXPECT_LE(text->HeightOfLines(static_cast<int>(lines)), box.y + 0.5f)
          << what << ": " << text->Object().Name() << " \"" << text->GetText() << "\" is too tall for its box";
    }
  }
  // At least that share of the crowd's swords is on screen.
  void ExpectCrowdInView(const std::string& when, float share = 0.5f) {
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    int seen = 0, all = 0;
    for (auto& sword : Player().PlayerWeapons->Weapons)
      if (auto* o = sword.Get()) {
        ++all;
        const glm::vec3 s = camera->WorldToScreen(o->GetTransform().Position());
        if (s.z > 0.0f && s.x >= 0.0f && s.x < kWidth && s.y >= 0.0f && s.y < kHeight) ++seen;
      }
    EXPECT_GT(all, 0) << when;
    EXPECT_GE(static_cast<float>(seen), share * static_cast<float>(all))
        << "the crowd is out of view " << when << ": " << seen << " of " << all;
  }
  static const engine::SceneObject* Path(const engine::SceneObject& root, const std::string& path) {
    const engine::SceneObject* at = &root;
    std::size_t start = 0;
    while (at) {
      const auto end = path.find('/', start);
      at = at->FindChild(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return at;
  }

  std::unique_ptr<engine::Window> _window;
  std::unique_ptr<testing::GameHarness> _game;
  std::unique_ptr<engine::WindowDriver> _driver;
  std::shared_ptr<Stellkit::DesktopAdMediation> _banner;
  std::filesystem::path _dir;
  glm::vec4 _background{0.0f};
  glm::vec4 _ambient{0.0f};
};

TEST_P(GameLoopShots, EveryScreenOfTheLoop) {
  // A returning player: three runs done, the fourth of its stage next, so the run after it ends
  // at a boss; a sword holder and handle already forged (a bare sword would die at the first
  // enemy), the blade slot free for the merge hints, which have not been shown yet.
  Start([](Services::SaveLoad::SaveLoadService& saves) {
    Data::LevelManagerData progress;
    progress.RunsCompleted = 3;
    progress.CurrentStageRunsCompleted = 4;
    progress.LastCompletedLevelIndex = 2;
    progress.WasCurrentLevelTargetShown = true;
    saves.SaveLevelManagerData(progress);
    Data::MergeTableData table;
    table.SwordLevels = {4, 5};
    table.SwordSlotIndexes = {1, 2};
    table.MaxUnlockedMaterialLevel = 5;
    table.AvailableMergeCount = 3;
    saves.SaveMergeTableData(table);
  });
  ASSERT_TRUE(Until([&] { return InState("MergeTableState"); }, 900)) << State();
  Frames(30);
  auto& table = Screen("MergeTable_Canvas");
  auto& tutorials = Screen("Tutorial_Canvas");
  auto* mergeHint = Path(tutorials, "MergeTutorial/Tutorial");
  auto* hand = Path(*mergeHint, "HandIcon");
  {
    Shot shot = Shoot("loop-01-merge-table-buy-hint");
    ExpectTextsFit(table, "merge table");
    ExpectTextsFit(tutorials, "merge hint");
    ExpectTextsFit(Screen("Currency_Canvas"), "coins");
    ExpectShown(shot, Path(table, "BuyMaterialButton"), "buy button");
    ExpectShown(shot, Path(table, "StartButton"), "start button");
    ExpectShown(shot, hand, "hand");
    ExpectText(shot, Path(*mergeHint, "TutorialTextHolder/TutorialText"), "hint text");
  }
  // Two purchases; the hand then slides from one material to the other.
  Tap("BuyMaterialButton");
  Frames(20);
  Tap("BuyMaterialButton");
  Seconds(1.2f);
  {
    Shot shot = Shoot("loop-02-merge-hint");
    ExpectShown(shot, hand, "hand");
  }
  auto bought = MaterialsOnTable();
  ASSERT_EQ(bought.size(), 2u);
  Drag(bought[0], bought[1]);
  Seconds(1.0f);
  {
    Shot shot = Shoot("loop-03-sword-hint");
    ExpectShown(shot, hand, "hand");
  }
  auto merged = MaterialsOnTable();
  ASSERT_EQ(merged.size(), 1u) << "the two merged";
  Drag(merged[0], SwordSlotAt(0));
  Seconds(1.0f);
  {
    Shot shot = Shoot("loop-04-start-hint");
    ExpectShown(shot, hand, "hand");
    ExpectText(shot, Path(table, "StartButton/Text"), "START");
  }

  // The fourth run offers extra swords; its "no thanks" comes a moment later.
  Tap("StartButton");
  ASSERT_TRUE(Until([&] { return InState("LevelState"); }, 120)) << State();
  EXPECT_FALSE(mergeHint->ActiveInHierarchy()) << "the merge hints end with the start";
  auto& run = Screen("Level_Canvas");
  auto* popup = Path(run, "WatchAdForSwordsAddPopup/Popup");
  ASSERT_TRUE(Until([&] { return Path(*popup, "NoThanksButton")->ActiveInHierarchy(); }, 240));
  Frames(10);
  {
    Shot shot = Shoot("loop-05-popup-add-swords");
    ExpectTextsFit(*popup, "extra swords");
    ExpectShown(shot, Path(*popup, "Card"), "card");
    ExpectText(shot, Path(*popup, "AddSwordsText"), "ADD 5 SWORDS!");
    ExpectShown(shot, Path(*popup, "WatchAdButton"), "watch button");
    ExpectText(shot, Path(*popup, "NoThanksButton/Text"), "no thanks");
  }
  const auto swords = Player().PlayerWeapons->Weapons.size();
  Tap("WatchAdButton");
  Frames(5);
  EXPECT_FALSE(popup->ActiveInHierarchy());
  EXPECT_EQ(Player().PlayerWeapons->Weapons.size(), swords + 5) << "the ad's swords joined the crowd";

  // The steering hint comes three and a half seconds after the start.
  auto* steer = Path(tutorials, "MovementTutorial/Tutorial");
  ASSERT_TRUE(Until([&] { return steer->ActiveInHierarchy(); }, 300));
  Seconds(0.5f);
  {
    Shot shot = Shoot("loop-06-run-steering-hint");
    ExpectTextsFit(*steer, "steering hint");
    ExpectShown(shot, Path(*steer, "HandIcon"), "hand");
    ExpectText(shot, Path(*steer, "TutorialTextHolder/TutorialText"), "SWIPE TO STEER");
    ExpectShown(shot, Path(run, "LevelProgressBar"), "progress bar");
    ExpectCrowdInView("at the start");
  }

  // The run: steered through the better gates to the finish.
  bool finished = false, ended = false;
  auto finishSub = GameLogic::FinishLogic::Finish::OnFinishEntered.Subscribe([&](auto*) { finished = true; });
  auto endSub = GameLogic::LevelLogic::Level::OnLevelFinished.Subscribe([&](auto*) { ended = true; });
  SteerUntil([] { return false; }, 150);
  EXPECT_FALSE(steer->ActiveInHierarchy()) << "steering took the hint away";
  {
    Shot shot = Shoot("loop-07-run");
    ExpectShown(shot, Path(run, "LevelProgressBar"), "progress bar");
    ExpectShown(shot, Path(run, "LevelProgressBar/CurrentLevelIcon"), "this level's icon");
    ExpectShown(shot, Path(run, "LevelProgressBar/NextLevelIcon"), "the next level's icon");
    // Small, and clear of the track ahead, where the gates come into view.
    const glm::vec4 bar = RectOf(*Path(run, "LevelProgressBar"));
    EXPECT_LT(bar.z * bar.w, 0.03f * kWidth * kHeight) << "the progress bar is not small";
    for (float side : {-8.0f, 0.0f, 8.0f}) {
      const glm::vec3 p = engine::Camera::Main()->WorldToScreen(Player().GetTransform().Position() +
                                                                 glm::vec3(side, -3.0f, 60.0f));
      EXPECT_FALSE(p.x >= bar.x && p.x <= bar.x + bar.z && p.y >= bar.y && p.y <= bar.y + bar.w)
          << "the progress bar covers the track ahead at " << p.x << ", " << p.y;
    }
    ExpectCrowdInView("running");
  }
  ASSERT_TRUE(SteerUntil([&] { return finished || ended; }, 60 * 60));
  ASSERT_TRUE(finished) << "the crowd died before the finish";
  LiftFinger();
  // The picture of the moment the first prism breaks: the crowd at it and the coins it pays.
  const auto& prisms = Level()->Finish->_prisms;
  const GameLogic::FinishLogic::FinishPrism* broken = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        for (const auto& p : prisms)
          if (p && p->PrismModel && !p->PrismModel->ActiveSelf()) broken = p.Get();
        return broken != nullptr || ended;
      },
      60 * 3));
  ASSERT_NE(broken, nullptr) << "the run ended before a prism broke";
  Frames(6);
  {
    Shot shot = Shoot("loop-08-finish");
    EXPECT_FALSE(Level()->IsBossLevel);
    EXPECT_FALSE(Path(run, "LevelProgressBar")->ActiveInHierarchy()) << "no progress bar at the finish";
    // The rows behind are below the picture while the first ones strike the prisms.
    ExpectCrowdInView("at the finish", 0.15f);
    auto* camera = engine::Camera::Main();
    for (glm::vec3 at : {broken->GetTransform().Position(), broken->GetTransform().Position() + glm::vec3(0, 2.8f, 0)}) {
      const glm::vec3 s = camera->WorldToScreen(at);
      EXPECT_TRUE(s.z > 0.0f && s.x >= 0.0f && s.x < kWidth && s.y >= 0.0f && s.y < kHeight * 0.9f)
          << "the broken prism and its coins are out of view at " << s.x << ", " << s.y;
    }
  }
  ASSERT_TRUE(Until([&] { return ended; }, 60 * 30));
  EXPECT_TRUE(Level()->IsCompleted());
  auto* panel = Path(run, "Panel");
  ASSERT_TRUE(Until([&] { return Path(*panel, "NoThanksButton")->ActiveInHierarchy(); }, 60 * 8));
  Seconds(0.3f);
  {
    Shot shot = Shoot("loop-09-end-of-run");
    ExpectTextsFit(*panel, "end of run");
    ExpectText(shot, Path(*panel, "LevelResultText"), "result");
    EXPECT_EQ(Path(*panel, "LevelResultText")->GetComponent<engine::ui::Text>()->GetText(), "Level 4 completed!");
    ExpectShown(shot, Path(*panel, "MultiplierBar"), "multiplier bar");
    ExpectShown(shot, Path(*panel, "MultiplierBar/Pointer"), "its pointer");
    ExpectText(shot, Path(*panel, "Reward/AmountText"), "reward");
    ExpectShown(shot, Path(*panel, "AdButton"), "multiply button");
    ExpectText(shot, Path(*panel, "AdButton/AdButtonText"), "MULTIPLY");
    ExpectText(shot, Path(*panel, "NoThanksButton/Text"), "no thanks");
  }
  const int32_t coins = Factory().Wallet()->CoinsAmount();
  Tap("AdButton");
  ASSERT_TRUE(Until([&] { return InState("MergeTableState"); }, 60 * 6)) << State();
  EXPECT_GT(Factory().Wallet()->CoinsAmount(), coins) << "the multiplied reward was paid";
  Frames(30);

  // Back at the table the calendar greets a new day; its reward is claimed.
  auto* calendar = Path(Screen("DailyCalendar_Canvas"), "Panel");
  if (calendar->ActiveInHierarchy()) {
    Shot shot = Shoot("loop-10-daily-calendar");
    ExpectTextsFit(*calendar, "calendar");
    ExpectText(shot, Path(*calendar, "Title"), "Daily rewards");
    ExpectText(shot, Path(*calendar, "ClaimButton/Text"), "Claim");
    Tap("ClaimButton");
    Seconds(1.5f);
    Tap("CloseButton");
    ASSERT_TRUE(Until([&] { return !calendar->ActiveInHierarchy(); }, 60));
    Frames(30);
  }
  {
    Shot shot = Shoot("loop-11-merge-table");
    ExpectTextsFit(table, "merge table");
    ExpectShown(shot, Path(table, "StartButton"), "start button");
    ExpectShown(shot, Path(table, "HomeButton"), "home button");
    EXPECT_FALSE(mergeHint->ActiveInHierarchy()) << "the merge hints are done";
  }
  // The settings panel and the books, opened over the table and closed again.
  Tap("OpenButton");
  Frames(10);
  auto* settings = Path(Screen("Settings_Canvas"), "SettingsPanel/Panel");
  {
    Shot shot = Shoot("loop-11-settings");
    ExpectText(shot, Path(*settings, "Title"), "Settings");
  }
  Tap(Path(*settings, "CloseButton"));
  Frames(10);
  EXPECT_FALSE(settings->ActiveInHierarchy());
  auto* books = Path(Screen("EnchantmentBooks_Canvas"), "Panel");
  Tap("EnchantmentBooksButton");
  Frames(30);
  {
    Shot shot = Shoot("loop-11-books");
    ExpectText(shot, Path(*books, "Title"), "Enchantment books");
  }
  Tap(Path(*books, "CloseButton"));
  Frames(10);
  EXPECT_FALSE(books->ActiveInHierarchy());

  // Home: the level path, the next level a boss.
  Tap("HomeButton");
  ASSERT_TRUE(Until([&] { return InState("MenuState"); }, 60)) << State();
  Frames(30);
  auto& path = Screen("LevelManager_Canvas");
  {
    Shot shot = Shoot("loop-12-level-path");
    ExpectTextsFit(path, "level path");
    ExpectText(shot, Path(path, "Title"), "LEVELS");
    ExpectShown(shot, Path(path, "Button"), "play button");
    ExpectText(shot, Path(path, "Button/Text"), "PLAY");
    int bosses = 0, icons = 0;
    ForEachObject([&](engine::SceneObject& o) {
      if (o.Name() == "BossLevelIcon" && o.ActiveInHierarchy()) ++bosses;
      if (o.Name() == "LevelIcon" && o.ActiveInHierarchy()) {
        ++icons;
        ExpectShown(shot, &o, "a level icon");
      }
    });
    EXPECT_EQ(icons, 5);
    EXPECT_GE(bosses, 1) << "the boss level is marked";
  }
  // Scrolled to either end, the list stays between its title and the play button.
  auto* list = Path(path, "ScrollRect")->GetComponent<engine::ui::ScrollRect>();
  ASSERT_NE(list, nullptr);
  for (float end : {1.0f, 0.0f}) {
    list->SetVerticalNormalizedPosition(end);
    Frames(2);
    for (const auto& fault : testing::LayoutFaults(_game->Engine(), {kWidth, kHeight}))
      ADD_FAILURE() << "the level path scrolled to " << end << ": " << fault;
  }
  Tap(Path(path, "Button"));
  ASSERT_TRUE(Until([&] { return InState("MergeTableState"); }, 60)) << State();
  Frames(10);

  // The boss run opens with its banner.
  Tap("StartButton");
  ASSERT_TRUE(Until([&] { return InState("LevelState"); }, 120)) << State();
  ASSERT_TRUE(Level()->IsBossLevel);
  auto* banner = Path(run, "BossLevelIntro/BossIntroPanel");
  Seconds(1.0f);
  {
    Shot shot = Shoot("loop-13-boss-banner");
    ExpectTextsFit(*banner, "boss banner");
    ExpectText(shot, Path(*banner, "Text"), "BOSS FIGHT");
  }
  finished = ended = false;
  ASSERT_TRUE(SteerUntil([&] { return finished || ended; }, 60 * 60));
  ASSERT_TRUE(finished) << "the crowd died before the boss";
  // At the boss the finger comes up; the aiming hint shows until the first aim.
  LiftFinger();
  auto* aimHint = Path(tutorials, "FinishTutorial/Tutorial");
  Seconds(1.5f);
  {
    Shot shot = Shoot("loop-14-boss-aim-hint");
    ExpectTextsFit(*aimHint, "aiming hint");
    ExpectShown(shot, Path(*aimHint, "HandIcon"), "hand");
    ExpectText(shot, Path(*aimHint, "TutorialTextHolder/TutorialText"), "AIM AT THE BOSS");
  }
  // The finger sweeps the screen until the crosshair finds the boss; the volley flies.
  auto& crosshair = *Player().FinishCrosshair;
  bool volleyOver = false;
  auto volleySub = GameLogic::PlayerLogic::Player::OnBossAttackFinish.Subscribe([&] { volleyOver = true; });
  Press({kWidth / 2.0f, kHeight / 2.0f});
  for (float y = kHeight * 0.2f; y < kHeight * 0.95f && !crosshair.BossAimed(); y += 12.0f)
    for (float x = kWidth * 0.1f; x < kWidth * 0.9f && !crosshair.BossAimed(); x += 12.0f) {
      Devices::Move(PointerDevice::Touchscreen, {x, y});
      Frames(1);
    }
  ASSERT_TRUE(crosshair.BossAimed()) << "nowhere on screen aims at the boss";
  EXPECT_FALSE(aimHint->ActiveInHierarchy()) << "the first aim takes the hint away";
  Seconds(0.9f);  // the first swords of the volley in the air
  {
    Shot shot = Shoot("loop-15-boss-fight");
    auto* boss = Level()->Finish->Boss.Get();
    ASSERT_NE(boss, nullptr);
    const glm::vec3 at = engine::Camera::Main()->WorldToScreen(boss->GetTransform().Position());
    EXPECT_TRUE(at.z > 0.0f && at.x > 0.0f && at.x < kWidth && at.y > 0.0f && at.y < kHeight) << "the boss is in view";
  }
  ASSERT_TRUE(Until([&] { return ended; }, 60 * 30));
  LiftFinger();
  ASSERT_TRUE(Until([&] { return Path(*panel, "NoThanksButton")->ActiveInHierarchy(); }, 60 * 8));
  Seconds(0.3f);
  {
    Shot shot = Shoot("loop-16-end-of-boss-run");
    ExpectTextsFit(*panel, "end of boss run");
    const std::string result = Path(*panel, "LevelResultText")->GetComponent<engine::ui::Text>()->GetText();
    EXPECT_TRUE(result == "BOSS Level completed!" || result == "BOSS Level failed :(") << result;
    ExpectText(shot, Path(*panel, "LevelResultText"), "result");
    ExpectShown(shot, Path(*panel, "MultiplierBar"), "multiplier bar");
    ExpectText(shot, Path(*panel, "NoThanksButton/Text"), "no thanks");
  }
  Tap("NoThanksButton");
  ASSERT_TRUE(Until([&] { return InState("MergeTableState"); }, 60 * 6)) << State();
  EXPECT_TRUE(_game->Errors().empty()) << _game->Errors().front();

  // The seventh run, after a restart: the sword upgrade is offered (a draw below one half).
  Start([](Services::SaveLoad::SaveLoadService& saves) {
    saves.LoadLevelManagerData();
    Data::LevelManagerData progress = saves.LevelManagerData();
    progress.RunsCompleted = 6;
    progress.CurrentStageRunsCompleted = 1;
    progress.WasCurrentLevelTargetShown = true;
    saves.SaveLevelManagerData(progress);
  });
  ASSERT_TRUE(Until([&] { return InState("MergeTableState"); }, 900)) << State();
  Frames(30);
  auto* calendarAgain = Path(Screen("DailyCalendar_Canvas"), "Panel");
  if (calendarAgain->ActiveInHierarchy()) {
    Tap("ClaimButton");
    Seconds(1.5f);
    Tap("CloseButton");
    Until([&] { return !calendarAgain->ActiveInHierarchy(); }, 60);
  }
  // Six runs done: the cages open beside the table's own buttons.
  {
    Shot shot = Shoot("loop-17-merge-table-cages");
    ExpectShown(shot, Path(Screen("MetaLayer_Canvas"), "MetaLayerButton"), "cages button");
  }
  Tap("MetaLayerButton");
  ASSERT_TRUE(Until([&] { return InState("MetaLayerState"); }, 120)) << State();
  Frames(60);
  auto* income = Path(Screen("MetaLayer_Canvas"), "PassiveIncomePanel");
  if (income->ActiveInHierarchy()) {
    Shoot("loop-17-offline-income");
    Tap(Path(*income, "CollectButton"));
    Frames(30);
  }
  Shoot("loop-17-cages");
  // Home leads to the level path, and play back to the table.
  Tap("HomeButton");
  ASSERT_TRUE(Until([&] { return InState("MenuState"); }, 120)) << State();
  Frames(10);
  Tap(Path(Screen("LevelManager_Canvas"), "Button"));
  ASSERT_TRUE(Until([&] { return InState("MergeTableState"); }, 120)) << State();
  Frames(10);
  engine::Random::Script({0.25});
  Tap("StartButton");
  ASSERT_TRUE(Until([&] { return InState("LevelState"); }, 120)) << State();
  EXPECT_EQ(engine::Random::ScriptedLeft(), 0u);
  auto* upgrade = Path(Screen("Level_Canvas"), "WatchAdForSwordUpgradePopup/Popup");
  ASSERT_TRUE(Until([&] { return Path(*upgrade, "NoThanksButton")->ActiveInHierarchy(); }, 240));
  Frames(10);
  {
    Shot shot = Shoot("loop-17-popup-upgrade");
    ExpectTextsFit(*upgrade, "sword upgrade");
    ExpectShown(shot, Path(*upgrade, "Card"), "card");
    ExpectText(shot, Path(*upgrade, "UpgradeSwordsText"), "UPGRADE SWORD");
    ExpectShown(shot, Path(*upgrade, "WatchAdButton"), "watch button");
    ExpectText(shot, Path(*upgrade, "NoThanksButton/Text"), "no thanks");
  }
  Tap("NoThanksButton");
  Frames(5);
  EXPECT_FALSE(upgrade->ActiveInHierarchy()) << "declined, the popup goes once its interstitial closes";
  EXPECT_TRUE(_game->Errors().empty()) << _game->Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameLoopShots,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(720, 1280), glm::ivec2(600, 1300),
                                           glm::ivec2(768, 1024)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace forgerun::window_tests
