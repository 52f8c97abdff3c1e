#pragma once
// Plays an animator controller on its object: one current state whose time advances in scaled
// time while the object is active and the animator enabled (in the frame phase). Each frame the
// transitions are checked first (at most one is taken), then the state's time advances and
// every animation event whose time it reached fires, once per pass of a looping state. A state
// keeps its place while the object is inactive.
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
  // A copy starts from the controller's defaults, in its default state.
  Animator(const Animator& other);

  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

  // Unknown parameters, or parameters of another type, log a warning and change nothing.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Whether a trigger is set and not yet consumed.
  bool IsTriggerSet(const std::string& name) const;

  // Empty without a controller or states.
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
  // Seconds into the current state; for a looping state it keeps counting across passes.
  double StateTime() const { return _time; }
  // StateTime over the state's length: 2.5 is half-way through the third pass.
  float NormalizedTime() const;

 protected:
  void OnFrame() override;

 private:
  int Parameter(const std::string& name, AnimatorParameterType type, const char* what) const;
  void Reset();
  bool TakeTransition();
  void Enter(int state);
  void Advance(double deltaTime);

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<bool> _values;  // one per parameter: bool value or trigger set
  int _state = -1;
  double _time = 0.0;
  bool _entered = true;  // no time has passed in this state yet: events at 0 are still due
};

}  // namespace engine
