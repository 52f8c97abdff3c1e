#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::UI::LevelUI {

// A rewarded offer shown at a run's start; its buttons, delay and ad come with the popups.
class RewardedPopup : public engine::Component {
 public:
  // Set in the screen template.
  engine::Ref<engine::SceneObject> Popup;

  void ShowPopup() {}
};

}  // namespace _1CodeBase::UI::LevelUI
