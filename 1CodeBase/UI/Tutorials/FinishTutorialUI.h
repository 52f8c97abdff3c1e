#pragma once
#include "1CodeBase/UI/Tutorials/HintTutorial.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::GameLogic::FinishLogic {
class Finish;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class FinishCrosshair;
}

namespace _1CodeBase::UI::Tutorials {

// An aiming hand at the first boss finish, until the player first aims at the boss.
class FinishTutorialUI : public HintTutorial {
 public:
  FinishTutorialUI() = default;
  FinishTutorialUI(const FinishTutorialUI& other) : HintTutorial(other) {}

  void Construct(_1CodeBase::Services::SaveLoad::ISaveLoadService& saveLoadService,
                 GameLogic::PlayerLogic::FinishCrosshair* finishCrosshair);
  void ShowTutorial(GameLogic::FinishLogic::Finish* finish);
  void HideTutorial();

 protected:
  void OnDisabled() override;

 private:
  engine::Subscription _finishEntered, _bossAimed;
};

}  // namespace _1CodeBase::UI::Tutorials
