// An input-actions description of any text: read into an action asset, which then runs in an
// engine for a few frames of touches, clicks, scrolls and the keys its bindings name.
#include <glm/glm.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/input/Devices.h"
#include "engine/input/InputActionAsset.h"
#include "engine/time/HeadlessDriver.h"

namespace {

using engine::input::CallbackContext;
using engine::input::Devices;
using engine::input::InputActionAsset;
using engine::input::MouseButton;
using engine::input::PointerDevice;

constexpr std::string_view kKeyboard = "<Keyboard>/";

// One engine for the whole run: an asset lives in it for one input only.
struct Running {
  engine::Engine eng;
  engine::HeadlessDriver driver{eng, 1.0f / 60.0f};
};

void Read(const CallbackContext& c) {
  // An action reads as a float or as a vector, whichever its controls give.
  try {
    (void)c.ReadValue<float>();
  } catch (const std::logic_error&) {
    (void)c.ReadValue<glm::vec2>();
  }
}

void Exercise(InputActionAsset& asset, engine::HeadlessDriver& driver) {
  std::vector<engine::Subscription> subscriptions;
  for (auto* action : asset.Actions()) {
    for (auto* e : {&action->Started(), &action->Performed(), &action->Canceled()})
      subscriptions.push_back(e->Subscribe([](const CallbackContext& c) { Read(c); }));
    (void)asset.FindAction(action->Name());
    (void)asset.FindAction(action->ActionMap().Name() + "/" + action->Name());
    (void)asset.FindAction(action->Id());
  }
  for (const auto& scheme : asset.ControlSchemes()) (void)asset.FindControlSchemeIndex(scheme.name);
  std::vector<std::string> keys;
  for (const auto& binding : asset.Bindings()) {
    engine::input::InputAction* action = nullptr;
    (void)asset.FindBinding(binding, action);
    if (binding.path.starts_with(kKeyboard)) keys.push_back(binding.path.substr(kKeyboard.size()));
  }
  asset.Enable();

  Devices::Press(PointerDevice::Touchscreen, {100, 200});
  Devices::Press(PointerDevice::Mouse, {50, 60}, MouseButton::Right);
  for (const std::string& key : keys) {
    try {
      Devices::KeyDown(key);
    } catch (const std::invalid_argument&) {  // a name no keyboard has
    }
  }
  driver.Step();
  Devices::Move(PointerDevice::Touchscreen, {140, 180});
  Devices::Press(PointerDevice::Mouse, {70, 60});
  Devices::Scroll({0, -3});
  driver.Step();
  Devices::Release(PointerDevice::Touchscreen, {140, 180});
  Devices::Release(PointerDevice::Mouse, {70, 60});
  Devices::Release(PointerDevice::Mouse, {70, 60}, MouseButton::Right);
  for (const std::string& key : keys) {
    try {
      Devices::KeyUp(key);
    } catch (const std::invalid_argument&) {
    }
  }
  driver.Step(2);
  if (!asset.Bindings().empty()) asset.SetBindingMask(asset.Bindings()[0]);
  asset.SetUsableDevices(std::vector{engine::input::DeviceKind::Keyboard});
  driver.Step();
  asset.Disable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::DataDirectory();
  static Running running;
  Devices::Reset();
  std::unique_ptr<InputActionAsset> asset;
  try {
    asset = InputActionAsset::FromJson(fuzz::AsText(data, size));
  } catch (const engine::input::InputDescriptionError&) {
    return 0;
  }
  fuzz::LogCapture log;
  Exercise(*asset, running.driver);
  // A callback or a frame phase that throws is caught and logged by the engine: still a fault.
  for (const auto& line : log.Sink().Lines())
    if (line.level == engine::LogLevel::Error) fuzz::Fail("the engine logged an error: " + line.text);
  return 0;
}
