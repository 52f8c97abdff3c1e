// The window's events as the engine sees them: application focus, pause and quit, the input
// devices and the screens' pointer feed, the screen size; and the frame loop around them.
#include "WindowFixture.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextInputFeed.h"
#include "engine/window/WindowEvents.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace forgerun::window_tests {
namespace {

using engine::input::Devices;
using engine::input::PointerDevice;

// Writes what the engine told it into a log that outlives it (quit destroys everything).
class Recorder : public engine::Component {
 public:
  // The fixture keeps the same pointer, so a test can still read the log after this component is
  // gone.
  explicit Recorder(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}

 protected:
  // The words matter: tests compare the whole log, in order, with lists of these strings.
  void OnFocusChanged(bool focus) override { _log->push_back(focus ? "focus in" : "focus out"); }
  void OnPauseChanged(bool paused) override { _log->push_back(paused ? "pause" : "resume"); }
  void OnQuit() override { _log->push_back("quit"); }

 private:
  std::shared_ptr<std::vector<std::string>> _log;
};

// Puts made-up SDL events in the queue and checks what the engine makes of them. The Push helpers
// just queue; nothing is handled until PumpEvents or the driver's Run drains the queue. Focus,
// pause, quit and size take effect in the pump itself, while pointer and key checks go through
// PumpAndStep, whose step runs the input phase.
class EventsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    // A fresh log for each SetUp, which one test below calls many times.
    _log = std::make_shared<std::vector<std::string>>();
    engine::SceneObject::Create("Recorder").AddComponent<Recorder>(_log);
    // Comes last, since it empties the log that the recorder has been filling.
    Settle();
  }

  // The display's own events for a new window (mapping, focus, the pointer resting over it)
  // come and go first; then the window starts unfocused with every device at rest.
  void Settle() {
    using Clock = std::chrono::steady_clock;
    // Waiting ends after 150 ms without an event, or after two seconds at the latest, so a display
    // that never goes quiet cannot hang the test.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    auto quietSince = Clock::now();
    SDL_Event e;
    while (Clock::now() < deadline && Clock::now() - quietSince < std::chrono::milliseconds(150)) {
      if (SDL_PollEvent(&e)) {
        // Handled and not thrown away, so the window's own idea of its state keeps up with the
        // display.
        _window->Events().Handle(e);
        quietSince = Clock::now();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    // Brings focus to a known state whatever the display did. If the window was already unfocused,
    // this changes nothing.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    _window->PumpEvents();
    _engine->Step(engine::WindowDriver::kFrameDelta);
    // The clearing follows the step, because the step could still pass leftover input on to the
    // devices and the pointer feed. That one step also counts as a frame, which the frame loop
    // test allows for.
    Devices::Reset();
    engine::ui::PointerInput::Clear();
    _log->clear();
  }

  // For a size change data1 and data2 are the width and height; the other kinds used here leave
  // them at zero. SDL copies the event into its queue, so a local one is enough.
  void PushWindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = _window->Id();
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
  }
  void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  // Coordinates are window pixels with y down, the way SDL gives them. The engine's positions have
  // y up, so expected values are flipped.
  void PushMouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = _window->Id();
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // Type and state must agree, as they do in a real SDL event. Passing SDL_TOUCH_MOUSEID as which
  // marks the click as made from a touch.
  void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = _window->Id();
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // Finger positions are fractions of the window from 0 to 1, with y down. The default device is
  // an ordinary one; SDL_MOUSE_TOUCHID marks a touch made from the mouse.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = _window->Id();
    SDL_PushEvent(&e);
  }
  // Fills in the key code but no scancode, so these tests cover lookup by key code.
  void PushKey(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = _window->Id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  // Sets both the precise and the whole-notch fields; the cast cuts fractions, so 0.5 would leave
  // the whole field at 0. A flipped wheel keeps its sign and just carries the flag, leaving the
  // turn to the handler.
  void PushWheel(float x, float y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = _window->Id();
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
  }
  // Handles what was pushed, then runs the input phase.
  void PumpAndStep() {
    _window->PumpEvents();
    // The pump may have handled a close, and an engine that is quitting is not stepped.
    if (!_engine->IsQuitting()) _engine->Step(engine::WindowDriver::kFrameDelta);
  }

  std::shared_ptr<std::vector<std::string>> _log;
};

TEST_F(EventsTest, WindowEventsBecomeApplicationEvents) {
  struct Case {
    const char* name;
    std::vector<Uint8> events;  // SDL_WINDOWEVENT kinds; 0 stands for SDL_QUIT
    // The whole log in order, so an extra entry fails as surely as a missing one.
    std::vector<std::string> expected;
    bool quits;
  };
  const Case cases[] = {
      {"focus in and out", {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}, {"focus in", "focus out"}, false},
      {"focus told once per change",
       {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST},
       {"focus in", "focus out"},
       false},
      {"minimise pauses, restore resumes", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {"pause", "resume"}, false},
      {"restore without a minimise is nothing", {SDL_WINDOWEVENT_RESTORED}, {}, false},
      {"close while focused: focus out, then quit",
       {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_CLOSE},
       {"focus in", "focus out", "quit"},
       true},
      {"close without focus quits", {SDL_WINDOWEVENT_CLOSE}, {"quit"}, true},
      {"the application's quit closes too", {SDL_WINDOWEVENT_FOCUS_GAINED, 0}, {"focus in", "focus out", "quit"}, true},
      {"nothing after the close", {SDL_WINDOWEVENT_CLOSE, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED}, {"quit"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case its own engine, window and recorder.
    TearDown();
    // The test framework has already run SetUp once, hence TearDown first. The last case's set is
    // left for the framework to take down.
    SetUp();
    // The whole sequence is queued before a single pump, so events behind a close are truly
    // waiting in the queue when the close is handled.
    for (Uint8 kind : c.events) kind == 0 ? PushQuit() : PushWindowEvent(kind);
    _window->PumpEvents();
    EXPECT_EQ(*_log, c.expected);
    EXPECT_EQ(_window->CloseRequested(), c.quits);
    EXPECT_EQ(_engine->IsQuitting(), c.quits);
  }
}

TEST_F(EventsTest, MouseIsTheMouseAndThePointer) {
  PushMouseMotion(10, 20);
  PumpAndStep();
  // Pixel centres, y up.
  EXPECT_EQ(Devices::Position(PointerDevice::Mouse), glm::vec2(10.5f, kHeight - 20.5f));
  EXPECT_EQ(Devices::LastPointer(), PointerDevice::Mouse);

  // Drops the move fed above, so that Take returns just the two presses.
  engine::ui::PointerInput::Clear();
  PushMouseButton(true, 100, 200);
  PushMouseButton(true, 100, 200, SDL_BUTTON_RIGHT);
  PumpAndStep();  // the screens take them in the frame's input phase
  auto fed = engine::ui::PointerInput::Take();
  ASSERT_EQ(fed.size(), 2u);
  EXPECT_EQ(fed[0].kind, engine::ui::PointerInput::Event::Kind::Down);
  EXPECT_EQ(fed[0].pointerId, engine::ui::PointerInput::kMouseId);
  // On the 960 high window a y of 200 becomes 960 - 200.5 = 759.5. Halves are exact in a float, so
  // comparing for equality is sound.
  EXPECT_EQ(fed[0].position, glm::vec2(100.5f, kHeight - 200.5f));
  EXPECT_EQ(fed[1].button, engine::ui::PointerButton::Right);
  EXPECT_TRUE(Devices::IsPressed(PointerDevice::Mouse));
  EXPECT_TRUE(Devices::IsPressed(PointerDevice::Mouse, engine::input::MouseButton::Right));
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Touchscreen));

  PushMouseButton(false, 100, 200);
  PumpAndStep();
  // The right button was not released; without a button named, the question is about the left one.
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Mouse));
}

TEST_F(EventsTest, RealTouchesAreTheTouchscreenAndMadeUpOnesAreIgnored) {
  // A mouse click dressed as a touch, and a touch dressed as a mouse click.
  PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  PushMouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  PumpAndStep();
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Touchscreen));
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Mouse));
  // Ignored means without a trace: neither event may even count as the last device used.
  EXPECT_EQ(Devices::LastPointer(), std::nullopt);

  PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // a second finger is not the touch
  PumpAndStep();
  EXPECT_TRUE(Devices::IsPressed(PointerDevice::Touchscreen));
  // 0.5 of 540 is 270, and 0.25 from the top of 960 is 720 from the bottom. Touches get no
  // half-pixel shift, unlike the mouse.
  EXPECT_EQ(Devices::Position(PointerDevice::Touchscreen), glm::vec2(270.0f, 720.0f));
  EXPECT_EQ(Devices::LastPointer(), PointerDevice::Touchscreen);

  PushFinger(SDL_FINGERMOTION, 2, 0.1f, 0.1f);
  PushFinger(SDL_FINGERMOTION, 1, 0.25f, 0.5f);
  PumpAndStep();
  // The first finger's place: 0.25 of 540 and half of 960. The second finger's move leaves no
  // mark.
  EXPECT_EQ(Devices::Position(PointerDevice::Touchscreen), glm::vec2(135.0f, 480.0f));

  PushFinger(SDL_FINGERUP, 2, 0.1f, 0.1f);
  PumpAndStep();
  // The press belongs to the first finger, so lifting the second does not end it.
  EXPECT_TRUE(Devices::IsPressed(PointerDevice::Touchscreen));
  PushFinger(SDL_FINGERUP, 1, 0.25f, 0.5f);
  PumpAndStep();
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Touchscreen));
  EXPECT_FALSE(Devices::IsPressed(PointerDevice::Mouse));
}

TEST_F(EventsTest, KeysAndWheelReachTheDevices) {
  PushKey(true, SDLK_a);
  PushKey(true, SDLK_d);
  PushKey(true, SDLK_F13);  // no such key in the input description: ignored
  PumpAndStep();
  EXPECT_TRUE(Devices::IsKeyDown("a"));
  EXPECT_TRUE(Devices::IsKeyDown("d"));
  PushKey(true, SDLK_a, true);  // auto-repeat is no new press
  PushKey(false, SDLK_a);
  PumpAndStep();
  EXPECT_FALSE(Devices::IsKeyDown("a"));
  // Keys are tracked one by one: releasing "a" leaves "d" held.
  EXPECT_TRUE(Devices::IsKeyDown("d"));

  engine::ui::PointerInput::Clear();
  PushMouseMotion(270, 480);
  PushWheel(0.0f, 1.0f);
  PushWheel(0.0f, 1.0f, true);
  PumpAndStep();
  auto fed = engine::ui::PointerInput::Take();
  // The move and two scrolls, in the order pushed.
  ASSERT_EQ(fed.size(), 3u);
  EXPECT_EQ(fed[1].kind, engine::ui::PointerInput::Event::Kind::Scroll);
  // The wheel events were given no position, so this one comes from the move before them: 270 +
  // 0.5 and 960 - 480.5.
  EXPECT_EQ(fed[1].position, glm::vec2(270.5f, 479.5f));
  EXPECT_EQ(fed[1].delta, glm::vec2(0.0f, engine::WindowEvents::kScrollPerNotch));
  // Same notch as before, but the flipped flag turns its sign.
  EXPECT_EQ(fed[2].delta, glm::vec2(0.0f, -engine::WindowEvents::kScrollPerNotch));
}

TEST_F(EventsTest, ResizeSetsTheScreenSize) {
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800);
  _window->PumpEvents();
  EXPECT_EQ(engine::Screen::Width(), 600);
  EXPECT_EQ(engine::Screen::Height(), 800);
  EXPECT_EQ(_window->DrawableSize(), glm::ivec2(600, 800));
  // Positions follow the new size.
  PushMouseMotion(0, 0);
  PumpAndStep();
  // Flipped against the new height: 800 - 0.5 = 799.5. The old height would give 959.5.
  EXPECT_EQ(Devices::Position(PointerDevice::Mouse), glm::vec2(0.5f, 799.5f));
  // The screen size is read through static calls, so the usual size is put back before the test
  // ends.
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, kWidth, kHeight);
  _window->PumpEvents();
}

TEST_F(EventsTest, FrameLoopStepsPerFrameAndStopsWithTheWindow) {
  engine::WindowRunOptions run;
  run.frames = 3;
  run.uncapped = true;
  auto result = _driver->Run(run);
  EXPECT_EQ(result.frames, 3);
  EXPECT_EQ(_engine->Time().frameCount, 4u);  // one more: the settling step
  // Uncapped running does not change the step: game time still moves by the fixed delta.
  EXPECT_FLOAT_EQ(_engine->Time().unscaledDeltaTime, engine::WindowDriver::kFrameDelta);
  EXPECT_FALSE(result.closed);

  // Minimised, nothing steps; the stop condition still ends the wait.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  _window->PumpEvents();
  int checks = 0;
  // True on the third call. While minimised no frame is counted, so the limit of 3 frames cannot
  // end this run.
  run.stop = [&] { return ++checks > 2; };
  result = _driver->Run(run);
  EXPECT_EQ(result.frames, 0);
  EXPECT_EQ(_engine->Time().frameCount, 4u);

  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  // Both events wait for Run to pump them. The close ends the run before a step, hence zero frames
  // although the window was restored.
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  run.stop = nullptr;
  result = _driver->Run(run);
  EXPECT_EQ(result.frames, 0);
  EXPECT_TRUE(result.closed);
  // No "focus out" before the quit, because Settle left the window unfocused.
  EXPECT_EQ(*_log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(EventsTest, TypedTextAndEditingKeysReachTheTextFeed) {
  using Feed = engine::ui::TextInputFeed;
  // The feed is shared through static calls, so anything left in it from before is dropped first.
  Feed::Clear();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = _window->Id();
  // The copy is bounded and always terminated. The accented letter takes more than one byte in
  // UTF-8, so this also shows that such text arrives whole.
  SDL_strlcpy(text.text.text, "é1", sizeof(text.text.text));
  _window->Events().Handle(text);
  // Goes straight to the handler, past the queue, and no engine step is needed before the feed is
  // read.
  auto key = [&](SDL_Keycode code, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = _window->Id();
    e.key.repeat = repeat;
    e.key.keysym.sym = code;
    _window->Events().Handle(e);
  };
  key(SDLK_BACKSPACE, 0);
  key(SDLK_BACKSPACE, 1);  // held: repeats
  key(SDLK_RETURN, 0);
  key(SDLK_RETURN, 1);  // a held return ends the edit once
  auto events = Feed::Take();
  // Five inputs make four events: the text, two backspaces and one submit, as the repeated return
  // is dropped.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, Feed::Event::Kind::Text);
  EXPECT_EQ(events[0].text, "é1");
  EXPECT_EQ(events[1].kind, Feed::Event::Kind::Backspace);
  EXPECT_EQ(events[2].kind, Feed::Event::Kind::Backspace);
  EXPECT_EQ(events[3].kind, Feed::Event::Kind::Submit);
}

}  // namespace
}  // namespace forgerun::window_tests
