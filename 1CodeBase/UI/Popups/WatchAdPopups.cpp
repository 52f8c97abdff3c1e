/*
 * Implements the two sword popups on top of RewardedPopup. Each Construct stores the crowd, writes
 * the offer texts and binds the services; after that the base class calls GrantReward for an
 * earned ad or Decline for a refusal. Both outcomes give the run input back, which ShowPopup had
 * turned off, and end by hiding the popup, after a decline usually through a closer passed to an
 * interstitial.
 */
#include <fmt/format.h>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"

namespace _1CodeBase::UI::LevelUI {

WatchAdForSwordsAddPopup::WatchAdForSwordsAddPopup() = default;
// A copy starts without its collaborators, as a fresh screen.
WatchAdForSwordsAddPopup::WatchAdForSwordsAddPopup(const WatchAdForSwordsAddPopup& other)
    : RewardedPopup(other), _addSwordsText(other._addSwordsText), _xText(other._xText) {}
WatchAdForSwordsAddPopup::~WatchAdForSwordsAddPopup() = default;

WatchAdForSwordUpgradePopup::WatchAdForSwordUpgradePopup() = default;
WatchAdForSwordUpgradePopup::WatchAdForSwordUpgradePopup(const WatchAdForSwordUpgradePopup& other)
    : RewardedPopup(other), _upgradeSwordsText(other._upgradeSwordsText), _plusText(other._plusText) {}
WatchAdForSwordUpgradePopup::~WatchAdForSwordUpgradePopup() = default;

void WatchAdForSwordsAddPopup::Construct(Infrastructure::Factories::IGameFactory& gameFactory,
                                         Services::Ads::IAdsService& adsService,
                                         Services::Input::IInputService& inputService) {
  auto* player = gameFactory.Player();
  // Without a player the reference stays empty, and a reward adds no swords but still closes the
  // popup.
  _playerWeapons = player ? player->PlayerWeapons.Get() : nullptr;
  _levelManager = gameFactory.LevelManager();
  if (auto* t = _addSwordsText.Get()) t->SetText(fmt::format("ADD {0} SWORDS!", SWORDS_PER_AD));
  // Gives "X5" with the present constant.
  if (auto* t = _xText.Get()) t->SetText(fmt::format("X{0}", SWORDS_PER_AD));
  BindServices(adsService, inputService);
}

void WatchAdForSwordsAddPopup::GrantReward() {
  // Done before the crowd is looked at, so the player regains control even when there is nothing
  // to copy.
  if (_inputService) _inputService->EnableRunInput();
  // Copies need a sword to copy: an empty crowd gets none.
  if (auto* crowd = _playerWeapons.Get(); crowd && !crowd->WeaponScripts.empty())
    if (auto* first = crowd->WeaponScripts.front().Get()) crowd->DuplicateWeapons(SWORDS_PER_AD, *first);
  HidePopup();
}

void WatchAdForSwordsAddPopup::Decline() {
  if (_inputService) _inputService->EnableRunInput();
  auto* manager = _levelManager.Get();
  // Exactly three completed runs skip the interstitial and close at once; at 2 or 4, or without a
  // manager, the ad is requested.
  if (manager && manager->RunsCompleted() == 3) {
    HidePopup();
    return;
  }
  // Remembers the current opening, so an ad that ends after the popup was reopened does not close
  // the new offer.
  auto close = Closer();
  if (_adsService)
    _adsService->ShowInterstitial(close);
  else
    close();
}

void WatchAdForSwordUpgradePopup::Construct(GameLogic::PlayerLogic::PlayerWeapons* playerWeapons,
                                            Services::Ads::IAdsService& adsService,
                                            Services::Input::IInputService& inputService) {
  _playerWeapons = playerWeapons;
  if (auto* t = _upgradeSwordsText.Get()) t->SetText(fmt::format("UPGRADE SWORD\n+{0} LEVELS", LEVELS_PER_AD));
  // Gives "+2" with the present constant.
  if (auto* t = _plusText.Get()) t->SetText(fmt::format("+{0}", LEVELS_PER_AD));
  BindServices(adsService, inputService);
}

void WatchAdForSwordUpgradePopup::GrantReward() {
  if (_inputService) _inputService->EnableRunInput();
  // The whole crowd goes up in one call, so an empty crowd needs no check of its own as it does
  // when copying a sword.
  if (auto* crowd = _playerWeapons.Get()) crowd->UpgradeAllWeaponsByAd(LEVELS_PER_AD);
  HidePopup();
}

void WatchAdForSwordUpgradePopup::Decline() {
  // Taken before the ad request, while the opening number is still that of the declined offer.
  // Without an ads service it is called directly and hides the popup at once.
  auto close = Closer();
  if (_adsService)
    _adsService->ShowInterstitial(close);
  else
    close();
  // Does not wait for the ad's callback: the input comes back as soon as the request has returned.
  if (_inputService) _inputService->EnableRunInput();
}

}  // namespace _1CodeBase::UI::LevelUI
