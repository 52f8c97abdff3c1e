/*
 * Specialises the rewarded popup for upgrading the swords already in the crowd. The base class
 * handles clicks and ad answers and calls back into Placement, GrantReward and Decline; Construct
 * supplies the weapons to upgrade and binds the services.
 */
#pragma once
#include "1CodeBase/UI/Popups/RewardedPopup.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class PlayerWeapons;
}

namespace _1CodeBase::UI::LevelUI {

// Every sword of the crowd two models higher for a rewarded ad.
class WatchAdForSwordUpgradePopup : public RewardedPopup {
 public:
  // Used for both the texts and the granted upgrade, so the offer and the reward cannot drift
  // apart.
  static constexpr int LEVELS_PER_AD = 2;

  engine::Ref<engine::ui::Text> _upgradeSwordsText;
  engine::Ref<engine::ui::Text> _plusText;

  WatchAdForSwordUpgradePopup();
  WatchAdForSwordUpgradePopup(const WatchAdForSwordUpgradePopup& other);
  ~WatchAdForSwordUpgradePopup() override;

  // playerWeapons may be null, in which case a reward only restores the input and closes the
  // popup.
  void Construct(GameLogic::PlayerLogic::PlayerWeapons* playerWeapons, _1CodeBase::Services::Ads::IAdsService& adsService,
                 _1CodeBase::Services::Input::IInputService& inputService);

 protected:
  _1CodeBase::Services::Ads::RewardedAdTypes Placement() const override {
    return _1CodeBase::Services::Ads::RewardedAdTypes::UpgradeSwordPopup;
  }
  void GrantReward() override;
  void Decline() override;

 private:
  engine::Ref<GameLogic::PlayerLogic::PlayerWeapons> _playerWeapons;
};

}  // namespace _1CodeBase::UI::LevelUI
