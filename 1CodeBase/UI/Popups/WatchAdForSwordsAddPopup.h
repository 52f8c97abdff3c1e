/*
 * Specialises the rewarded popup for adding swords to the crowd. Construct takes the weapons and
 * the level manager from the factory; the base class then calls GrantReward or Decline according
 * to the player's choice, and the level manager's run count decides whether declining asks for an
 * interstitial.
 */
#pragma once
#include "1CodeBase/UI/Popups/RewardedPopup.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class PlayerWeapons;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::UI::LevelUI {

// Five more swords in the crowd for a rewarded ad.
class WatchAdForSwordsAddPopup : public RewardedPopup {
 public:
  // Feeds the texts and the number of copies alike, so changing it keeps them in step.
  static constexpr int SWORDS_PER_AD = 5;

  engine::Ref<engine::ui::Text> _addSwordsText;
  engine::Ref<engine::ui::Text> _xText;

  WatchAdForSwordsAddPopup();
  WatchAdForSwordsAddPopup(const WatchAdForSwordsAddPopup& other);
  ~WatchAdForSwordsAddPopup() override;

  void Construct(Infrastructure::Factories::IGameFactory& gameFactory, _1CodeBase::Services::Ads::IAdsService& adsService,
                 _1CodeBase::Services::Input::IInputService& inputService);

 protected:
  _1CodeBase::Services::Ads::RewardedAdTypes Placement() const override { return _1CodeBase::Services::Ads::RewardedAdTypes::AddSwordsPopup; }
  void GrantReward() override;
  void Decline() override;

 private:
  engine::Ref<GameLogic::PlayerLogic::PlayerWeapons> _playerWeapons;
  // Read only when the player declines, so the run count is the one at that moment.
  engine::Ref<GameLogic::LevelLogic::LevelManager> _levelManager;
};

}  // namespace _1CodeBase::UI::LevelUI
