#pragma once
// An action of an action map: its type decides which callbacks a change of its bound controls gives.
//   Button: started and performed when pressed past its press point, canceled on release.
//   Value: started and performed when it leaves its default, performed on each change, canceled
//          when it returns to the default.
//   PassThrough: performed on every change of a bound control, 0 included; never started or canceled.
// Disabling a Button or Value action that is in progress cancels it.
#include "engine/events/Event.h"
#include "engine/input/InputValue.h"

#include <optional>
#include <string>

namespace engine::input {

class InputAction;
class InputActionAsset;
class InputActionMap;

enum class InputActionType { Button, Value, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class CallbackContext {
 public:
  CallbackContext(InputAction& action, InputActionPhase phase, InputValue value, const std::string& controlPath,
                  double time)
      : _action(&action), _phase(phase), _value(value), _controlPath(&controlPath), _time(time) {}

  InputAction& Action() const { return *_action; }
  InputActionPhase Phase() const { return _phase; }
  bool Started() const { return _phase == InputActionPhase::Started; }
  bool Performed() const { return _phase == InputActionPhase::Performed; }
  bool Canceled() const { return _phase == InputActionPhase::Canceled; }
  // float or glm::vec2; asking a 2D value for a float (or the reverse) throws std::logic_error.
  template <class T>
  T ReadValue() const;
  // The path of the binding whose control caused the callback (empty when none did).
  const std::string& ControlPath() const { return *_controlPath; }
  double Time() const { return _time; }

 private:
  InputAction* _action;
  InputActionPhase _phase;
  InputValue _value;
  const std::string* _controlPath;
  double _time;
};

class InputAction {
 public:
  using Callback = Event<const CallbackContext&>;

  InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
              std::string expectedControlType, std::string interactions, std::string processors,
              bool initialStateCheck, bool isVector);
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }
  InputActionType Type() const { return _type; }
  const std::string& ExpectedControlType() const { return _expectedControlType; }
  const std::string& Interactions() const { return _interactions; }
  const std::string& Processors() const { return _processors; }
  bool InitialStateCheck() const { return _initialStateCheck; }
  InputActionMap& ActionMap() const { return *_map; }

  bool Enabled() const { return _phase != InputActionPhase::Disabled; }
  InputActionPhase Phase() const { return _phase; }
  // The current value; the default while disabled.
  template <class T>
  T ReadValue() const;
  // Actuated past its press point (Button), or away from its default (others).
  bool IsPressed() const;

  Callback& Started() { return _started; }
  Callback& Performed() { return _performed; }
  Callback& Canceled() { return _canceled; }

 private:
  friend class InputActionMap;
  friend class InputActionAsset;
  struct Hold {
    float duration;
    float pressPoint;
  };
  InputValue Default() const { return _isVector ? InputValue::Vector({}) : InputValue::Float(0.0f); }

  InputActionMap* _map;
  std::string _name;
  std::string _id;
  InputActionType _type;
  std::string _expectedControlType;
  std::string _interactions;
  std::string _processors;
  bool _initialStateCheck;
  bool _isVector;

  InputActionPhase _phase = InputActionPhase::Disabled;
  InputValue _value;
  InputValue _reported;  // the value its callbacks last acted on
  bool _pressed = false;
  std::optional<Hold> _hold;
  std::optional<double> _holdStart;  // a press that is waiting for its hold duration
  const std::string* _holdPath = nullptr;
  Callback _started;
  Callback _performed;
  Callback _canceled;
};

template <>
float CallbackContext::ReadValue<float>() const;
template <>
glm::vec2 CallbackContext::ReadValue<glm::vec2>() const;
template <>
float InputAction::ReadValue<float>() const;
template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const;

}  // namespace engine::input
