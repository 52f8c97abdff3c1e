#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBook;
}

namespace _1CodeBase::UI::EnchantmentBooksUI {

// One card of the books screen: stars, effect, upgrade, equip and the ad unlock.
class EnchantmentBookSectionUI : public engine::Component {
 public:
  EnchantmentBookSectionUI() = default;
  EnchantmentBookSectionUI(const EnchantmentBookSectionUI& other);

  // Takes references, so none of the three can be absent. The book and the ads service have
  // pointer fields in this class, but no field holds the factory.
  void Construct(GameLogic::EnchantmentBooksLogic::EnchantmentBook& enchantmentBook,
                 _1CodeBase::Services::Ads::IAdsService& adsService,
                 Infrastructure::Factories::IGameFactory& gameFactory);
  // Bound by the card template.
  void Equip();
  void Upgrade();
  void OnAdUnlockClicked();

  // Null while no book has been assigned. The books screen tests for that before it asks whether
  // the card's book is unlocked and the card has to move to the other section.
  GameLogic::EnchantmentBooksLogic::EnchantmentBook* EnchantmentBook() const { return _book; }
  // "X1.5 DAMAGE": one decimal with a point, whatever the device's number format.
  static std::string EffectText(const GameLogic::EnchantmentBooksLogic::EnchantmentBook& book);

  // Set in the card template.
  std::vector<engine::Ref<engine::SceneObject>> _stars;
  engine::Ref<engine::ui::Text> _effectText;
  engine::Ref<engine::ui::Text> _unlockLevelText;
  engine::Ref<engine::ui::Text> _upgradePrice;
  engine::Ref<engine::ui::Button> _upgradeButton;
  engine::Ref<engine::SceneObject> _maxLevelText;
  engine::Ref<engine::ui::Button> _equipButton;
  engine::Ref<engine::SceneObject> _equippedText;
  engine::Ref<engine::SceneObject> _equippedFrame;
  engine::Ref<engine::ui::Image> _icon;
  engine::Ref<engine::SceneObject> _notificationIcon;
  engine::Ref<engine::SceneObject> _tooltipText;
  engine::Ref<engine::ui::Button> _adUnlockButton;
  // The pictures of an owned (or completed) and a locked book that names none of its own.
  std::shared_ptr<engine::Sprite> _unlockedSprite;
  std::shared_ptr<engine::Sprite> _lockedSprite;

 protected:
  void OnEnabled() override;

 private:
  void CheckUnlockAndCompletedStatuses();
  void SwitchEquippedElements();
  void Refresh();
  void UpdateEffectText();
  void UpdateStarsCount();
  void UpdateUpgradeButton();
  void OnEnchantmentBookUnlocked();
  void SetIcon(bool unlocked);

  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  GameLogic::PlayerLogic::Wallet* _wallet = nullptr;
  GameLogic::EnchantmentBooksLogic::EnchantmentBook* _book = nullptr;
  bool _adPending = false;
  // Kept as a member so that the subscriptions last as long as the card that reacts to them.
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::UI::EnchantmentBooksUI
