#pragma once
// The authored data of an animator: parameters (triggers and bools), states with lengths and
// animation events, and transitions on conditions or at an exit time. Templates share one
// controller; each animator keeps its own parameters and state.
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultValue = false;
};

enum class AnimatorConditionMode { Trigger, IsTrue, IsFalse };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::Trigger;

  static AnimatorCondition Trigger(std::string name) { return {std::move(name), AnimatorConditionMode::Trigger}; }
  static AnimatorCondition IsTrue(std::string name) { return {std::move(name), AnimatorConditionMode::IsTrue}; }
  static AnimatorCondition IsFalse(std::string name) { return {std::move(name), AnimatorConditionMode::IsFalse}; }
};

// At `time` seconds into its state, calls the operation on the animator's object: "Operation"
// reaches every component registered for that name, "Type.Operation" only that type's.
struct AnimationEvent {
  float time = 0.0f;
  std::string operation;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events{};
};

// From a state, or from any state (kAnyState, checked before the current state's own), to a
// state, when every condition holds and, with an exit time, once the state's normalized time
// has reached it. Triggers used by the transition taken are consumed.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions{};
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized
  bool canTransitionToSelf = false;  // only for transitions from any state
};

class AnimatorController {
 public:
  static constexpr const char* kAnyState = "Any State";

  // Declarations check what they refer to and throw std::invalid_argument on a mistake.
  AnimatorController& AddTrigger(const std::string& name);
  AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
  // The first state added is the default until SetDefaultState.
  AnimatorController& AddState(AnimatorState state);
  AnimatorController& SetDefaultState(const std::string& name);
  AnimatorController& AddTransition(AnimatorTransition transition);

  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  const std::vector<AnimatorState>& States() const { return _states; }
  const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
  // -1 when missing.
  int FindParameter(const std::string& name) const;
  int FindState(const std::string& name) const;
  int DefaultState() const { return _default; }

 private:
  void AddParameter(AnimatorParameter parameter);

  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
  int _default = -1;
};

}  // namespace engine
