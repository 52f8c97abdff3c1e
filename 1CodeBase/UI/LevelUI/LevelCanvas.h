#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::UI::LevelUI {

// Shows the level progress bar only while the swords run: on from the run's start until the
// finish is entered or the run ends before it.
class LevelCanvas : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _levelProgressBar;

  LevelCanvas() = default;
  LevelCanvas(const LevelCanvas& other) : engine::Component(other), _levelProgressBar(other._levelProgressBar) {}

 protected:
  void OnWake() override;

 private:
  void SetBarShown(bool shown);
  engine::Subscription _levelStarted, _finishEntered, _levelFinished;
};

}  // namespace _1CodeBase::UI::LevelUI
