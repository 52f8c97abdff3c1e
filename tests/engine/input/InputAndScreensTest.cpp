// One pointer event, two listeners: the input actions and the screens' event system. Each event
// reaches them in one order, whichever of the two was made first, and a map that a release
// enables never takes that release's finger for a press.
#include "tests/engine/input/InputTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/Button.h"

namespace {

using namespace input_test;
using engine::input::InputActionAsset;
using engine::input::MouseButton;
using engine_ui_test::Button;
using engine_ui_test::PointerEventData;
using Log = std::vector<std::string>;

// Tells the log of each pointer event the screens send it.
class ScreenRecorder : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
 public:
  explicit ScreenRecorder(Log* log) : log(log) {}
  void OnPointerDown(PointerEventData&) override { log->push_back("screen down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back("screen up"); }
  Log* log;
};

class InputAndScreens : public engine_ui_test::UiTest {
 public:
  // The event system first, as in the game: its frame-phase system is older than the input's.
  InputAndScreens() : events(MakeEventSystem()), canvas(MakeCanvas("Canvas")) {
    Devices::Reset();
    auto& image = MakeImage("Start", canvas.Object(), kButton, {300, 120});
    button = &image.Object().AddComponent<Button>();
    image.Object().AddComponent<ScreenRecorder>(&log);
    clicks = button->OnClick().AddListener([this] {
      log.push_back("screen click");
      if (onClick) onClick();
    });
  }
  ~InputAndScreens() override { Devices::Reset(); }

  void Watch(InputActionAsset& asset, const std::string& prefix = "") {
    for (auto& map : asset.ActionMaps())
      for (auto& action : map->Actions())
        for (auto* e : {&action->Started(), &action->Performed(), &action->Canceled()})
          subscriptions.push_back(e->Subscribe([this, prefix](const CallbackContext& c) { log.push_back(prefix + Show(c)); }));
  }

  static constexpr glm::vec2 kButton{540, 960};
  engine_ui_test::EventSystem& events;
  engine_ui_test::Canvas& canvas;
  Button* button = nullptr;
  std::function<void()> onClick;
  Log log;
  engine::Subscription clicks;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(InputAndScreens, EachEventReachesTheActionsFirstThenTheScreens) {
  auto asset = OneAction("Button", {"<Pointer>/press"});
  Watch(*asset);
  asset->Enable();
  for (auto device : {PointerDevice::Touchscreen, PointerDevice::Mouse}) {
    log.clear();
    // Both events in one frame: each is handled whole before the next.
    Devices::Press(device, kButton);
    Devices::Release(device, kButton);
    driver.Step();
    EXPECT_EQ(log, (Log{"started 1", "performed 1", "screen down", "canceled 0", "screen up", "screen click"}));
  }
}

struct EnableCase {
  const char* name;
  bool sameFrame;  // press and release fed in one frame
  PointerDevice device;
};

void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

class EnabledByARelease : public InputAndScreens, public ::testing::WithParamInterface<EnableCase> {
 public:
  void Tap() {
    const EnableCase& c = GetParam();
    Devices::Press(c.device, kButton);
    if (!c.sameFrame) driver.Step();
    Devices::Release(c.device, kButton);
    driver.Step();
    driver.Step();
  }
};

// A button's click (the release) enables a map whose press checks the controls' initial state:
// the finger that clicked is up by then, so nothing is pressed until the next press.
TEST_P(EnabledByARelease, AClickThatEnablesAMapIsNoPressOfIt) {
  auto run = OneAction("Button", {"<Touchscreen>/press", "<Mouse>/leftButton"}, true);
  Watch(*run, "run ");
  onClick = [&] { run->Enable(); };
  Tap();
  EXPECT_EQ(log, (Log{"screen down", "screen up", "screen click"}));
  EXPECT_TRUE(run->Enabled());
  log.clear();
  Devices::Press(GetParam().device, {100, 100});
  driver.Step();
  EXPECT_EQ(log, (Log{"run started 1", "run performed 1"}));
}

// The same when the map is enabled by another action's release.
TEST_P(EnabledByARelease, AnActionsReleaseThatEnablesAMapIsNoPressOfIt) {
  auto gameplay = OneAction("Button", {"<Pointer>/press"});
  auto run = OneAction("Button", {"<Touchscreen>/press", "<Mouse>/leftButton"}, true);
  Watch(*run, "run ");
  gameplay->Enable();
  auto sub = gameplay->FindAction("A")->Canceled().Subscribe([&](const CallbackContext&) { run->Enable(); });
  Tap();
  EXPECT_EQ(log, (Log{"screen down", "screen up", "screen click"}));
  EXPECT_TRUE(run->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, EnabledByARelease,
                         ::testing::Values(EnableCase{"TouchInTwoFrames", false, PointerDevice::Touchscreen},
                                           EnableCase{"TouchInOneFrame", true, PointerDevice::Touchscreen},
                                           EnableCase{"MouseInTwoFrames", false, PointerDevice::Mouse},
                                           EnableCase{"MouseInOneFrame", true, PointerDevice::Mouse}),
                         [](const auto& info) { return std::string(info.param.name); });

// A map enabled by a press still finds that finger down: the initial-state check holds.
TEST_F(InputAndScreens, AMapEnabledByAPressFindsTheFingerDown) {
  auto run = OneAction("Button", {"<Touchscreen>/press"}, true);
  Watch(*run, "run ");
  auto gameplay = OneAction("Button", {"<Pointer>/press"});
  gameplay->Enable();
  auto sub = gameplay->FindAction("A")->Performed().Subscribe([&](const CallbackContext&) { run->Enable(); });
  Devices::Press(PointerDevice::Touchscreen, kButton);
  driver.Step();
  EXPECT_EQ(log, (Log{"run started 1", "run performed 1", "screen down"}));
}

// Pointer events go to the screens in the input phase, in the order fed, as the devices took them.
TEST_F(InputTest, PointerEventsReachTheScreensInTheInputPhase) {
  engine::ui::PointerInput::Clear();
  Devices::Press(PointerDevice::Touchscreen, {3, 4});
  Devices::Move(PointerDevice::Mouse, {7, 8});
  Devices::Release(PointerDevice::Mouse, {9, 8}, MouseButton::Right);
  Devices::Scroll({0, 120});
  Devices::KeyDown("a");
  EXPECT_EQ(engine::ui::PointerInput::Pending(), 0u);  // not before the frame
  driver.Step();
  auto events = engine::ui::PointerInput::Take();  // no event system here to take them
  ASSERT_EQ(events.size(), 4u);
  using K = engine::ui::PointerInput::Event::Kind;
  EXPECT_EQ(events[0].kind, K::Down);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_EQ(events[0].position, glm::vec2(3, 4));
  EXPECT_EQ(events[1].kind, K::Move);
  EXPECT_EQ(events[1].pointerId, engine::ui::PointerInput::kMouseId);
  EXPECT_EQ(events[2].kind, K::Up);
  EXPECT_EQ(events[2].button, engine::ui::PointerButton::Right);
  EXPECT_EQ(events[3].kind, K::Scroll);
  EXPECT_EQ(events[3].position, glm::vec2(9, 8));
  EXPECT_EQ(events[3].delta, glm::vec2(0, 120));
}

}  // namespace
