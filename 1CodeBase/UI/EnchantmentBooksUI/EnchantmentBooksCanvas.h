/*
 * Declares the books screen, its layout measures and the template references it works on.
 * Construct does the first build and subscribes to the collection; later changes arrive through
 * that subscription and lead to ReconstructCanvas. The height updates are public and test their
 * references, so they can also be called from outside.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBook;
class EnchantmentBooks;
}

namespace _1CodeBase::UI::EnchantmentBooksUI {

// The books screen: owned books first, locked books below, two cards to a row.
class EnchantmentBooksCanvas : public engine::Component {
 public:
  // Height of one row of two cards. Three locked books take 2 rows, so their container is 2 * 515
  // = 1030 high and the section around it 1030 + 150 = 1180.
  static constexpr float kUnlockedRowHeight = 530.0f;
  static constexpr float kLockedRowHeight = 515.0f;
  // Replaces the row calculation for an empty list, so that the container is not sized to zero.
  static constexpr float kEmptyContainerHeight = 250.0f;
  // Added to the container's height to get the height of the section around it.
  static constexpr float kSectionExtra = 150.0f;

  EnchantmentBooksCanvas() = default;
  EnchantmentBooksCanvas(const EnchantmentBooksCanvas& other);

  void Construct(GameLogic::EnchantmentBooksLogic::EnchantmentBooks& enchantmentBooks,
                 _1CodeBase::Services::Ads::IAdsService& adsService, Infrastructure::Factories::IGameFactory& gameFactory);
  // Bound by the screen template.
  void EnablePanel();
  void DisableNotificationIcon();
  void EnableNotificationIcon();
  void UpdateUnlockedSectionHeight();
  void UpdateLockedSectionHeight();

  // Static, so a listener needs no reference to the screen. The close button's handler raises it
  // after requesting an interstitial.
  inline static engine::StaticEvent<> OnCanvasClosed;

  // Set in the screen template.
  engine::Ref<engine::SceneObject> _panel, _background;
  engine::Ref<engine::SceneObject> _verticalLayoutGroup;
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  engine::Ref<engine::SceneObject> _unlockedSection, _lockedSection;
  engine::Ref<engine::SceneObject> _unlockedEnchantmentBooksSection, _lockedEnchantmentBooksSection;
  // By rarity.
  std::vector<std::shared_ptr<engine::ObjectTemplate>> _cardTemplates;
  engine::Ref<engine::SceneObject> _notificationIcon;
  engine::Ref<engine::ui::Button> _enchantmentBooksButton, _closeButton;

 private:
  using BookList = std::vector<GameLogic::EnchantmentBooksLogic::EnchantmentBook*>;
  void SplitBooks();
  void ConstructEnchantmentBooks(const BookList& books, engine::SceneObject& container);
  void AdjustSectionHeight(const BookList& books, engine::SceneObject& parentSection, engine::SceneObject& childSection,
                           float singleRowHeight);
  void ReconstructCanvas();
  void RebuildLayout();
  void ScrollToTop();

  GameLogic::EnchantmentBooksLogic::EnchantmentBooks* _enchantmentBooks = nullptr;
  // Pointers without ownership, refilled by SplitBooks. They must be refilled before use if the
  // collection replaces a book.
  BookList _unlockedEnchantmentBooks, _lockedEnchantmentBooks;
  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::UI::EnchantmentBooksUI
