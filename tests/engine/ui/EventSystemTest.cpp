/*
 * Feeds pointer input to the event system and checks which controls and handlers react, and in
 * what order. Tests place buttons, images and fields at known screen points, send presses, moves
 * and releases, step the driver so that they are handled, and compare the strings that listeners
 * wrote to a log. Button clicks go to the fixture's `clicks`, while tests with other listeners
 * keep a log of their own. Compile-time checks add that outside code cannot raise a control's
 * events.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Operations.h"

#include <vector>

namespace engine_ui_test {
namespace {

using Log = std::vector<std::string>;

// A game component whose operations a template binds by name.
class ClickTarget : public Component {
 public:
  // The component keeps a plain pointer, so the log must outlive it. The tag tells a template's
  // component from its clone's.
  ClickTarget(Log* log, std::string tag) : log(log), tag(std::move(tag)) {}
  void Bound() { log->push_back("bound:" + tag); }
  void Count(int n) { log->push_back("count:" + std::to_string(n) + ":" + tag); }
  Log* log;
  std::string tag;
};

// Registers the operations during static initialization, before a test can bind them. Bindings
// then name them with the type in front, as in "ClickTarget.Bound".
const bool kRegistered = RegisterOperation<ClickTarget>("Bound", &ClickTarget::Bound) &&
                         RegisterOperation<ClickTarget>("Count", &ClickTarget::Count);

// Only a control raises its own events; everyone else listens.
template <class E, class... A>
concept InvokableFromOutside = requires(const E& e, A... a) { e.Invoke(a...); };
// The counterexample for the checks below: a concept that was false for every type would pass the
// negated asserts, but not the one for this type.
struct OpenEvent {
  void Invoke() const {}
};
static_assert(InvokableFromOutside<OpenEvent>);
// The accessor's result type is stripped of reference and const, so the check is made on the event
// type itself. Nothing is constructed, because decltype does not evaluate its operand.
static_assert(!InvokableFromOutside<std::remove_cvref_t<decltype(std::declval<engine::ui::Button&>().OnClick())>>);
// The int matters: tested without an argument, Invoke would be rejected for its missing parameter,
// whether or not it can be reached.
static_assert(!InvokableFromOutside<std::remove_cvref_t<decltype(std::declval<engine::ui::Dropdown&>().OnValueChanged())>, int>);
static_assert(!InvokableFromOutside<std::remove_cvref_t<decltype(std::declval<engine::ui::InputField&>().OnEndEdit())>,
                                    std::string>);

// Records every pointer event it is sent.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  explicit PointerRecorder(Log* log) : log(log) {}
  void OnPointerDown(PointerEventData&) override { log->push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log->push_back("click"); }
  // Begin logs the position and drag logs the delta, so a test can tell where the drag began and
  // how far each move went.
  void OnBeginDrag(PointerEventData& d) override { log->push_back("begin@" + Where(d.position)); }
  void OnDrag(PointerEventData& d) override { log->push_back("drag+" + Where(d.delta)); }
  void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
  static std::string Where(glm::vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
  Log* log;
};

class EventSystemTest : public UiTest {
 public:
  // Reading the flag here makes a failed registration show up as a test failure instead of as
  // missing log entries.
  EventSystemTest() : events(MakeEventSystem()), canvas(MakeCanvas("Canvas")) { EXPECT_TRUE(kRegistered); }

  Button& MakeButton(const std::string& name, glm::vec2 center) {
    Image& image = MakeImage(name, canvas.Object(), center, {300, 120});
    Button& button = image.Object().AddComponent<Button>();
    // The name is captured by value, since the caller's string may be gone by the time of the
    // click. The subscription is kept in the fixture, so it lasts for the whole test.
    subscriptions.push_back(button.OnClick().AddListener([this, name] { clicks.push_back(name); }));
    return button;
  }

  EventSystem& events;
  Canvas& canvas;
  Log clicks;
  std::vector<Subscription> subscriptions;
};

TEST_F(EventSystemTest, TemplateBoundOperationsRunBeforeRuntimeListenersAndSurviveCloning) {
  Log log;
  auto tmpl = ObjectTemplate::Build([&] {
    auto panel = std::make_unique<SceneObject>("Panel");
    RectTransform::Ensure(*panel).SetSizeDelta({1080, 1920});
    panel->AddComponent<ClickTarget>(&log, "template");
    SceneObject& buttonObject = panel->CreateChild("Button");
    RectTransform::Ensure(buttonObject).SetSizeDelta({300, 120});
    buttonObject.AddComponent<Image>();
    auto& button = buttonObject.AddComponent<Button>();
    // The binding names the template's own panel as its target. Cloning has to redirect it to the
    // panel of the copy.
    button.OnClick().AddPersistentCall(*panel, "ClickTarget.Bound");
    button.OnClick().AddPersistentCall(*panel, "ClickTarget.Count", 3);
    return panel;
  });
  InstantiateOptions options;
  options.parent = &canvas.GetTransform();
  SceneObject& panel = eng.Instantiate(*tmpl, options);
  // Changed on the clone alone: "copy" in the log proves that the bindings reached the clone,
  // while "template" would mean they still pointed at the original.
  panel.GetComponent<ClickTarget>()->tag = "copy";
  Button& button = *panel.FindChild("Button")->GetComponent<Button>();
  auto first = button.OnClick().AddListener([&] { log.push_back("runtime:1"); });
  auto second = button.OnClick().AddListener([&] { log.push_back("runtime:2"); });

  Tap({540, 960});
  EXPECT_EQ(log, (Log{"bound:copy", "count:3:copy", "runtime:1", "runtime:2"}));

  log.clear();
  // Drops the first listener by its subscription; the second is left for RemoveAllListeners().
  first.Reset();
  button.OnClick().RemoveAllListeners();  // run-time listeners only: the bindings stay
  Tap({540, 960});
  EXPECT_EQ(log, (Log{"bound:copy", "count:3:copy"}));
}

TEST_F(EventSystemTest, BindingsAreCheckedWhenMadeAndSkippedWhenTheirTargetIsGone) {
  Button& button = MakeButton("Button", {540, 960});
  SceneObject& other = SceneObject::Create("Other");
  // An unknown operation and an argument of the wrong type are refused when the binding is made.
  // The string "3" is not converted to the int that Count takes.
  EXPECT_THROW(button.OnClick().AddPersistentCall(other, "ClickTarget.Missing"), std::invalid_argument);
  EXPECT_THROW(button.OnClick().AddPersistentCall(other, "ClickTarget.Count", std::string("3")), std::invalid_argument);
  // A missing component is not an error yet: it is looked up at the click, logged, and the call is
  // skipped.
  button.OnClick().AddPersistentCall(other, "ClickTarget.Bound");  // no ClickTarget on it
  button.OnClick().AddPersistentCall(other, "GameObject.SetActive", false);
  Tap({540, 960});
  // Here `log` is the fixture's engine log, not a list of strings as in the tests that declare
  // their own.
  EXPECT_TRUE(log->Contains(LogLevel::Error, "no ClickTarget on 'Other'"));
  EXPECT_FALSE(other.ActiveSelf());  // the next binding still ran
  EXPECT_EQ(clicks, (Log{"Button"}));  // and so did the listeners
}

struct Gesture {
  const char* name;
  std::vector<PointerInput::Event> events;
  Log expectedClicks;
};

class ClickCases : public EventSystemTest, public ::testing::WithParamInterface<Gesture> {};

// These three build table data only; no input is sent until the test body replays the events.
PointerInput::Event Down(glm::vec2 p) { return {PointerInput::Event::Kind::Down, 0, p, {}, PointerButton::Left}; }
PointerInput::Event Move(glm::vec2 p) { return {PointerInput::Event::Kind::Move, 0, p, {}, PointerButton::Left}; }
PointerInput::Event Up(glm::vec2 p) { return {PointerInput::Event::Kind::Up, 0, p, {}, PointerButton::Left}; }

TEST_P(ClickCases, AClickIsAReleaseOverTheButtonThatTookThePress) {
  MakeButton("A", {540, 500});
  MakeButton("B", {540, 1000});
  for (auto& e : GetParam().events) {
    if (e.kind == PointerInput::Event::Kind::Down) PointerInput::Down(e.pointerId, e.position);
    if (e.kind == PointerInput::Event::Kind::Move) PointerInput::Move(e.pointerId, e.position);
    if (e.kind == PointerInput::Event::Kind::Up) PointerInput::Up(e.pointerId, e.position);
    // One frame per event, so press, moves and release are handled in separate updates.
    driver.Step();
  }
  EXPECT_EQ(clicks, GetParam().expectedClicks);
}

// The buttons measure 300 x 120, so A covers x 390 to 690 and y 440 to 560, and B covers y 940 to
// 1060. The point (560, 510) is therefore on A again, and (540, 1500) is on neither. A click needs
// press and release on the same button; what the pointer does in between does not matter.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickCases,
    ::testing::Values(Gesture{"Tap", {Down({540, 500}), Up({540, 500})}, {"A"}},
                      Gesture{"NoClickBeforeTheRelease", {Down({540, 500})}, {}},
                      Gesture{"ReleasedOverAnotherButton", {Down({540, 500}), Move({540, 1000}), Up({540, 1000})}, {}},
                      Gesture{"LeftAndCameBack", {Down({540, 500}), Move({540, 1500}), Move({560, 510}), Up({560, 510})}, {"A"}},
                      Gesture{"PressedBesideReleasedOver", {Down({100, 100}), Up({540, 500})}, {}},
                      Gesture{"TwoTaps", {Down({540, 500}), Up({540, 500}), Down({540, 1000}), Up({540, 1000})}, {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, OnlyInteractableButtonsClick) {
  Button& button = MakeButton("A", {540, 500});
  // Three blocks are tried in turn: the button's own flag, a group on the canvas above it, and the
  // disabled component. Each is lifted before the next one is set, so each tap meets a single
  // block, and the last tap shows that the button still works.
  button.SetInteractable(false);
  Tap({540, 500});
  button.SetInteractable(true);
  auto& group = canvas.Object().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Tap({540, 500});
  group.SetInteractable(true);
  button.SetEnabled(false);
  Tap({540, 500});
  EXPECT_TRUE(clicks.empty());
  button.SetEnabled(true);
  Tap({540, 500});
  EXPECT_EQ(clicks, (Log{"A"}));
}

TEST_F(EventSystemTest, APressSelectsTheButtonUnderItAndAPressElsewhereClearsIt) {
  Button& button = MakeButton("A", {540, 500});
  button.Object().SetLayer(5);
  PointerInput::Down(0, {540, 500});
  driver.Step();
  // ASSERT stops the test here, because the next line dereferences the selection.
  ASSERT_EQ(events.CurrentSelectedGameObject(), &button.Object());
  EXPECT_EQ(events.CurrentSelectedGameObject()->Layer(), 5);
  EXPECT_TRUE(events.IsPointerOverGameObject());  // the finger rests on it
  PointerInput::Up(0, {540, 500});
  driver.Step();
  EXPECT_FALSE(events.IsPointerOverGameObject());  // the finger is gone
  EXPECT_EQ(events.CurrentSelectedGameObject(), &button.Object());  // the selection stays
  Tap({100, 100});
  EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, DragEventsGoToTheDragHandlerPastTheThreshold) {
  Log log;
  Image& pad = MakeImage("Pad", canvas.Object(), {540, 960}, {600, 600});
  pad.Object().AddComponent<PointerRecorder>(&log);
  // Uses pointer 3 rather than 0, so the drag must be followed by its id.
  PointerInput::Down(3, {500, 900});
  PointerInput::Move(3, {505, 900});  // within 10 pixels: no drag yet
  driver.Step();
  // Both moves arrive before one Step, and each still gets its own drag event.
  PointerInput::Move(3, {520, 900});
  PointerInput::Move(3, {530, 910});
  driver.Step();
  PointerInput::Up(3, {530, 910});
  driver.Step();
  // The first delta is 15, from 505 to 520: it counts from the last move, not from the press at
  // 500. The release is over the pad that took the press, so a click follows even after a drag,
  // and the end of the drag comes last.
  EXPECT_EQ(log, (Log{"down", "begin@520,900", "drag+15,0", "drag+10,10", "up", "click", "end"}));
}

TEST_F(EventSystemTest, InputFieldAndDropdownReportTheirValues) {
  Log log;
  Image& fieldImage = MakeImage("Field", canvas.Object(), {540, 500}, {400, 80});
  auto& field = fieldImage.Object().AddComponent<InputField>();
  auto& shown = MakeRect("Shown", &fieldImage.Object()).Object().AddComponent<Text>();
  field.SetTextComponent(&shown);
  field.SetCharacterLimit(4);
  // The returned subscriptions are held in locals so that the listeners stay for the rest of the
  // test.
  auto changed = field.OnValueChanged().AddListener([&](std::string s) { log.push_back("field:" + s); });
  auto ended = field.OnEndEdit().AddListener([&](std::string s) { log.push_back("end:" + s); });
  field.AppendText("x");  // not focused: ignored
  Tap({540, 500});
  EXPECT_TRUE(field.IsFocused());
  field.AppendText("12");
  // Two characters are in and the limit is 4, so "34" is taken and "5" dropped. The change is
  // reported once, as "1234", and the deletion then leaves "123".
  field.AppendText("345");  // over the limit
  field.DeleteBackward();
  EXPECT_EQ(shown.GetText(), "123");
  Tap({100, 100});  // elsewhere: the edit ends
  EXPECT_FALSE(field.IsFocused());

  Image& dropImage = MakeImage("Drop", canvas.Object(), {540, 1000}, {400, 80});
  auto& dropdown = dropImage.Object().AddComponent<Dropdown>();
  auto& caption = MakeRect("Caption", &dropImage.Object()).Object().AddComponent<Text>();
  dropdown.SetCaptionText(&caption);
  auto picked = dropdown.OnValueChanged().AddListener([&](int v) { log.push_back("drop:" + std::to_string(v)); });
  // The caption takes the first option at once, without a value event.
  dropdown.AddOptions({"control", "a", "b"});
  EXPECT_EQ(caption.GetText(), "control");
  Tap({540, 1000});
  EXPECT_TRUE(dropdown.IsExpanded());
  // The last index is 2, so 7 becomes 2, "b" is shown, the open list closes and the event carries
  // 2, not 7.
  dropdown.SetValue(7);  // kept within the options
  EXPECT_EQ(caption.GetText(), "b");
  EXPECT_FALSE(dropdown.IsExpanded());
  dropdown.SetValue(2);  // unchanged: no event
  // Goes back to value 0 without an event, which is why the log holds a single "drop" entry.
  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(log, (Log{"field:12", "field:1234", "field:123", "end:123", "drop:2"}));
}

}  // namespace
}  // namespace engine_ui_test
