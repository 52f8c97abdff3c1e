/*
 * Fills the books screen with one card per book, in an unlocked and a locked section, and keeps
 * the sections' sizes in step with the books in them. Construct sorts the books into two lists,
 * builds the cards, sets the heights and subscribes to the buttons and the book collection. When
 * the collection reports a change, the lists are made anew, but existing cards are moved between
 * sections instead of being rebuilt. Both the height code and the card code read the two lists, so
 * these must be refreshed first.
 */
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"

#include <cmath>

#include "1CodeBase/ExtensionMethods/ContentFitterExtentions.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBookSectionUI.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::UI::EnchantmentBooksUI {

using GameLogic::EnchantmentBooksLogic::EnchantmentBook;
using GameLogic::EnchantmentBooksLogic::EnchantmentBooks;

// Takes over the template's references only. The listeners capture the canvas that registered
// them, so a copy needs its own Construct.
EnchantmentBooksCanvas::EnchantmentBooksCanvas(const EnchantmentBooksCanvas& o)
    : engine::Component(o),
      _panel(o._panel),
      _background(o._background),
      _verticalLayoutGroup(o._verticalLayoutGroup),
      _scrollRect(o._scrollRect),
      _unlockedSection(o._unlockedSection),
      _lockedSection(o._lockedSection),
      _unlockedEnchantmentBooksSection(o._unlockedEnchantmentBooksSection),
      _lockedEnchantmentBooksSection(o._lockedEnchantmentBooksSection),
      _cardTemplates(o._cardTemplates),
      _notificationIcon(o._notificationIcon),
      _enchantmentBooksButton(o._enchantmentBooksButton),
      _closeButton(o._closeButton) {}

// The three arguments are kept by address and must outlive the canvas, whose listeners and card
// building go on using them.
void EnchantmentBooksCanvas::Construct(EnchantmentBooks& enchantmentBooks,
                                       _1CodeBase::Services::Ads::IAdsService& adsService,
                                       Infrastructure::Factories::IGameFactory& gameFactory) {
  _enchantmentBooks = &enchantmentBooks;
  _adsService = &adsService;
  _gameFactory = &gameFactory;
  SplitBooks();
  if (_unlockedEnchantmentBooksSection) {
    ConstructEnchantmentBooks(_unlockedEnchantmentBooks, *_unlockedEnchantmentBooksSection);
    UpdateUnlockedSectionHeight();
  }
  if (_lockedSection && _lockedEnchantmentBooksSection) {
    if (_lockedEnchantmentBooks.empty()) {
      _lockedSection->SetActive(false);
    } else {
      _lockedSection->SetActive(true);
      ConstructEnchantmentBooks(_lockedEnchantmentBooks, *_lockedEnchantmentBooksSection);
      UpdateLockedSectionHeight();
    }
  }
  RebuildLayout();
  if (_closeButton)
    _subscriptions.push_back(Tie(_closeButton->OnClick().AddListener([this] {
      // The close event does not wait for the ad: it is raised right after the request, and the
      // ad's own callback does nothing. The cards use the event to hide their notification marks.
      _adsService->ShowInterstitial([] {});
      OnCanvasClosed.Raise();
    })));
  if (_enchantmentBooksButton)
    _subscriptions.push_back(Tie(_enchantmentBooksButton->OnClick().AddListener([this] { _adsService->ShowInterstitial([] {}); })));
  _subscriptions.push_back(Tie(enchantmentBooks.OnEnchantmentBookListUpdated.Subscribe([this](EnchantmentBooks&) { ReconstructCanvas(); })));
  _subscriptions.push_back(Tie(enchantmentBooks.OnBookCompleted.Subscribe([this] { EnableNotificationIcon(); })));
  // The saved book takes effect here, once every listener of the equip exists.
  const int32_t level = enchantmentBooks.EquippedEnchantmentBookLevel();
  // Level 0 stands for no equipped book, and a level that no book has is passed over. The cards
  // are already subscribed at this point, so the equipped one shows its frame.
  if (level != 0)
    if (EnchantmentBook* book = enchantmentBooks.FindBook(level)) book->Equip();
}

// Runs again on every list update, hence the clearing. The lists only borrow the books, which the
// collection owns, and keep the collection's order.
void EnchantmentBooksCanvas::SplitBooks() {
  _unlockedEnchantmentBooks.clear();
  _lockedEnchantmentBooks.clear();
  for (const auto& book : _enchantmentBooks->EnchantmentBooksList())
    (book->IsUnlocked() ? _unlockedEnchantmentBooks : _lockedEnchantmentBooks).push_back(book.get());
}

// Empties the container before filling it. The loop needs the immediate destroy: if a child stayed
// in Children() until later, the loop would not end.
void EnchantmentBooksCanvas::ConstructEnchantmentBooks(const BookList& books, engine::SceneObject& container) {
  while (!container.Children().empty()) engine::DestroyNow(*container.Children().back());
  if (_cardTemplates.empty()) {
    engine::Log::Error("EnchantmentBooksCanvas: no card templates");
    return;
  }
  for (EnchantmentBook* book : books) {
    size_t rarity = static_cast<size_t>(book->Rarity());
    // The sign is tested on the book's own value, because a negative rarity turns into a huge
    // number once cast to size_t. With 3 templates, rarities 0 to 2 pick their own card, while 3
    // or -1 gets the first.
    if (book->Rarity() < 0 || rarity >= _cardTemplates.size() || !_cardTemplates[rarity]) {
      engine::Log::Error("EnchantmentBooksCanvas: book level {0} has rarity {1} without a card; the first card is used",
                         book->Level(), book->Rarity());
      rarity = 0;
    }
    engine::InstantiateOptions options;
    options.parent = &container.GetTransform();
    engine::SceneObject& card = engine::Instantiate(*_cardTemplates[rarity], options);
    if (auto* section = card.GetComponent<EnchantmentBookSectionUI>()) section->Construct(*book, *_adsService, *_gameFactory);
  }
}

void EnchantmentBooksCanvas::AdjustSectionHeight(const BookList& books, engine::SceneObject& parentSection,
                                                 engine::SceneObject& childSection, float singleRowHeight) {
  // Two cards share a row and an odd one takes a row of its own: 4 books give 2 rows, 5 give (5 +
  // 1) / 2 = 3.
  const auto rows = static_cast<float>((books.size() + 1) / 2);
  const float childHeight = books.empty() ? kEmptyContainerHeight : rows * singleRowHeight;
  if (auto* child = engine::ui::RectTransform::Of(childSection))
    child->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, childHeight);
  if (auto* parent = engine::ui::RectTransform::Of(parentSection))
    parent->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, childHeight + kSectionExtra);
  // An empty section is still given a height but is hidden as a whole; it comes back with its
  // first book.
  parentSection.SetActive(!books.empty());
}

void EnchantmentBooksCanvas::UpdateUnlockedSectionHeight() {
  if (_unlockedSection && _unlockedEnchantmentBooksSection)
    AdjustSectionHeight(_unlockedEnchantmentBooks, *_unlockedSection, *_unlockedEnchantmentBooksSection, kUnlockedRowHeight);
}

void EnchantmentBooksCanvas::UpdateLockedSectionHeight() {
  if (_lockedSection && _lockedEnchantmentBooksSection)
    AdjustSectionHeight(_lockedEnchantmentBooks, *_lockedSection, *_lockedEnchantmentBooksSection, kLockedRowHeight);
}

// Moving a card keeps its subscriptions and any ad it is waiting for, which a rebuild would lose.
// Only cards of newly unlocked books move, from the locked to the unlocked section.
void EnchantmentBooksCanvas::ReconstructCanvas() {
  SplitBooks();
  if (_lockedEnchantmentBooksSection && _unlockedEnchantmentBooksSection) {
    // The cards are gathered first because changing a card's parent alters the very list of
    // children being walked.
    std::vector<engine::SceneObject*> moving;
    for (const auto& child : _lockedEnchantmentBooksSection->Children()) {
      auto* section = child->GetComponent<EnchantmentBookSectionUI>();
      if (section && section->EnchantmentBook() && section->EnchantmentBook()->IsUnlocked()) moving.push_back(child.get());
    }
    for (engine::SceneObject* card : moving) card->SetParent(_unlockedEnchantmentBooksSection.Get(), false);
  }
  // Both sections change when a card moves. With 1 unlocked and 5 locked books, one unlock makes
  // it 2 and 4: the unlocked section stays at 1 row and the locked one shrinks from 3 rows to 2.
  UpdateUnlockedSectionHeight();
  UpdateLockedSectionHeight();
  RebuildLayout();
  ScrollToTop();
}

// Bottom-up through the scroll content, also while the panel is hidden, so the sections and
// cards stand where the next showing draws them.
void EnchantmentBooksCanvas::RebuildLayout() {
  if (!_verticalLayoutGroup) return;
  ExtensionMethods::ContentFitterExtentions::RefreshContentFitters(engine::ui::RectTransform::Of(*_verticalLayoutGroup));
}

void EnchantmentBooksCanvas::ScrollToTop() {
  if (!_scrollRect) return;
  // The scroll position is a fraction of the content's size, so pending layout changes are applied
  // before it is set.
  engine::ui::Canvas::ForceUpdateCanvases();
  _scrollRect->SetVerticalNormalizedPosition(1.0f);
  _scrollRect->SetHorizontalNormalizedPosition(0.0f);
  // Stops a scroll still in motion, which would otherwise carry the content away from the top.
  _scrollRect->SetVelocity({0.0f, 0.0f});
}

// The panel is switched on before scrolling, so that the forced canvas update runs with it active.
void EnchantmentBooksCanvas::EnablePanel() {
  if (_panel) _panel->SetActive(true);
  if (_background) _background->SetActive(true);
  ScrollToTop();
}

void EnchantmentBooksCanvas::DisableNotificationIcon() {
  if (_notificationIcon) _notificationIcon->SetActive(false);
}

// Called whenever a book is completed; a further completion while the mark is showing changes
// nothing.
void EnchantmentBooksCanvas::EnableNotificationIcon() {
  if (_notificationIcon) _notificationIcon->SetActive(true);
}

}  // namespace _1CodeBase::UI::EnchantmentBooksUI
