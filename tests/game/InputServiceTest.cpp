/*
 * Feeds simulated touches, mouse moves and keys to the input actions and compares the callbacks
 * with short text logs. Most tests boot a game and use the action set of its input service, where
 * the gameplay map starts enabled and the run map is switched on and off. An event is fed first
 * and the game is stepped one frame afterwards to process it. Further tests compare the action
 * description with expected tables, break it on purpose, and check callback receivers and the
 * separate set of the hand cursor.
 */
#include "1CodeBase/Services/Input/HandCursorActions.h"
#include "1CodeBase/Services/Input/InputService.h"
#include "engine/input/Devices.h"
#include "harness/GameHarness.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace _1CodeBase::Services::Input;
using engine::input::CallbackContext;
using engine::input::Devices;
using engine::input::InputAction;
using engine::input::PointerDevice;
using forgerun::testing::GameHarness;
using Log = std::vector<std::string>;

// Components keep the actions they got when they were built: the service's set is one object for
// its whole life, so nothing may swap it for another.
template <class Service>
concept CanSwapActions = requires(Service& s, std::shared_ptr<MobileInputActions> other) { s.SetActions(other); };
// Checked at compile time: adding a fitting SetActions to either type stops the build.
static_assert(!CanSwapActions<IInputService> && !CanSwapActions<InputService>);

std::string Show(const CallbackContext& c) {
  // Indexed by the numeric phase, so the order here must match that of the enum.
  static const char* phases[] = {"disabled", "waiting", "started", "performed", "canceled"};
  std::string value;
  // A position action holds a vector, and reading it as float throws a logic_error; the handler
  // then reads it as two numbers. The g format drops trailing zeros, so 1.0 becomes "1".
  try {
    value = fmt::format("{:g}", c.ReadValue<float>());
  } catch (const std::logic_error&) {
    auto v = c.ReadValue<glm::vec2>();
    value = fmt::format("({:g},{:g})", v.x, v.y);
  }
  return fmt::format("{} {} {}", c.Action().Name(), phases[static_cast<int>(c.Phase())], value);
}

// Every callback of the watched actions, as "TouchPress performed 1".
class Recorder {
 public:
  void Watch(InputAction& a, std::string prefix = "") {
    // The callbacks capture this recorder, so it must stay at its address while they are
    // subscribed. Callbacks of different actions land in one list, which keeps their relative
    // order.
    for (auto* e : {&a.Started(), &a.Performed(), &a.Canceled()})
      _subs.push_back(e->Subscribe([this, prefix](const CallbackContext& c) { entries.push_back(prefix + Show(c)); }));
  }
  void WatchAll(MobileInputActions& actions, const std::string& prefix = "") {
    for (InputAction* a : actions) Watch(*a, prefix);
  }
  // Only the entries of one action.
  Log Of(const std::string& action) const {
    // An entry must start with the name and a space. A search for "Press" therefore skips
    // "TouchPress performed 1".
    Log out;
    for (const auto& e : entries)
      if (e.rfind(action + " ", 0) == 0) out.push_back(e);
    return out;
  }
  // Declared before the subscriptions and so destroyed after them, while callbacks may still write
  // here.
  Log entries;

 private:
  std::vector<engine::Subscription> _subs;
};

class InputServiceTest : public ::testing::Test {
 protected:
  // Boot comes first, because the service is resolved from the container it fills. The pointer
  // does not own the service, and the recorder, declared last, unsubscribes before the game goes.
  InputServiceTest() {
    game.Boot();
    service = &game.Container().Resolve<IInputService>();
    recorder.WatchAll(service->Actions());
  }
  // Feeds, then one frame.
  void Frame(const std::function<void()>& feed = {}) {
    // Without a feed this is an empty frame, in which deltas fall back to zero.
    if (feed) feed();
    game.Step();
  }

  GameHarness game;
  IInputService* service = nullptr;
  Recorder recorder;
};

class PointerPress : public InputServiceTest, public ::testing::WithParamInterface<PointerDevice> {};

TEST_P(PointerPress, GivesTouchPressPerformedThenCanceledWhileRunIsOffAndSilent) {
  PointerDevice device = GetParam();
  Frame([&] { Devices::Press(device, {300, 400}); });
  EXPECT_EQ(service->Actions().Gameplay().TouchPosition().ReadValue<glm::vec2>(), glm::vec2(300, 400));
  Frame([&] { Devices::Release(device, {300, 400}); });
  // The position is reported once, after the press. The release happens at the same point, so it
  // adds no position entry.
  EXPECT_EQ(recorder.entries, (Log{"TouchPress started 1", "TouchPress performed 1", "TouchPosition started (300,400)",
                                   "TouchPosition performed (300,400)", "TouchPress canceled 0"}));
  EXPECT_FALSE(service->Actions().Run().enabled());
  EXPECT_TRUE(service->Actions().Gameplay().enabled());
}

INSTANTIATE_TEST_SUITE_P(Devices, PointerPress, ::testing::Values(PointerDevice::Touchscreen, PointerDevice::Mouse),
                         [](const auto& info) {
                           // Gives the cases readable names in place of the numbers used by
                           // default.
                           return std::string(info.param == PointerDevice::Touchscreen ? "Touch" : "Mouse");
                         });

// A pick-up ray goes through the point of the press itself, not through the last release.
TEST_F(InputServiceTest, TouchPressCallbacksReadThePositionOfTheirOwnEvent) {
  auto gameplay = service->Actions().Gameplay();
  Log seen;
  std::vector<engine::Subscription> subs;
  for (auto* e : {&gameplay.TouchPress().Started(), &gameplay.TouchPress().Performed(),
                  &gameplay.TouchPress().Canceled()})
    subs.push_back(e->Subscribe([&](const CallbackContext& c) {
      // Read inside the callback, because the value after the frame would not show what a listener
      // sees. The button callbacks run before those of TouchPosition, yet the new point must
      // already be there: the mouse press has to read (50,60), not (310,420) from the last
      // release.
      auto p = gameplay.TouchPosition().ReadValue<glm::vec2>();
      seen.push_back(fmt::format("{} ({:g},{:g})", Show(c), p.x, p.y));
    }));
  Frame([] { Devices::Press(PointerDevice::Touchscreen, {300, 400}); });
  Frame([] { Devices::Release(PointerDevice::Touchscreen, {310, 420}); });
  Frame([] { Devices::Press(PointerDevice::Mouse, {50, 60}); });
  EXPECT_EQ(seen, (Log{"TouchPress started 1 (300,400)", "TouchPress performed 1 (300,400)",
                       "TouchPress canceled 0 (310,420)", "TouchPress started 1 (50,60)",
                       "TouchPress performed 1 (50,60)"}));
}

TEST_F(InputServiceTest, AfterEnableRunInputPressPerformsUntilDisableRunInput) {
  service->EnableRunInput();
  Frame([] { Devices::Press(PointerDevice::Touchscreen, {10, 10}); });
  Frame([] { Devices::Release(PointerDevice::Touchscreen, {10, 10}); });
  EXPECT_EQ(recorder.Of("Press"), (Log{"Press started 1", "Press performed 1", "Press canceled 0"}));
  service->DisableRunInput();
  // Clears what the first half and the switching off logged, so that the list holds just the mouse
  // press.
  recorder.entries.clear();
  Frame([] { Devices::Press(PointerDevice::Mouse, {10, 10}); });
  EXPECT_EQ(recorder.Of("Press"), Log{});
  // Started and performed: the gameplay map is not affected by switching off the run map.
  EXPECT_EQ(recorder.Of("TouchPress").size(), 2u);
}

TEST_F(InputServiceTest, KeysAAndDGiveSlideMinusTenPlusTenThenZero) {
  service->EnableRunInput();
  InputAction& slide = service->Actions().Run().Slide();
  // The two keys form one axis from -10 to 10, so a key gives a full end value.
  Frame([] { Devices::KeyDown("a"); });
  EXPECT_FLOAT_EQ(slide.ReadValue<float>(), -10.0f);
  Frame([] { Devices::KeyUp("a"); });
  Frame([] { Devices::KeyDown("d"); });
  EXPECT_FLOAT_EQ(slide.ReadValue<float>(), 10.0f);
  Frame([] { Devices::KeyUp("d"); });
  // Slide is a pass-through action: it has no started or canceled entries, and letting go of a key
  // is reported as performed with 0.
  EXPECT_EQ(recorder.Of("Slide"),
            (Log{"Slide performed -10", "Slide performed 0", "Slide performed 10", "Slide performed 0"}));
}

// One function per frame, an empty one for a frame without input, and the Slide entries expected
// from the whole sequence.
struct DeltaCase {
  const char* name;
  std::vector<std::function<void()>> frames;
  Log slide;
};

// The test framework finds this by argument lookup and prints the name; otherwise it would dump
// the bytes of the struct.
void PrintTo(const DeltaCase& c, std::ostream* os) { *os << c.name; }

class Deltas : public InputServiceTest, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(Deltas, PassThroughTheirHorizontalMovementZeroIncluded) {
  service->EnableRunInput();
  for (const auto& f : GetParam().frames) Frame(f);
  EXPECT_EQ(recorder.Of("Slide"), GetParam().slide);
}

// Only x counts: touch from 100 to 130 gives 30 although y moves too, and back to 120 gives -10.
// The frame after a movement reports 0 once, and a second quiet frame adds nothing. The press
// itself is no movement. The mouse starts at 0, so its first move to 100 gives 100, without a
// button held.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deltas,
    ::testing::Values(
        DeltaCase{"Touch",
                  {[] { Devices::Press(PointerDevice::Touchscreen, {100, 500}); },
                   [] { Devices::Move(PointerDevice::Touchscreen, {130, 520}); }, {},
                   [] { Devices::Move(PointerDevice::Touchscreen, {120, 520}); }, {}, {}},
                  {"Slide performed 30", "Slide performed 0", "Slide performed -10", "Slide performed 0"}},
        DeltaCase{"Mouse",
                  {[] { Devices::Move(PointerDevice::Mouse, {100, 500}); }, {},
                   [] { Devices::Move(PointerDevice::Mouse, {130, 480}); }, {}, {}},
                  {"Slide performed 100", "Slide performed 0", "Slide performed 30", "Slide performed 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputServiceTest, ASecondInstanceKeepsItsOwnEnableState) {
  MobileInputActions second;
  Recorder own;
  own.WatchAll(second);
  // A new set starts disabled, so the first tap reaches the service's set alone, with started,
  // performed and canceled.
  EXPECT_FALSE(second.Gameplay().enabled());
  Frame([] { Devices::Press(PointerDevice::Touchscreen, {5, 5}); });
  Frame([] { Devices::Release(PointerDevice::Touchscreen, {5, 5}); });
  EXPECT_EQ(own.entries, Log{});
  EXPECT_EQ(recorder.Of("TouchPress").size(), 3u);

  // Now the roles are swapped: the second set listens while the service's gameplay map is off. If
  // the sets shared their state, one of the logs below would be wrong.
  second.Run().Enable();
  second.Gameplay().Enable();
  service->Actions().Gameplay().Disable();
  recorder.entries.clear();
  Frame([] { Devices::Press(PointerDevice::Touchscreen, {5, 5}); });
  EXPECT_EQ(recorder.entries, Log{});
  EXPECT_EQ(own.Of("Press"), (Log{"Press started 1", "Press performed 1"}));
  EXPECT_EQ(own.Of("TouchPress"), (Log{"TouchPress started 1", "TouchPress performed 1"}));
  EXPECT_FALSE(service->Actions().Run().enabled());
}

TEST_F(InputServiceTest, EnablingRunWithAFingerAlreadyDownPerformsAtOnce) {
  Frame([] { Devices::Press(PointerDevice::Touchscreen, {50, 50}); });
  recorder.entries.clear();
  // No frame follows: the callbacks must come out of the enabling call itself. Press checks the
  // state of its controls when it is enabled, so a finger already down starts a run without a new
  // tap.
  service->EnableRunInput();
  EXPECT_EQ(recorder.entries, (Log{"Press started 1", "Press performed 1"}));
}

// ---------------------------------------------------------------- the description itself

TEST(MobileInputActionsDescription, CarriesTheMapsActionsAndBindingsAsGiven) {
  GameHarness game;
  MobileInputActions actions;
  struct A {
    const char* path;
    engine::input::InputActionType type;
    const char* id;
    const char* expectedControlType;
    bool initialStateCheck;
  };
  using T = engine::input::InputActionType;
  // In the order in which iterating the set yields the actions. The last column tells whether an
  // action looks at its controls on being enabled; TouchPress does not, so a finger already down
  // gives no press there.
  std::vector<A> expectedActions = {
      {"Run/Press", T::Button, "94b216c7-0ead-4cdc-b103-85c8061bf66c", "", true},
      {"Run/Slide", T::PassThrough, "420deb2a-3069-44dc-972d-a6125099fdd6", "Axis", true},
      {"Gameplay/TouchPress", T::Button, "66fbd60d-a962-4a6e-a6f6-fd99c8593480", "", false},
      {"Gameplay/TouchPosition", T::Value, "8bdafb7d-7faf-4771-bb70-4add64701f9f", "", true},
  };
  std::size_t count = 0;
  for (InputAction* a : actions) {
    // Ends the test before the table is indexed past its end, should the set hold more actions
    // than expected.
    ASSERT_LT(count, expectedActions.size());
    const A& e = expectedActions[count++];
    // Compares addresses: the lookup by path must give the very object that the iteration gives,
    // not an equal one.
    EXPECT_EQ(a, actions.FindAction(e.path, true)) << e.path;
    EXPECT_EQ(a->Type(), e.type) << e.path;
    EXPECT_EQ(a->Id(), e.id) << e.path;
    EXPECT_EQ(a->ExpectedControlType(), e.expectedControlType) << e.path;
    EXPECT_EQ(a->InitialStateCheck(), e.initialStateCheck) << e.path;
    EXPECT_TRUE(actions.Contains(*a));
  }
  EXPECT_EQ(count, expectedActions.size());
  EXPECT_EQ(actions.Run().Get().Id(), "9f61ce63-307c-4884-bb5b-51423f5650b1");
  EXPECT_EQ(actions.Gameplay().Get().Id(), "59b0c2f1-8af6-40f3-9169-abb40f6450a0");

  struct B {
    const char* name;
    const char* id;
    const char* path;
    const char* groups;
    const char* action;
    bool isComposite, isPartOfComposite;
  };
  // The order matters: the parts Negative and Positive directly follow the composite they belong
  // to, and a moved line would break that link.
  std::vector<B> expectedBindings = {
      {"", "dea85f0f-37e8-453c-b61d-0e4c418a7fb4", "<Touchscreen>/Press", "Mobile", "Press", false, false},
      {"", "bac78954-6161-42e2-9f91-68be3f6924fc", "<Mouse>/leftButton", "", "Press", false, false},
      {"", "ab320bdf-5fee-475a-9e12-77bc54b5881c", "<Touchscreen>/delta/x", "Mobile", "Slide", false, false},
      {"", "2ccfeddf-0add-4473-beef-0b89fdd22fb8", "<Mouse>/delta/x", "", "Slide", false, false},
      {"1D Axis", "2a496a07-6480-49ee-afcb-070115a41454", "1DAxis(minValue=-10,maxValue=10)", "", "Slide", true, false},
      {"Negative", "522ae8b1-f09c-4160-87bf-b3f2d375009a", "<Keyboard>/a", "", "Slide", false, true},
      {"Positive", "b1c5b608-272a-4bec-bf33-0f0641af0f8a", "<Keyboard>/d", "", "Slide", false, true},
      {"", "940db80f-d880-409b-9a0f-7b31769124e2", "<Pointer>/press", "", "TouchPress", false, false},
      {"", "2ecad22a-fdc4-4d56-8909-8af0846be857", "<Pointer>/position", "", "TouchPosition", false, false},
  };
  ASSERT_EQ(actions.bindings().size(), expectedBindings.size());
  for (std::size_t i = 0; i < expectedBindings.size(); ++i) {
    const auto& b = actions.bindings()[i];
    const B& e = expectedBindings[i];
    EXPECT_EQ(b.name, e.name) << i;
    EXPECT_EQ(b.id, e.id) << i;
    EXPECT_EQ(b.path, e.path) << i;
    EXPECT_EQ(b.groups, e.groups) << i;
    EXPECT_EQ(b.action, e.action) << i;
    EXPECT_EQ(b.isComposite, e.isComposite) << i;
    EXPECT_EQ(b.isPartOfComposite, e.isPartOfComposite) << i;
    EXPECT_EQ(b.interactions, "") << i;
    EXPECT_EQ(b.processors, "") << i;
  }

  const auto& scheme = actions.MobileScheme();
  // Both calls must give the same object, so a held reference stays meaningful.
  EXPECT_EQ(&scheme, &actions.MobileScheme());
  EXPECT_EQ(scheme.name, "Mobile");
  EXPECT_EQ(scheme.bindingGroup, "Mobile");
  ASSERT_EQ(scheme.deviceRequirements.size(), 1u);
  EXPECT_EQ(scheme.deviceRequirements[0].devicePath, "<Touchscreen>");
  EXPECT_FALSE(scheme.deviceRequirements[0].isOptional);
  EXPECT_FALSE(scheme.deviceRequirements[0].isOR);
  EXPECT_FALSE(actions.Run().enabled());
  EXPECT_FALSE(actions.Gameplay().enabled());
}

TEST(MobileInputActionsDescription, AMissingNameFailsLoudly) {
  GameHarness game;
  std::string text(MobileInputActions::Description);
  // Renames the first quoted "Slide", 7 characters with its quotes; the new name has the same
  // length.
  text.replace(text.find("\"Slide\""), 7, "\"Steer\"");
  // The bindings that refer to the action are renamed as well, 17 characters each, so that the
  // missing name is the sole fault left. A replaced text no longer matches, which ends the loop.
  for (std::size_t at; (at = text.find("\"action\": \"Slide\"")) != std::string::npos;)
    text.replace(at, 17, "\"action\": \"Steer\"");
  try {
    // The constructor looks up its actions by name, so the error comes here and not at the first
    // use of Slide.
    MobileInputActions broken(text);
    FAIL() << "built without Slide";
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "action map 'Run' has no action 'Slide'");
  }
}

// ---------------------------------------------------------------- callback receivers

struct Receiver : IRunActions {
  // Kept apart from the recorder's list, so a test can tell which receiver was called.
  Log calls;
  void OnPress(const CallbackContext& c) override { calls.push_back(Show(c)); }
  void OnSlide(const CallbackContext& c) override { calls.push_back(Show(c)); }
};

TEST_F(InputServiceTest, ReceiversAreAddedOnceRemovedAndReplaced) {
  MobileInputActions actions;
  Receiver first, second;
  auto run = actions.Run();
  run.AddCallbacks(&first);
  // The second add must not double the calls and the null one must be ignored: the press below
  // gives two entries, not four.
  run.AddCallbacks(&first);
  run.AddCallbacks(nullptr);
  run.Enable();
  Frame([] { Devices::Press(PointerDevice::Touchscreen, {1, 1}); });
  EXPECT_EQ(first.calls, (Log{"Press started 1", "Press performed 1"}));
  // Replaces the receivers added so far, so the key goes to the second one and the first stays at
  // two calls.
  run.SetCallbacks(&second);
  Frame([] { Devices::KeyDown("d"); });
  // Removed before the key is let go, so the 0 that follows reaches nobody.
  run.RemoveCallbacks(&second);
  Frame([] { Devices::KeyUp("d"); });
  EXPECT_EQ(first.calls.size(), 2u);
  EXPECT_EQ(second.calls, (Log{"Slide performed 10"}));
}

TEST_F(InputServiceTest, TheHandCursorHoldsItsLeftClick) {
  HandCursorActions cursor;
  Recorder own;
  for (InputAction* a : cursor) own.Watch(*a);
  cursor.Cursor().Enable();
  // 60 frames a second: the 0.06 s hold is met four frames after the press.
  Frame([] { Devices::Press(PointerDevice::Mouse, {20, 30}); });
  // At 60 frames a second 0.06 s is 3.6 frames: three frames make 0.05 s and are too short, the
  // fourth passes the limit. With fewer frames the release would come before the click is
  // performed.
  for (int i = 0; i < 4; ++i) Frame();
  Frame([] { Devices::Release(PointerDevice::Mouse, {20, 30}); });
  // The click starts with the press, but performed has to wait for the hold.
  EXPECT_EQ(own.entries, (Log{"MousePosition started (20,30)", "MousePosition performed (20,30)",
                              "LeftClick started 1", "LeftClick performed 1", "LeftClick canceled 0"}));
  EXPECT_TRUE(cursor.controlSchemes().empty());
}

}  // namespace
