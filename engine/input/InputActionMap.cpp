/*
 * Turns changes of bound controls into action values and callbacks. Latch compares each active
 * top-level binding with its last reading and queues those that changed; DispatchChanges then
 * takes the queue through Process and ProcessChange, where the action's type and phase decide what
 * Emit raises. Enable sends controls that are already actuated down the same path, while TickHolds
 * performs presses that have lasted long enough. Callbacks may disable the map or destroy its
 * asset, so state is written before each Emit and checked again after it.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SameText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace engine::input {
namespace {

constexpr float kPressPoint = 0.5f;
// Static because CallbackContext keeps a pointer to the path; used when no binding caused the
// callback.
const std::string kNoPath;

using detail::SameText;

// PassThrough is left out because its phase stays Performed after a change, and Disable would
// otherwise cancel it.
bool InProgress(const InputAction& a) {
  return a.Type() != InputActionType::PassThrough &&
         (a.Phase() == InputActionPhase::Started || a.Phase() == InputActionPhase::Performed);
}

}  // namespace

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : _asset(&asset), _name(std::move(name)), _id(std::move(id)) {}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& a : _actions)
    if (SameText(a->Name(), nameOrId) || (!a->Id().empty() && SameText(a->Id(), nameOrId))) return a.get();
  if (throwIfNotFound)
    throw std::out_of_range(fmt::format("action map '{}' has no action '{}'", _name, nameOrId));
  return nullptr;
}

InputValue InputActionMap::ReadBinding(std::size_t index) const {
  const BindingState& b = _state[index];
  if (!b.isComposite) {
    // An inactive or unbound binding reads as the default of its action's own kind, float or 2D.
    if (!b.active || !b.control) return _actions[b.action]->Default();
    return InputSystem::Instance().Read(*b.control);
  }
  float negative = 0.0f, positive = 0.0f;
  // Parts must directly follow their composite: the walk ends at the first binding that does not
  // name it.
  for (std::size_t i = index + 1; i < _state.size() && _state[i].composite == static_cast<int>(index); ++i) {
    if (!_state[i].active || !_state[i].control) continue;
    float& side = _state[i].part == Part::Negative ? negative : positive;
    // Several parts may feed one side; the strongest counts, by magnitude, so a part's sign is
    // lost.
    side = std::max(side, InputSystem::Instance().Read(*_state[i].control).Magnitude());
  }
  float mid = (b.minValue + b.maxValue) / 2.0f;
  bool neg = negative > 0.0f, pos = positive > 0.0f;
  if (neg && pos) {
    if (b.whichSideWins == 0) return InputValue::Float(mid);
    if (b.whichSideWins == 1) neg = false;
    else pos = false;
  }
  // Each side scales from the midpoint to its own limit: with limits -2 and 2, a negative part at
  // 0.5 gives 0 - 2 * 0.5 = -1.
  if (neg) return InputValue::Float(mid - (mid - b.minValue) * negative);
  if (pos) return InputValue::Float(mid + (b.maxValue - mid) * positive);
  return InputValue::Float(mid);
}

// Compares the latched readings, not the live controls. With two keys bound to one action,
// releasing one leaves the other's 1 as the strongest, so the action is not canceled.
std::size_t InputActionMap::Strongest(int action, std::size_t changed) const {
  std::size_t best = changed;
  float strength = _state[changed].last.Magnitude();
  for (std::size_t i = 0; i < _state.size(); ++i) {
    const BindingState& b = _state[i];
    if (i == changed || b.action != action || !IsTopLevel(i) || !b.active) continue;
    if (b.last.Magnitude() > strength) {
      best = i;
      strength = b.last.Magnitude();
    }
  }
  return best;
}

bool InputActionMap::Emit(InputAction& action, InputActionPhase phase, InputValue value, const std::string& path,
                          const std::shared_ptr<bool>& alive) {
  CallbackContext context(action, phase, value, path, InputSystem::Instance().Now());
  InputAction::Callback& callback = phase == InputActionPhase::Started     ? action._started
                                    : phase == InputActionPhase::Performed ? action._performed
                                                                           : action._canceled;
  callback.Raise(context);
  // The flag is read after the callbacks have run; on false the caller must return without
  // touching the map or its actions.
  return *alive;
}

bool InputActionMap::ProcessChange(std::size_t index, const std::shared_ptr<bool>& alive) {
  InputAction& a = *_actions[_state[index].action];
  if (!a.Enabled()) return true;
  const std::string& path = _bindings[index].path;
  using P = InputActionPhase;

  if (a._type == InputActionType::PassThrough) {
    // PassThrough takes the changed binding's own reading, even when another binding is stronger.
    a._value = _state[index].last;
    a._phase = P::Performed;
    return Emit(a, P::Performed, a._value, path, alive);
  }

  std::size_t strongest = Strongest(_state[index].action, index);
  InputValue value = _state[strongest].last;
  const std::string& strongestPath = _bindings[strongest].path;

  if (a._type == InputActionType::Button) {
    float pressPoint = a._hold ? a._hold->pressPoint : kPressPoint;
    // The test against 0 keeps a control at rest from counting as pressed when the press point is
    // 0.
    bool pressed = value.Magnitude() > 0.0f && value.Magnitude() >= pressPoint;
    a._value = value;
    // Only crossing the press point matters: 0.6 to 0.9 updates the value without a callback.
    if (pressed == a._pressed) return true;
    a._pressed = pressed;
    if (!pressed) {
      // A release before the hold duration has passed drops the timer, so the press is canceled
      // without having been performed.
      a._holdStart.reset();
      if (!InProgress(a)) return true;
      a._phase = P::Waiting;
      return Emit(a, P::Canceled, value, path, alive);
    }
    a._phase = P::Started;
    if (!Emit(a, P::Started, value, strongestPath, alive)) return false;
    // A Started callback may have disabled the map; going on would overwrite the phase it left.
    if (a._phase != P::Started) return true;
    if (a._hold && a._hold->duration > 0.0f) {
      // Performed is left to TickHolds: a hold of 0.5 started at time 10.0 is performed by the
      // first tick at 10.5 or later.
      a._holdStart = InputSystem::Instance().Now();
      a._holdPath = &strongestPath;
      return true;
    }
    a._phase = P::Performed;
    return Emit(a, P::Performed, a._value, strongestPath, alive);
  }

  // Value
  if (value.IsDefault()) {
    a._value = a._reported = value;
    if (!InProgress(a)) return true;
    a._phase = P::Waiting;
    return Emit(a, P::Canceled, value, path, alive);
  }
  // Compared with _reported because SetValues has already written the new reading to _value, which
  // would look unchanged.
  bool changed = !(value == a._reported);
  a._value = a._reported = value;
  // From rest, 0 to 0.3 gives started and performed; 0.3 to 0.7 then gives performed alone.
  if (a._phase == P::Waiting) {
    a._phase = P::Started;
    if (!Emit(a, P::Started, value, strongestPath, alive)) return false;
    if (a._phase != P::Started) return true;
  } else if (!changed) {
    // Reached when a weaker binding changes while the strongest one keeps the same value.
    return true;
  }
  a._phase = P::Performed;
  return Emit(a, P::Performed, a._value, strongestPath, alive);
}

void InputActionMap::Latch() {
  _pending.clear();
  if (!_enabled) return;
  for (std::size_t i = 0; i < _state.size(); ++i) {
    BindingState& b = _state[i];
    if (!IsTopLevel(i) || !b.active) continue;
    InputValue v = ReadBinding(i);
    // A delta that moves by the same amount again is a new movement, not an unchanged value.
    bool moved = b.control && b.control->IsDeltaLike() && !v.IsDefault() && InputSystem::Instance().Touched(*b.control);
    if (v == b.last && !moved) continue;
    b.last = v;
    _pending.push_back(i);
  }
  SetValues(_pending);
}

void InputActionMap::SetValues(const std::vector<std::size_t>& bindings) {
  for (std::size_t i : bindings) {
    InputAction& a = *_actions[_state[i].action];
    if (!a.Enabled()) continue;
    // Needs the last reading of every queued binding to be stored already, since Strongest
    // compares them all.
    a._value = a._type == InputActionType::PassThrough ? _state[i].last : _state[Strongest(_state[i].action, i)].last;
  }
}

bool InputActionMap::Process(const std::vector<std::size_t>& bindings, const std::shared_ptr<bool>& alive) {
  // _enabled alone would miss a callback that disables and enables again; that raises the epoch by
  // 2.
  unsigned epoch = _epoch;
  for (std::size_t i : bindings) {
    // A callback that disabled or re-enabled the map has settled its actions already.
    if (!_enabled || _epoch != epoch) return true;
    // A callback may have changed the mask or devices since this binding was queued.
    if (!_state[i].active) continue;
    if (!ProcessChange(i, alive)) return false;
  }
  return true;
}

bool InputActionMap::DispatchChanges(const std::shared_ptr<bool>& alive) {
  // The queue is moved out first, so a callback that enables or disables the map can clear
  // _pending without disturbing the loop.
  return Process(std::exchange(_pending, {}), alive);
}

bool InputActionMap::TickHolds(const std::shared_ptr<bool>& alive) {
  if (!_enabled) return true;
  double now = InputSystem::Instance().Now();
  for (auto& action : _actions) {
    InputAction& a = *action;
    // _holdStart is set only for actions that have a _hold, so testing it first guards the
    // dereference.
    if (!a._holdStart || a._phase != InputActionPhase::Started || now - *a._holdStart < a._hold->duration) continue;
    a._holdStart.reset();
    a._phase = InputActionPhase::Performed;
    if (!Emit(a, InputActionPhase::Performed, a._value, a._holdPath ? *a._holdPath : kNoPath, alive)) return false;
    if (!_enabled) return true;
  }
  return true;
}

void InputActionMap::Enable() {
  if (_enabled) return;
  InputSystem::Instance().EnsureAttached();
  _enabled = true;
  ++_epoch;
  _pending.clear();
  for (auto& a : _actions) {
    a->_phase = InputActionPhase::Waiting;
    a->_value = a->_reported = a->Default();
    a->_pressed = false;
    a->_holdStart.reset();
  }
  // These readings become the baseline for Latch: a button already held, without the initial-state
  // check, stays silent until its reading changes.
  for (std::size_t i = 0; i < _state.size(); ++i)
    if (IsTopLevel(i)) _state[i].last = ReadBinding(i);
  // The initial-state check: a control already actuated acts at once (Value actions always check).
  std::vector<std::size_t> actuated;
  // Callbacks follow action order, then binding order. A Value action with bindings at 0.4 and 0.9
  // takes 0.9 for both, so the second finds nothing changed.
  for (std::size_t k = 0; k < _actions.size(); ++k) {
    const InputAction& a = *_actions[k];
    if (!a._initialStateCheck && a._type != InputActionType::Value) continue;
    for (std::size_t i = 0; i < _state.size(); ++i) {
      const BindingState& b = _state[i];
      if (b.action == static_cast<int>(k) && IsTopLevel(i) && b.active && !b.last.IsDefault()) actuated.push_back(i);
    }
  }
  // All values are set before the first callback, so it can read the other actions too.
  SetValues(actuated);
  Process(actuated, _asset->_alive);
}

void InputActionMap::Disable() {
  if (!_enabled) return;
  _enabled = false;
  ++_epoch;
  _pending.clear();
  std::vector<std::pair<InputAction*, InputValue>> canceled;
  for (auto& a : _actions) {
    // The value is saved before the reset: the canceled callback's context carries it, while the
    // action itself already reads as its default.
    if (InProgress(*a)) canceled.emplace_back(a.get(), a->_value);
    a->_phase = InputActionPhase::Disabled;
    a->_value = a->_reported = a->Default();
    a->_pressed = false;
    a->_holdStart.reset();
  }
  // A copy of the shared pointer, so the flag can still be read if a canceled callback destroys
  // the asset.
  auto alive = _asset->_alive;
  for (auto& [action, value] : canceled)
    if (!Emit(*action, InputActionPhase::Canceled, value, kNoPath, alive)) return;
}

void InputActionMap::RefreshActive() {
  for (std::size_t i = 0; i < _state.size(); ++i) {
    BindingState& b = _state[i];
    // A composite stays active and its parts are filtered one by one; ReadBinding skips those not
    // admitted.
    b.active = b.isComposite || _asset->Admits(_bindings[i], b.control);
  }
  if (!_enabled) return;
  // Reading again here keeps Latch from taking the switch of mask or devices for a movement of the
  // controls.
  for (std::size_t i = 0; i < _state.size(); ++i)
    if (IsTopLevel(i)) _state[i].last = ReadBinding(i);
}

}  // namespace engine::input
