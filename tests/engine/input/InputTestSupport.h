/*
 * Test cases here write an action map as JSON, have it parsed into an asset, watch its actions and
 * play a list of input feeds. Each feed is a deferred call on the static Devices interface;
 * InputTest runs it and then steps the engine once. Callbacks raised along the way are turned into
 * short strings by Show and collected in order by ActionLog, so a test can compare one list of
 * strings with what it expects.
 */
#pragma once
// Descriptions of one map "Map" built in place, a log of every callback of the actions watched
// ("3 performed (5,6)": frame, phase, value), and feeding steps for table cases.
#include "engine/input/Devices.h"
#include "engine/input/InputActionAsset.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace input_test {

using engine::input::CallbackContext;
using engine::input::Devices;
using engine::input::InputAction;
using engine::input::InputActionAsset;
using engine::input::PointerDevice;
using nlohmann::json;

// The id is derived from the name ("A" gives "A-id"), so ids are distinct only while action names
// are.
inline json Action(const std::string& name, const std::string& type, bool initialStateCheck = false,
                   const std::string& interactions = "") {
  return {{"name", name}, {"type", type}, {"id", name + "-id"}, {"expectedControlType", ""},
          {"processors", ""}, {"interactions", interactions}, {"initialStateCheck", initialStateCheck}};
}

// The id joins action and path, so two bindings of one action to the same path share an id.
inline json Binding(const std::string& action, const std::string& path, const std::string& name = "",
                    bool isComposite = false, bool isPartOfComposite = false, const std::string& interactions = "",
                    const std::string& groups = "") {
  return {{"name", name}, {"id", action + "|" + path}, {"path", path}, {"interactions", interactions},
          {"processors", ""}, {"groups", groups}, {"action", action}, {"isComposite", isComposite},
          {"isPartOfComposite", isPartOfComposite}};
}

inline json Description(json actions, json bindings) {
  // The explicit json::array() keeps an empty list an array; empty braces would give null.
  return {{"version", 1},
          {"name", "Test"},
          {"maps", json::array({{{"name", "Map"}, {"id", "map-id"}, {"actions", actions}, {"bindings", bindings}}})},
          {"controlSchemes", json::array()}};
}

// One action "A" with these bindings.
inline std::unique_ptr<InputActionAsset> OneAction(const std::string& type, const std::vector<std::string>& paths,
                                                   bool initialStateCheck = false, const std::string& interactions = "") {
  // Starting from an array means that no paths still yields an empty list, not null.
  json bindings = json::array();
  // The interactions go on each binding; the action itself is built without them.
  for (const auto& p : paths) bindings.push_back(Binding("A", p, "", false, false, interactions));
  return InputActionAsset::FromJson(
      Description(json::array({Action("A", type, initialStateCheck)}), bindings).dump());
}

inline std::string Show(const CallbackContext& c) {
  // Indexed by the numeric phase, so the order must match the enum's values.
  static const char* phases[] = {"disabled", "waiting", "started", "performed", "canceled"};
  std::string value;
  // A float read that throws std::logic_error marks the value as a vector, which is then read as
  // vec2. The {:g} format drops trailing zeros, so 5.0 shows as "5".
  try {
    value = fmt::format("{:g}", c.ReadValue<float>());
  } catch (const std::logic_error&) {
    auto v = c.ReadValue<glm::vec2>();
    value = fmt::format("({:g},{:g})", v.x, v.y);
  }
  return fmt::format("{} {}", phases[static_cast<int>(c.Phase())], value);
}

// The callbacks capture this, so a log must stay at its address while its subscriptions live.
class ActionLog {
 public:
  // Entries are prefixed with the frame counter read at the callback, and the prefix given.
  void Watch(InputAction& action, const int* frame, std::string prefix = "") {
    for (auto* e : {&action.Started(), &action.Performed(), &action.Canceled()})
      _subscriptions.push_back(e->Subscribe([this, frame, prefix](const CallbackContext& c) {
        // A null frame pointer leaves the number out. Otherwise the counter is read through the
        // pointer at each callback, so it must outlive the subscription.
        entries.push_back(fmt::format("{}{}{}", frame ? fmt::format("{} ", *frame) : "", prefix, Show(c)));
      }));
  }
  std::vector<std::string> entries;

 private:
  std::vector<engine::Subscription> _subscriptions;
};

using Feed = std::function<void()>;
inline Feed TouchDown(float x, float y) { return [=] { Devices::Press(PointerDevice::Touchscreen, {x, y}); }; }
inline Feed TouchMove(float x, float y) { return [=] { Devices::Move(PointerDevice::Touchscreen, {x, y}); }; }
inline Feed TouchUp(float x, float y) { return [=] { Devices::Release(PointerDevice::Touchscreen, {x, y}); }; }
inline Feed MouseDown(float x, float y, engine::input::MouseButton b = engine::input::MouseButton::Left) {
  return [=] { Devices::Press(PointerDevice::Mouse, {x, y}, b); };
}
inline Feed MouseMove(float x, float y) { return [=] { Devices::Move(PointerDevice::Mouse, {x, y}); }; }
inline Feed MouseUp(float x, float y, engine::input::MouseButton b = engine::input::MouseButton::Left) {
  return [=] { Devices::Release(PointerDevice::Mouse, {x, y}, b); };
}
inline Feed KeyDown(std::string k) { return [=] { Devices::KeyDown(k); }; }
inline Feed KeyUp(std::string k) { return [=] { Devices::KeyUp(k); }; }
inline Feed Scroll(float x, float y) { return [=] { Devices::Scroll({x, y}); }; }
inline Feed Idle() { return [] {}; }
// Runs both feeds within one frame, a before b.
inline Feed Both(Feed a, Feed b) {
  return [=] {
    a();
    b();
  };
}

// An engine per test, with the devices at rest; Play feeds and steps one frame per feed.
class InputTest : public engine_test::EngineTest {
 public:
  // Device state is reached through static calls, so without a reset it could carry over from the
  // previous test.
  InputTest() { Devices::Reset(); }
  void Play(const std::vector<Feed>& feeds) {
    for (const auto& f : feeds) {
      // Counted before the feed runs, so callbacks from the feed and from the step carry the same
      // number, starting at 1. The count goes on across Play calls but does not see direct driver
      // steps.
      ++frame;
      f();
      driver.Step();
    }
  }
  int frame = 0;
  ActionLog actions;
};

}  // namespace input_test
