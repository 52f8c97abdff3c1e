/*
 * Gives typed access to the value an action holds or a callback carries. The action's map, a
 * friend class, writes the phase, value and pressed flag; the reads here interpret them. Each
 * ReadValue passes one check of float against 2D, so a mismatch throws instead of dropping a
 * component.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputActionMap.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine::input {
namespace {

const InputValue& Checked(const InputValue& v, bool wantVector, const InputAction& action) {
  if (v.isVector != wantVector)
    throw std::logic_error(fmt::format("action '{}/{}' has a {} value, read as a {}", action.ActionMap().Name(),
                                       action.Name(), v.isVector ? "2D" : "float", wantVector ? "2D vector" : "float"));
  return v;
}

}  // namespace

// _value is built by Default(), which reads _isVector, so _isVector must stay declared before
// _value in the class.
InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, std::string interactions, std::string processors,
                         bool initialStateCheck, bool isVector)
    : _map(&map),
      _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _expectedControlType(std::move(expectedControlType)),
      _interactions(std::move(interactions)),
      _processors(std::move(processors)),
      _initialStateCheck(initialStateCheck),
      _isVector(isVector),
      _value(Default()) {}

bool InputAction::IsPressed() const {
  if (!Enabled()) return false;
  // A Button at 0.3 under a press point of 0.5 reads as 0.3 yet is not pressed.
  return _type == InputActionType::Button ? _pressed : !_value.IsDefault();
}

template <>
float CallbackContext::ReadValue<float>() const {
  return Checked(_value, false, *_action).value.x;
}
template <>
glm::vec2 CallbackContext::ReadValue<glm::vec2>() const {
  return Checked(_value, true, *_action).value;
}
template <>
float InputAction::ReadValue<float>() const {
  // The kind is checked while disabled too, so a mismatched read throws in either state.
  return Checked(Enabled() ? _value : Default(), false, *this).value.x;
}
template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const {
  return Checked(Enabled() ? _value : Default(), true, *this).value;
}

}  // namespace engine::input
