#pragma once
#include "1CodeBase/UI/Tutorials/HintTutorial.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::Services::Input {
class IInputService;
}

namespace _1CodeBase::UI::Tutorials {

// A swiping hand a few seconds into a run, until the player first presses to steer.
class MovementTutorialUI : public HintTutorial {
 public:
  static constexpr float ShowDelay = 3.5f;

  MovementTutorialUI() = default;
  MovementTutorialUI(const MovementTutorialUI& other) : HintTutorial(other) {}

  void Construct(_1CodeBase::Services::SaveLoad::ISaveLoadService& saveLoadService, _1CodeBase::Services::Input::IInputService& inputService);
  void ShowTutorial();
  void HideTutorial();

 protected:
  void OnDisabled() override;

 private:
  _1CodeBase::Services::Input::IInputService* _inputService = nullptr;
  engine::Subscription _pressHandler, _onLevelStartedHandler;
};

}  // namespace _1CodeBase::UI::Tutorials
