/*
 * Drives synthetic touch, mouse and keyboard input through real action assets and checks which
 * callbacks come out, in which frame and with what value. A test builds an asset from JSON,
 * subscribes a log to its action, enables the asset and plays a list of feeds, one per engine
 * frame; the log's text entries are then compared as a whole, so a missing, extra or reordered
 * callback fails. Table cases cover action types, the 1D axis and enabling with a control held.
 * The later tests cover enable state, masks, callbacks that change assets, and device state
 * between engines.
 */
#include "tests/engine/input/InputTestSupport.h"

namespace {

using namespace input_test;
using engine::input::InputActionPhase;
using engine::input::MouseButton;
using Log = std::vector<std::string>;

// ---------------------------------------------------------------- device -> control -> action

struct PhaseCase {
  // Becomes the last part of the test's name, so it must be unique in its table and made of
  // letters and digits.
  const char* name;
  const char* type;
  std::vector<std::string> paths;
  // One entry per frame, counted from 1; Idle() is a frame without input and Both() puts two
  // events into the same frame.
  std::vector<Feed> frames;
  // Entries read "frame phase value": "3 canceled 0" is a cancel in the third frame with the value
  // back at zero. An empty list means that no callback may come at all.
  Log expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes. It has to stay in the namespace of PhaseCase.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class Phases : public InputTest, public ::testing::WithParamInterface<PhaseCase> {};

// The log subscribes before the asset is enabled, so a callback raised by enabling would be
// recorded too. It gets the address of the frame counter, not its value, and so stamps each entry
// with the frame then running.
TEST_P(Phases, CallbacksPerFrame) {
  const PhaseCase& c = GetParam();
  auto asset = OneAction(c.type, c.paths);
  actions.Watch(*asset->FindAction("A"), &frame);
  asset->Enable();
  Play(c.frames);
  EXPECT_EQ(actions.entries, c.expected);
}

// Mouse moves give absolute positions, and the expected deltas are differences: moves to 3 and
// then 6 in two frames report 3 twice, while moves to 2 and 5 within one frame report the running
// sums 2 and 5. The next frame without movement brings the delta back to 0, which a Value action
// reports as canceled and a PassThrough action as one more performed. A position has no such
// return, so lifting the finger at (7,6) raises nothing. With two bindings, letting go of the
// mouse in frame 3 is silent because the touch still holds the button until frame 4.
INSTANTIATE_TEST_SUITE_P(
    Types, Phases,
    ::testing::Values(
        PhaseCase{"ButtonPressAndRelease", "Button", {"<Touchscreen>/press"},
                  {TouchDown(10, 10), Idle(), TouchUp(10, 10), Idle()},
                  {"1 started 1", "1 performed 1", "3 canceled 0"}},
        PhaseCase{"PathsIgnoreCaseAndNameThePrimaryTouch", "Button", {"<touchscreen>/PrimaryTouch/Press"},
                  {TouchDown(10, 10), TouchUp(10, 10)}, {"1 started 1", "1 performed 1", "2 canceled 0"}},
        PhaseCase{"ButtonHeldByEitherBindingUntilBothLetGo", "Button", {"<Touchscreen>/press", "<Mouse>/leftButton"},
                  {MouseDown(0, 0), TouchDown(5, 5), MouseUp(0, 0), TouchUp(5, 5)},
                  {"1 started 1", "1 performed 1", "4 canceled 0"}},
        PhaseCase{"HeldKeyReportsOnce", "Button", {"<Keyboard>/space"},
                  {Both(KeyDown("space"), KeyDown("Space")), KeyDown("space"), KeyUp("space")},
                  {"1 started 1", "1 performed 1", "3 canceled 0"}},
        PhaseCase{"RightButtonIsItsOwnControl", "Button", {"<Mouse>/rightButton"},
                  {MouseDown(0, 0), MouseDown(0, 0, MouseButton::Right), MouseUp(0, 0, MouseButton::Right)},
                  {"2 started 1", "2 performed 1", "3 canceled 0"}},
        PhaseCase{"ValueFollowsThePosition", "Value", {"<Pointer>/position"},
                  {TouchDown(5, 6), TouchMove(7, 6), TouchMove(7, 6), TouchUp(7, 6)},
                  {"1 started (5,6)", "1 performed (5,6)", "2 performed (7,6)"}},
        PhaseCase{"ValueCancelsWhenTheDeltaStops", "Value", {"<Mouse>/delta/x"}, {MouseMove(3, 0), Idle(), Idle()},
                  {"1 started 3", "1 performed 3", "2 canceled 0"}},
        PhaseCase{"PassThroughReportsTheReturnToZeroOnce", "PassThrough", {"<Mouse>/delta/x"},
                  {MouseMove(3, 0), Idle(), Idle()}, {"1 performed 3", "2 performed 0"}},
        PhaseCase{"TheSameMovementAgainIsReported", "PassThrough", {"<Mouse>/delta/x"},
                  {MouseMove(3, 0), MouseMove(6, 0), Idle()}, {"1 performed 3", "2 performed 3", "3 performed 0"}},
        PhaseCase{"MovementsAddUpWithinAFrame", "PassThrough", {"<Mouse>/delta/x"},
                  {Both(MouseMove(2, 0), MouseMove(5, 0)), Idle()},
                  {"1 performed 2", "1 performed 5", "2 performed 0"}},
        PhaseCase{"DeltaXIgnoresVerticalMovement", "PassThrough", {"<Mouse>/delta/x"}, {MouseMove(0, 4), Idle()}, {}},
        PhaseCase{"ATouchLandsWithoutADelta", "PassThrough", {"<Touchscreen>/delta/x"},
                  {TouchDown(50, 0), TouchMove(60, 0), Idle(), TouchUp(60, 0), Idle()},
                  {"2 performed 10", "3 performed 0"}},
        PhaseCase{"WholeDeltaIsA2DValue", "PassThrough", {"<Touchscreen>/delta"},
                  {TouchDown(0, 0), TouchMove(3, 4), Idle()}, {"2 performed (3,4)", "3 performed (0,0)"}},
        PhaseCase{"ScrollReturnsToZero", "PassThrough", {"<Mouse>/scroll/y"}, {Scroll(0, 120), Idle(), Idle()},
                  {"1 performed 120", "2 performed 0"}},
        PhaseCase{"TheMouseIsNoTouchscreen", "Button", {"<Touchscreen>/press", "<Touchscreen>/delta/x"},
                  {MouseDown(0, 0), MouseMove(9, 0), MouseUp(9, 0)}, {}},
        PhaseCase{"ATouchIsNoMouse", "Button", {"<Mouse>/leftButton", "<Mouse>/delta/x"},
                  {TouchDown(0, 0), TouchMove(9, 0), TouchUp(9, 0)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the 1D axis

struct AxisCase {
  const char* name;
  const char* type;
  // The composite's type with optional parameters in brackets; without them the axis runs from -1
  // to 1.
  const char* composite;
  std::vector<Feed> frames;
  Log expected;
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class Axis : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(Axis, KeysDriveTheAxis) {
  const AxisCase& c = GetParam();
  // The composite entry comes first and its two key parts follow. "negative" and "Positive" differ
  // in case on purpose of the check: part names must match whatever their case.
  auto asset = InputActionAsset::FromJson(
      Description(json::array({Action("A", c.type)}),
                  json::array({Binding("A", c.composite, "Axis", true), Binding("A", "<Keyboard>/a", "negative", false, true),
                               Binding("A", "<Keyboard>/d", "Positive", false, true)}))
          .dump());
  actions.Watch(*asset->FindAction("A"), &frame);
  asset->Enable();
  Play(c.frames);
  EXPECT_EQ(actions.entries, c.expected);
}

// With a range of -10 to 10, A alone gives -10, A and D together give the middle, 0, and D left
// alone gives 10. whichSideWins=1 turns the frame with both keys into 10 instead. As a Value
// action the axis starts on leaving zero and cancels on returning to it; the repeated key-down in
// frame 2 changes nothing and adds no entry.
INSTANTIATE_TEST_SUITE_P(
    Composites, Axis,
    ::testing::Values(
        AxisCase{"OneKeyAtATime", "PassThrough", "1DAxis(minValue=-10,maxValue=10)",
                 {KeyDown("a"), KeyUp("a"), KeyDown("d"), KeyUp("d")},
                 {"1 performed -10", "2 performed 0", "3 performed 10", "4 performed 0"}},
        AxisCase{"BothKeysCancelOut", "PassThrough", "1DAxis(minValue=-10,maxValue=10)",
                 {KeyDown("a"), KeyDown("d"), KeyUp("a"), KeyUp("d")},
                 {"1 performed -10", "2 performed 0", "3 performed 10", "4 performed 0"}},
        AxisCase{"PositiveSideWins", "PassThrough", "1DAxis(minValue=-10,maxValue=10,whichSideWins=1)",
                 {KeyDown("a"), KeyDown("d")}, {"1 performed -10", "2 performed 10"}},
        AxisCase{"DefaultRangeIsMinusOneToOne", "PassThrough", "1DAxis", {KeyDown("d"), KeyUp("d")},
                 {"1 performed 1", "2 performed 0"}},
        AxisCase{"AsAValue", "Value", "1DAxis(minValue=-10,maxValue=10)", {KeyDown("a"), KeyDown("a"), KeyUp("a")},
                 {"1 started -10", "1 performed -10", "3 canceled 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the initial-state check

struct InitialCase {
  const char* name;
  const char* type;
  // Asks for the check on enabling. Value actions make it even when this is false, as one case
  // below shows.
  bool initialStateCheck;
  const char* path;
  Feed before;      // processed while the map is off
  Log atEnable;     // raised by Enable itself, before any frame
  Feed after;       // the next frame
  Log afterwards;
};

void PrintTo(const InitialCase& c, std::ostream* os) { *os << c.name; }

class InitialState : public InputTest, public ::testing::WithParamInterface<InitialCase> {};

// The log gets no frame counter here, so its entries carry only phase and value.
TEST_P(InitialState, EnablingLooksAtTheControlsAlreadyActuated) {
  const InitialCase& c = GetParam();
  auto asset = OneAction(c.type, {c.path}, c.initialStateCheck);
  actions.Watch(*asset->FindAction("A"), nullptr);
  Play({c.before});
  asset->Enable();
  EXPECT_EQ(actions.entries, c.atEnable);
  // Emptied so that the second comparison sees only what the following frame raised.
  actions.entries.clear();
  Play({c.after});
  EXPECT_EQ(actions.entries, c.afterwards);
}

// A finger held at enabling starts and performs a Button at once if the check is on. Without it
// the press stays unknown to the action, so its release raises no cancel either. PassThrough
// differs: even without the check, the release of a held key is a change and reports 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitialState,
    ::testing::Values(
        InitialCase{"FingerAlreadyDownPerformsAtOnce", "Button", true, "<Touchscreen>/press", TouchDown(1, 1),
                    {"started 1", "performed 1"}, TouchUp(1, 1), {"canceled 0"}},
        InitialCase{"WithoutTheCheckAHeldFingerIsIgnored", "Button", false, "<Touchscreen>/press", TouchDown(1, 1), {},
                    TouchUp(1, 1), {}},
        InitialCase{"NothingHeldNothingHappens", "Button", true, "<Touchscreen>/press", Idle(), {}, TouchDown(1, 1),
                    {"started 1", "performed 1"}},
        InitialCase{"ValueActionsAlwaysCheck", "Value", false, "<Pointer>/position", TouchDown(4, 5),
                    {"started (4,5)", "performed (4,5)"}, TouchMove(6, 5), {"performed (6,5)"}},
        InitialCase{"PassThroughWithTheCheckReportsAHeldKey", "PassThrough", true, "<Keyboard>/a", KeyDown("a"),
                    {"performed 1"}, KeyUp("a"), {"performed 0"}},
        InitialCase{"PassThroughWithoutTheCheckWaitsForAChange", "PassThrough", false, "<Keyboard>/a", KeyDown("a"), {},
                    KeyUp("a"), {"performed 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- assets, maps and devices

TEST_F(InputTest, EachAssetKeepsItsOwnEnableState) {
  // Both assets bind the same control, yet only the enabled one reports. Frames 1 and 2 belong to
  // the first, frame 3 to the second; disabling the first adds no cancel because its button was
  // already released.
  auto first = OneAction("Button", {"<Pointer>/press"});
  auto second = OneAction("Button", {"<Pointer>/press"});
  actions.Watch(*first->FindAction("A"), &frame, "first ");
  actions.Watch(*second->FindAction("A"), &frame, "second ");
  first->Enable();
  Play({TouchDown(0, 0), TouchUp(0, 0)});
  second->Enable();
  first->Disable();
  Play({MouseDown(0, 0)});
  EXPECT_EQ(actions.entries, (Log{"1 first started 1", "1 first performed 1", "2 first canceled 0",
                                  "3 second started 1", "3 second performed 1"}));
  EXPECT_FALSE(first->Enabled());
  EXPECT_TRUE(second->Enabled());
}

// The touch is never lifted, so the touchscreen keeps its own position and pressed state after the
// mouse has become the last pointer.
TEST_F(InputTest, PointerFollowsWhicheverDeviceActedLast) {
  auto asset = OneAction("Value", {"<Pointer>/position"});
  actions.Watch(*asset->FindAction("A"), &frame);
  asset->Enable();
  Play({MouseMove(10, 10), TouchDown(50, 60), MouseMove(11, 10)});
  EXPECT_EQ(actions.entries, (Log{"1 started (10,10)", "1 performed (10,10)", "2 performed (50,60)",
                                  "3 performed (11,10)"}));
  EXPECT_EQ(Devices::LastPointer(), PointerDevice::Mouse);
  EXPECT_EQ(Devices::Position(PointerDevice::Touchscreen), glm::vec2(50, 60));
  EXPECT_TRUE(Devices::IsPressed(PointerDevice::Touchscreen));
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Mouse));
}

// The cancel is raised inside Disable, still in frame 1, and its callback reads the old value 1;
// only afterwards does the action read 0. The key events of the next two frames leave no entry.
TEST_F(InputTest, DisablingCancelsWhatIsInProgressAndSilencesTheMap) {
  auto asset = OneAction("Button", {"<Keyboard>/space"});
  InputAction& a = *asset->FindAction("A");
  actions.Watch(a, &frame);
  asset->Enable();
  Play({KeyDown("space")});
  EXPECT_TRUE(a.IsPressed());
  EXPECT_FLOAT_EQ(a.ReadValue<float>(), 1.0f);
  asset->Disable();
  EXPECT_EQ(a.Phase(), InputActionPhase::Disabled);
  EXPECT_FLOAT_EQ(a.ReadValue<float>(), 0.0f);
  Play({KeyUp("space"), KeyDown("space")});
  EXPECT_EQ(actions.entries, (Log{"1 started 1", "1 performed 1", "1 canceled 1"}));
}

// A performed Value action keeps its phase and value between callbacks. Reading it as the wrong
// type throws a logic_error whose text names map and action.
TEST_F(InputTest, ReadingOutsideCallbacksAndTheWrongValueType) {
  auto asset = OneAction("Value", {"<Touchscreen>/position"});
  InputAction& a = *asset->FindAction("A");
  asset->Enable();
  Play({TouchDown(30, 40)});
  EXPECT_EQ(a.ReadValue<glm::vec2>(), glm::vec2(30, 40));
  EXPECT_EQ(a.Phase(), InputActionPhase::Performed);
  try {
    a.ReadValue<float>();
    FAIL() << "a 2D value read as a float";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Map/A'"), std::string::npos) << e.what();
  }
}

TEST_F(InputTest, HoldPerformsOnceHeldForItsDuration) {
  // Four frames after the press are about 0.067 s, the first step past 0.06; three are only 0.05
  // s. The second press lasts one frame, so it starts and cancels without performing.
  auto asset = OneAction("Button", {"<Mouse>/leftButton"}, false, "Hold(duration=0.06,pressPoint=0.06)");
  actions.Watch(*asset->FindAction("A"), &frame);
  asset->Enable();
  // 60 frames a second: pressed at frame 1, 0.06 s have passed at frame 5.
  Play({MouseDown(0, 0), Idle(), Idle(), Idle(), Idle(), Idle(), MouseUp(0, 0)});
  Play({MouseDown(0, 0), MouseUp(0, 0)});
  EXPECT_EQ(actions.entries, (Log{"1 started 1", "5 performed 1", "7 canceled 0", "8 started 1", "9 canceled 0"}));
}

TEST_F(InputTest, MaskAndDevicesChooseTheBindingsThatTakePart) {
  // Only the touch binding is in the group "Mobile", so under the mask the mouse frames 1 and 2
  // are silent and the touch reports in 3 and 4. With the mask gone, the device list alone
  // decides: mouse frames 5 and 6 are ignored and the key reports in 7.
  json bindings = json::array({Binding("A", "<Touchscreen>/press", "", false, false, "", "Mobile"),
                               Binding("A", "<Mouse>/leftButton"), Binding("A", "<Keyboard>/space")});
  auto asset = InputActionAsset::FromJson(Description(json::array({Action("A", "Button")}), bindings).dump());
  actions.Watch(*asset->FindAction("A"), &frame);
  engine::input::InputBinding mobile;
  mobile.groups = "Mobile";
  asset->SetBindingMask(mobile);
  asset->Enable();
  Play({MouseDown(0, 0), MouseUp(0, 0), TouchDown(0, 0), TouchUp(0, 0)});
  asset->SetBindingMask(std::nullopt);
  asset->SetUsableDevices(std::vector{engine::input::DeviceKind::Keyboard});
  Play({MouseDown(0, 0), MouseUp(0, 0), KeyDown("space")});
  EXPECT_EQ(actions.entries,
            (Log{"3 started 1", "3 performed 1", "4 canceled 0", "7 started 1", "7 performed 1"}));
}

// ---------------------------------------------------------------- callbacks that change things

TEST_F(InputTest, ACallbackMayDestroyItsOwnAsset) {
  // One touch changes both actions. The press callback drops the last reference to the asset in
  // the middle of that event, so the pending position callback must not run, nor may dispatch
  // touch the destroyed actions.
  json bindings = json::array({Binding("Press", "<Pointer>/press"), Binding("Position", "<Pointer>/position")});
  auto asset = InputActionAsset::FromJson(
      Description(json::array({Action("Press", "Button"), Action("Position", "Value")}), bindings).dump());
  int positions = 0;
  // The subscriptions are kept in locals because they must outlive the frames played below.
  auto s1 = asset->FindAction("Press")->Started().Subscribe([&](const CallbackContext&) { asset.reset(); });
  auto s2 = asset->FindAction("Position")->Performed().Subscribe([&](const CallbackContext&) { ++positions; });
  asset->Enable();
  Play({TouchDown(5, 5), TouchUp(5, 5)});
  EXPECT_EQ(asset, nullptr);
  EXPECT_EQ(positions, 0);
}

// Every action of every asset holds the event's values before the first callback of it runs.
TEST_F(InputTest, CallbacksOfAnEventReadEveryActionAtThatEvent) {
  // The two assets are separate and the one with the press is enabled first, so a press callback
  // reading a stale position would show that values are updated asset by asset.
  auto presses = OneAction("Button", {"<Pointer>/press"});
  json bindings = json::array({Binding("Position", "<Pointer>/position"), Binding("Key", "<Keyboard>/a")});
  auto other = InputActionAsset::FromJson(
      Description(json::array({Action("Position", "Value"), Action("Key", "Button")}), bindings).dump());
  InputAction& position = *other->FindAction("Position");
  InputAction& key = *other->FindAction("Key");
  std::vector<std::string> seen;
  auto read = [&](const std::string& who) {
    auto p = position.ReadValue<glm::vec2>();
    seen.push_back(fmt::format("{} ({:g},{:g})", who, p.x, p.y));
  };
  auto s1 = presses->FindAction("A")->Started().Subscribe([&](const CallbackContext&) { read("press"); });
  auto s2 = key.Performed().Subscribe([&](const CallbackContext&) {
    read("key");
    seen.push_back(fmt::format("press {:g}", presses->FindAction("A")->ReadValue<float>()));
  });
  presses->Enable();
  other->Enable();
  // In the third frame the touch and the key are two events: the press callback already reads
  // (9,1), and the key callback sees the same position and the button still at 1.
  Play({TouchDown(7, 8), TouchUp(7, 8), Both(TouchDown(9, 1), KeyDown("a"))});
  EXPECT_EQ(seen, (std::vector<std::string>{"press (7,8)", "press (9,1)", "key (9,1)", "press 1"}));
}

TEST_F(InputTest, DisablingInStartedSkipsPerformed) {
  auto asset = OneAction("Button", {"<Touchscreen>/press"});
  InputAction& a = *asset->FindAction("A");
  actions.Watch(a, &frame);
  // Disabling between the two callbacks of one press cancels the action, and the performed that
  // would have followed is dropped. The cancel still reads 1, as the button is down.
  auto s = a.Started().Subscribe([&](const CallbackContext&) { asset->Disable(); });
  asset->Enable();
  Play({TouchDown(0, 0), TouchUp(0, 0)});
  EXPECT_EQ(actions.entries, (Log{"1 started 1", "1 canceled 1"}));
}

// Device state is static and so could leak from one engine to the next. The inner scope ends the
// first engine with a touch and a key held and a move still queued.
TEST(InputEngines, ANewEngineFindsTheDevicesAtRest) {
  engine::Log::SetStderrEnabled(false);
  {
    engine::Engine first;
    auto asset = OneAction("Button", {"<Touchscreen>/press"});
    Devices::Press(PointerDevice::Touchscreen, {1, 1});
    Devices::KeyDown("a");
    first.Step(0.02f);
    EXPECT_TRUE(Devices::IsPressed(PointerDevice::Touchscreen));
    Devices::Move(PointerDevice::Touchscreen, {2, 2});  // queued, never processed
  }
  engine::Engine second;
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Touchscreen));
  EXPECT_FALSE(Devices::IsKeyDown("a"));
  // Enabled with the initial-state check, so a press left over from the first engine would show up
  // as an entry.
  auto asset = OneAction("Button", {"<Touchscreen>/press"}, true);
  ActionLog log;
  log.Watch(*asset->FindAction("A"), nullptr);
  asset->Enable();
  second.Step(0.02f);
  EXPECT_TRUE(log.entries.empty());
  // (2,2) here would mean that the queued move had survived, (1,1) that the old position had.
  EXPECT_EQ(Devices::Position(PointerDevice::Touchscreen), glm::vec2(0, 0));
}

// The counterpart of the test above: creating an engine must not discard events that were queued
// while none was running.
TEST(InputEngines, EventsFedBeforeTheEngineRunsWaitForIt) {
  engine::Log::SetStderrEnabled(false);
  // Clears what earlier tests in the same process may have left in the static device state.
  Devices::Reset();
  Devices::Press(PointerDevice::Touchscreen, {1, 1});
  engine::Engine later;
  auto asset = OneAction("Button", {"<Touchscreen>/press"});
  ActionLog log;
  log.Watch(*asset->FindAction("A"), nullptr);
  // The press is still only queued at this point, so it is the step that raises the callbacks,
  // without any initial-state check.
  asset->Enable();
  later.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"started 1", "performed 1"}));
}

// Asking about an unknown key throws just as feeding one does, so a misspelled name cannot pass
// for a key that is simply up.
TEST(InputDevices, UnknownKeysAreRefused) {
  EXPECT_THROW(Devices::KeyDown("hyper"), std::invalid_argument);
  EXPECT_THROW(Devices::IsKeyDown(""), std::invalid_argument);
}

}  // namespace
