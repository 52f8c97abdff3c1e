/*
 * Shows and hides one hint object with a looping hand, and keeps the shown flag and save service
 * that the derived hints test and use to decide whether to appear.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::Data {
struct TutorialsData;
}
namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}

namespace _1CodeBase::UI::Tutorials {

// What the movement and finish hints share: a hint object with a swinging hand.
class HintTutorial : public engine::Component {
 public:
  static constexpr float HandX = 190.0f;
  static constexpr float HandSeconds = 1.0f;

  engine::Ref<engine::SceneObject> _tutorial;
  engine::Ref<engine::ui::RectTransform> _handIcon;

  HintTutorial() = default;
  // A copy takes the two scene references alone: the flag and the save service go back to their
  // defaults until Construct sets them.
  HintTutorial(const HintTutorial& other)
      : engine::Component(other), _tutorial(other._tutorial), _handIcon(other._handIcon) {}

  bool WasShown() const { return _tutorialWasShown; }

 protected:
  void ShowHint();
  void HideHint();

  bool _tutorialWasShown = false;
  _1CodeBase::Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace _1CodeBase::UI::Tutorials
