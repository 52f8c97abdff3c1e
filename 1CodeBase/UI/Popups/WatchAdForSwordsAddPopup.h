#pragma once
#include "1CodeBase/UI/Popups/RewardedPopup.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::Services::Input {
class IInputService;
}

namespace _1CodeBase::UI::LevelUI {

class WatchAdForSwordsAddPopup : public RewardedPopup {
 public:
  void Construct(Infrastructure::Factories::IGameFactory&, _1CodeBase::Services::Ads::IAdsService&, _1CodeBase::Services::Input::IInputService&) {}
};

}  // namespace _1CodeBase::UI::LevelUI
