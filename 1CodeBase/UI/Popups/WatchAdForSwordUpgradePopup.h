#pragma once
#include "1CodeBase/UI/Popups/RewardedPopup.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class PlayerWeapons;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::Services::Input {
class IInputService;
}

namespace _1CodeBase::UI::LevelUI {

class WatchAdForSwordUpgradePopup : public RewardedPopup {
 public:
  void Construct(GameLogic::PlayerLogic::PlayerWeapons*, _1CodeBase::Services::Ads::IAdsService&, _1CodeBase::Services::Input::IInputService&) {}
};

}  // namespace _1CodeBase::UI::LevelUI
