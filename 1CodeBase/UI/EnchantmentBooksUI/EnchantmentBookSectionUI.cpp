/*
 * Shows the state of one enchantment book on a card and passes the card's clicks on to that book.
 * Construct hides the optional parts, draws the book's current state and then subscribes to the
 * book, the wallet and the closing of the books screen. From then on clicks mostly just call the
 * book, and the card redraws when the book's events come back. The other methods use the book
 * without a check, so Construct has to run before any click reaches the card.
 */
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBookSectionUI.h"

#include <stdexcept>

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/math/NumberText.h"

namespace _1CodeBase::UI::EnchantmentBooksUI {

using Book = GameLogic::EnchantmentBooksLogic::EnchantmentBook;

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
  if (c) c->Object().SetActive(on);
}
// A book names its pictures by asset key; the catalogue keeps what it loaded, so the image may
// share it without owning it.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& key) {
  // An empty key, a key the catalogue lacks and an asset that is not a sprite all give null, which
  // lets SetIcon fall back to the card's own picture. The shared pointer's deleter does nothing,
  // since the catalogue remains the owner.
  auto& catalogue = engine::AssetCatalogue::Instance();
  if (key.empty() || !catalogue.Has(key)) return nullptr;
  auto* sprite = dynamic_cast<engine::Sprite*>(catalogue.LoadNow(key));
  return sprite ? std::shared_ptr<engine::Sprite>(sprite, [](engine::Sprite*) {}) : nullptr;
}
}  // namespace

// Copies only what the card template sets. The book, the services, the pending flag and the
// subscriptions start at their defaults, so a copy stays idle until its own Construct.
EnchantmentBookSectionUI::EnchantmentBookSectionUI(const EnchantmentBookSectionUI& o)
    : engine::Component(o),
      _stars(o._stars),
      _effectText(o._effectText),
      _unlockLevelText(o._unlockLevelText),
      _upgradePrice(o._upgradePrice),
      _upgradeButton(o._upgradeButton),
      _maxLevelText(o._maxLevelText),
      _equipButton(o._equipButton),
      _equippedText(o._equippedText),
      _equippedFrame(o._equippedFrame),
      _icon(o._icon),
      _notificationIcon(o._notificationIcon),
      _tooltipText(o._tooltipText),
      _adUnlockButton(o._adUnlockButton),
      _unlockedSprite(o._unlockedSprite),
      _lockedSprite(o._lockedSprite) {}

// The book and the ads service are kept by address and must outlive the card. Call this once per
// card, as a second call would add another set of subscriptions.
void EnchantmentBookSectionUI::Construct(Book& book, _1CodeBase::Services::Ads::IAdsService& adsService,
                                         Infrastructure::Factories::IGameFactory& gameFactory) {
  _adsService = &adsService;
  _wallet = gameFactory.Wallet();
  _book = &book;
  // Everything optional goes off first because the status check mostly turns parts on: its
  // unlocked branch, for one, never hides the ad button or the unlock label.
  Show(_notificationIcon, false);
  Show(_tooltipText, false);
  Show(_equippedText, false);
  Show(_equippedFrame, false);
  Show(_maxLevelText, false);
  Show(_unlockLevelText, false);
  Show(_upgradeButton, false);
  // A locked book has nothing to equip: its Equip is off as well as dead, as the upgrade button.
  if (_equipButton) _equipButton->SetInteractable(false);
  Show(_equipButton, false);
  Show(_adUnlockButton, false);
  CheckUnlockAndCompletedStatuses();
  if (book.IsEquipped()) SwitchEquippedElements();
  // Has to follow the status check, which shows the upgrade button for any unlocked book; with all
  // stars earned, Refresh hides it again.
  Refresh();
  _subscriptions.push_back(Tie(book.OnCompleted.Subscribe([this](Book&) { CheckUnlockAndCompletedStatuses(); })));
  _subscriptions.push_back(Tie(book.OnUnlocked.Subscribe([this](Book&) { OnEnchantmentBookUnlocked(); })));
  _subscriptions.push_back(Tie(book.OnUpgraded.Subscribe([this](Book&) { Refresh(); })));
  _subscriptions.push_back(Tie(book.OnEquipped.Subscribe([this](Book&) { SwitchEquippedElements(); })));
  _subscriptions.push_back(Tie(book.OnUnequipped.Subscribe([this](Book&) { SwitchEquippedElements(); })));
  _subscriptions.push_back(Tie(EnchantmentBooksCanvas::OnCanvasClosed.Subscribe([this] { Show(_notificationIcon, false); })));
  // The amounts in the event are ignored; the button compares the wallet's own total with the
  // price.
  _subscriptions.push_back(Tie(
      GameLogic::PlayerLogic::Wallet::OnMoneyAmountChanged.Subscribe([this](int32_t, int32_t) { UpdateUpgradeButton(); })));
}

void EnchantmentBookSectionUI::OnEnabled() {
  // The card can be enabled before Construct has given it a book.
  if (_book) UpdateUpgradeButton();
}

void EnchantmentBookSectionUI::SetIcon(bool unlocked) {
  if (!_icon) return;
  auto sprite = SpriteOf(unlocked ? _book->UnlockedIcon() : _book->LockedIcon());
  // A book that names no picture shows the card's own.
  if (!sprite) sprite = unlocked ? _unlockedSprite : _lockedSprite;
  // With neither a book picture nor a card picture, the image keeps what it already shows.
  if (sprite) _icon->SetSprite(sprite);
}

// Unlocked is tested before completed, so a book unlocked before its runs are finished still gets
// its equip and upgrade buttons. A completed but locked book already shows the unlocked picture,
// with the ad button as the way to get it.
void EnchantmentBookSectionUI::CheckUnlockAndCompletedStatuses() {
  if (_book->IsUnlocked()) {
    SetIcon(true);
    if (_equipButton) _equipButton->SetInteractable(true);
    Show(_equipButton, true);
    Show(_upgradeButton, true);
  } else if (_book->IsCompleted()) {
    SetIcon(true);
    Show(_notificationIcon, true);
    Show(_adUnlockButton, true);
    Show(_unlockLevelText, false);
  } else {
    SetIcon(false);
    Show(_unlockLevelText, true);
    if (_unlockLevelText) _unlockLevelText->SetText("Complete more levels");
  }
}

// Serves both the equip and the unequip event by reading the book, so the book's flag must already
// have changed when it raises either.
void EnchantmentBookSectionUI::SwitchEquippedElements() {
  Show(_equippedText, _book->IsEquipped());
  Show(_equippedFrame, _book->IsEquipped());
}

void EnchantmentBookSectionUI::Refresh() {
  UpdateEffectText();
  UpdateStarsCount();
  UpdateUpgradeButton();
}

std::string EnchantmentBookSectionUI::EffectText(const Book& book) {
  const char* kind = nullptr;
  switch (book.EffectType()) {
    case StaticData::EffectType::Income: kind = " INCOME"; break;
    case StaticData::EffectType::Damage: kind = " DAMAGE"; break;
    case StaticData::EffectType::Health: kind = " HEALTH"; break;
  }
  // The enum's integer may hold a value outside the three cases. Throwing here keeps a null
  // pointer from being appended to the string below.
  if (!kind) throw std::out_of_range("EffectType");
  return "X" + engine::FormatNumber(book.EffectMultiplier(), "0.0", ".") + kind;
}

void EnchantmentBookSectionUI::UpdateEffectText() {
  if (_effectText) _effectText->SetText(EffectText(*_book));
}

void EnchantmentBookSectionUI::UpdateStarsCount() {
  // Star i is lit while i is below the count: 3 stars light entries 0, 1 and 2.
  for (size_t i = 0; i < _stars.size(); ++i)
    if (_stars[i]) _stars[i]->SetActive(static_cast<int32_t>(i) < _book->Stars());
}

void EnchantmentBookSectionUI::UpdateUpgradeButton() {
  if (!_book->IsUnlocked()) return;
  // Five stars is the top. At 4 the upgrade is still offered; at 5 the label takes the button's
  // place.
  if (_book->Stars() > 4) {
    Show(_maxLevelText, true);
    Show(_upgradeButton, false);
    return;
  }
  Show(_maxLevelText, false);
  Show(_upgradeButton, true);
  if (_upgradePrice) _upgradePrice->SetText(std::to_string(_book->UpgradePrice()));
  // An exact match is enough: 100 coins enable an upgrade priced at 100. Without a wallet the
  // button stays disabled.
  if (_upgradeButton) _upgradeButton->SetInteractable(_wallet && _wallet->CoinsAmount() >= _book->UpgradePrice());
}

// The equipped label and frame are not touched here; they follow from the book's OnEquipped.
void EnchantmentBookSectionUI::Equip() {
  _book->Equip();
  Show(_notificationIcon, false);
  Show(_tooltipText, false);
}

void EnchantmentBookSectionUI::Upgrade() { _book->Upgrade(); }

void EnchantmentBookSectionUI::OnAdUnlockClicked() {
  if (_adPending) return;
  // Off while the ad runs: a second press would pay the book twice.
  _adPending = true;
  if (_adUnlockButton) _adUnlockButton->SetInteractable(false);
  // The ad may outlast the card, so the callback holds a Ref and asks it for the card again when
  // the ad ends, instead of capturing this.
  engine::Ref<EnchantmentBookSectionUI> self(this);
  _adsService->ShowRewardedAd(
      [self](bool rewarded) {
        EnchantmentBookSectionUI* card = self.Get();
        if (!card) return;
        // Cleared whatever the outcome, so that an ad closed without its reward can be tried
        // again.
        card->_adPending = false;
        if (card->_adUnlockButton) card->_adUnlockButton->SetInteractable(true);
        if (!rewarded) return;
        // Unlocked meanwhile (by the calendar): the ad must not pay the owned-book refund.
        if (!card->_book->IsUnlocked()) card->_book->Unlock();
        Show(card->_adUnlockButton, false);
      },
      _1CodeBase::Services::Ads::RewardedAdTypes::UnlockBook);
}

// Answers the book's OnUnlocked, whatever caused the unlock. Unlike Construct on an already owned
// book, it also shows the notification and the tooltip, which stay until Equip; closing the screen
// hides only the notification.
void EnchantmentBookSectionUI::OnEnchantmentBookUnlocked() {
  Show(_adUnlockButton, false);
  Show(_unlockLevelText, false);
  if (_equipButton) _equipButton->SetInteractable(true);
  Show(_equipButton, true);
  Show(_upgradeButton, true);
  SetIcon(true);
  Show(_notificationIcon, true);
  Show(_tooltipText, true);
  Refresh();
}

}  // namespace _1CodeBase::UI::EnchantmentBooksUI
