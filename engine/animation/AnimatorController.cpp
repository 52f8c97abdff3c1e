/*
 * Builds and checks the data that animators later read without checks of their own. States and
 * parameters must be declared before the transitions that name them, since each reference is
 * resolved when it is added. Every check comes before the item is stored, so a declaration that
 * throws leaves the controller as it was.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

int AnimatorController::FindParameter(const std::string& name) const {
  for (std::size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Triggers and bools share one set of names, because lookups go by name alone.
void AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (parameter.name.empty()) throw std::invalid_argument("an animator parameter needs a name");
  if (FindParameter(parameter.name) >= 0)
    throw std::invalid_argument("animator parameter '" + parameter.name + "' exists already");
  _parameters.push_back(std::move(parameter));
}

AnimatorController& AnimatorController::AddTrigger(const std::string& name) {
  AddParameter({name, AnimatorParameterType::Trigger, false});
  return *this;
}

AnimatorController& AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  AddParameter({name, AnimatorParameterType::Bool, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
  // The any-state name is reserved: a transition starting from it could not be told from one
  // starting at a state so called.
  if (state.name.empty() || state.name == kAnyState) throw std::invalid_argument("an animator state needs a name");
  if (FindState(state.name) >= 0) throw std::invalid_argument("animator state '" + state.name + "' exists already");
  // The negated comparison also rejects NaN. Animators divide by this length, so zero must not get
  // through.
  if (!(state.length > 0.0f) || !std::isfinite(state.length))
    throw std::invalid_argument("animator state '" + state.name + "' needs a positive length");
  for (auto& e : state.events) {
    if (e.operation.empty()) throw std::invalid_argument("an animation event in '" + state.name + "' names nothing");
    // An event exactly at the end is accepted: 1.0 in a state of length 1.0.
    if (!(e.time >= 0.0f) || e.time > state.length)
      throw std::invalid_argument("animation event '" + e.operation + "' lies outside state '" + state.name + "'");
  }
  // Animators fire events in list order, so they are sorted by time; the stable sort keeps events
  // at equal times in the order they were given.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  _states.push_back(std::move(state));
  if (_default < 0) _default = 0;
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(const std::string& name) {
  int index = FindState(name);
  if (index < 0) throw std::invalid_argument("animator state '" + name + "' does not exist");
  _default = index;
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  if (transition.from != kAnyState && FindState(transition.from) < 0)
    throw std::invalid_argument("animator state '" + transition.from + "' does not exist");
  if (FindState(transition.to) < 0) throw std::invalid_argument("animator state '" + transition.to + "' does not exist");
  // With neither, the transition would hold in every frame in which it is looked at.
  if (transition.conditions.empty() && !transition.hasExitTime)
    throw std::invalid_argument("a transition to '" + transition.to + "' needs a condition or an exit time");
  for (auto& c : transition.conditions) {
    int p = FindParameter(c.parameter);
    if (p < 0) throw std::invalid_argument("animator parameter '" + c.parameter + "' does not exist");
    bool wantsTrigger = c.mode == AnimatorConditionMode::Trigger;
    // Both sides must agree: trigger mode needs a trigger, and IsTrue or IsFalse needs a bool. A
    // trigger tested as a bool would not be consumed by the transition.
    if (wantsTrigger != (_parameters[p].type == AnimatorParameterType::Trigger))
      throw std::invalid_argument("condition on '" + c.parameter + "' does not match its parameter's type");
  }
  _transitions.push_back(std::move(transition));
  return *this;
}

}  // namespace engine
