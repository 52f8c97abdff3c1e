/*
 * Checks the enchantment books from rules to screen: star prices and multipliers, equipping, saved
 * progress, and the cards that show each book and offer its actions. A test first fills the fake
 * book configurations and the save data, then builds the books from them, and the screen tests
 * build a canvas over those books. The order matters, because the cases expect the books to
 * reflect what was configured and saved before the build. Results are read from the books, the
 * wallet, the recorded events, the log and the save file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendarRewardUI.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBookSectionUI.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/input/Devices.h"
#include "engine/math/NumberText.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/SaveFile.h"
#include "game/MetaTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase;
using engine::SaveFile;
using forgerun::testing::FakeAds;
using forgerun::testing::FakeGameFactory;
using forgerun::testing::FakeStaticData;
using forgerun::testing::GameHarness;
using GameLogic::EnchantmentBooksLogic::EnchantmentBook;
using GameLogic::EnchantmentBooksLogic::EnchantmentBooks;
using GameLogic::PlayerLogic::Wallet;
using StaticData::EffectType;
using UI::EnchantmentBooksUI::EnchantmentBookSectionUI;
using UI::EnchantmentBooksUI::EnchantmentBooksCanvas;

// Shared setup for book tests. The service, the fake configurations and the wallet live as long as
// the test, so several sets of books can be built over the same three within one test.
class EnchantmentBooksTest : public ::testing::Test {
 protected:
  // The book events are static, so one subscription here hears books from whichever set a test
  // builds. Subscribing before a build matters: a saved equipped book is announced while the books
  // and screen are being set up.
  void SetUp() override {
    wallet.emplace(service);
    _equipped = EnchantmentBooks::OnEnchantmentBookEquipped.Subscribe([this](EnchantmentBook& b) { equipped.push_back(b.Level()); });
    _upgraded = EnchantmentBooks::OnEnchantmentBookUpgraded.Subscribe([this](EnchantmentBook& b) { upgraded.push_back(b.Level()); });
  }
  // The separator outlives a single test, so it is put back here, which also runs after a failed
  // assertion. Otherwise a comma set by one test would reach the number texts of the next.
  void TearDown() override { engine::SetDecimalSeparator("."); }

  // A calendar cell that gives the book of that level, claimed.
  static void CalendarGivesBook(int32_t level) {
    // Goes through the real claim path instead of calling Unlock, so the answers for an unknown
    // level and for an already owned book are exercised too. For this reward type the amount field
    // carries the book's level, not a quantity.
    auto& cell = engine::SceneObject::Create("Day").AddComponent<GameLogic::DailyCalendar::DailyCalendarRewardUI>();
    cell._type = GameLogic::DailyCalendar::DailyRewardType::EnchantmentBook;
    cell._amount = level;
    cell.ClaimReward();
    engine::DestroyNow(cell.Object());
  }

  // Makes a new object on each call and leaves earlier ones alone, so a test that needs the old
  // set gone destroys it itself. Configurations and saved values have to be in place before the
  // call.
  EnchantmentBooks& Build() {
    EnchantmentBooks& books = engine::SceneObject::Create("Player").AddComponent<EnchantmentBooks>();
    books.Construct(service, statics, *wallet);
    return books;
  }
  // The service's own data by reference: writing to it before Build stands for a save from an
  // earlier session. Its lists are indexed by level minus one.
  Data::EnchantmentBooksData& Saved() { return service.EnchantmentBooksData(); }

  Services::SaveLoad::SaveLoadService service;
  FakeStaticData statics;
  GameHarness game;
  // Empty until SetUp fills it from the service. It is declared after the service and so destroyed
  // before it.
  std::optional<Wallet> wallet;
  // Levels in the order they were announced, repeats included, so tests can check both order and
  // count.
  std::vector<int> equipped, upgraded;

 private:
  // Declared after the vectors, so they are destroyed first, while the lists their callbacks
  // append to still exist.
  engine::Subscription _equipped, _upgraded;
};

TEST_F(EnchantmentBooksTest, StarsRaisePriceAndMultiplierUpToFive) {
  statics.AddBook(1);
  EnchantmentBooks& books = Build();
  EnchantmentBook& book = *books.EnchantmentBooksList()[0];
  book.Unlock();
  wallet->SetCoinsAmount(2000);
  // Each pair is the price of the next star and the multiplier once it is bought. Prices start at
  // 100 and grow by 50 per star; the multiplier starts at 1.5 and grows by 0.25, so the third star
  // costs 200 and gives 2.25.
  const std::vector<std::pair<int, float>> steps = {{100, 1.75f}, {150, 2.0f}, {200, 2.25f}, {250, 2.5f}, {300, 2.75f}};
  for (const auto& [price, multiplier] : steps) {
    const int before = wallet->CoinsAmount();
    ASSERT_EQ(book.UpgradePrice(), price);
    book.Upgrade();
    EXPECT_EQ(wallet->CoinsAmount(), before - price);
    EXPECT_FLOAT_EQ(book.EffectMultiplier(), multiplier);
  }
  // The five stars cost 1000 together, so 1000 of the 2000 coins remain. The sixth upgrade is
  // therefore refused because of the star limit and not for lack of money.
  const int before = wallet->CoinsAmount();
  book.Upgrade();  // at five stars
  EXPECT_EQ(book.Stars(), 5);
  EXPECT_EQ(wallet->CoinsAmount(), before);
  // Five events for six calls: a refused upgrade is not announced.
  EXPECT_EQ(upgraded.size(), 5u);
  // No SaveData call comes before this read, so it shows that buying a star writes the file by
  // itself.
  EXPECT_EQ(SaveFile::Read<std::vector<int32_t>>("EnchantmentBookStars", Data::EnchantmentBooksData::FILE),
            std::vector<int32_t>{5});
  // Not equipped, and still announced: the merge table listens for any book.
  EXPECT_FALSE(book.IsEquipped());

  EnchantmentBook& poor = *Build().EnchantmentBooksList()[0];
  poor.Unlock();
  // One coin short of the first star's price of 100. The refusal has to be complete: no star
  // gained and no coin taken.
  wallet->SetCoinsAmount(99);
  poor.Upgrade();
  EXPECT_EQ(poor.Stars(), 0);
  EXPECT_EQ(wallet->CoinsAmount(), 99);
}

TEST_F(EnchantmentBooksTest, TheEffectTextHasOneDecimalWithAPoint) {
  engine::SetDecimalSeparator(",");  // a device with a comma locale
  struct Case {
    EffectType type;
    int stars;
    const char* text;
  };
  // The shown value is 1.5 plus 0.25 per star, rounded to one decimal: five stars give 2.75, shown
  // as 2.8, and one star gives 1.75, shown as 1.8. Two stars give exactly 2 and must keep the
  // trailing zero.
  const std::vector<Case> cases = {{EffectType::Damage, 0, "X1.5 DAMAGE"}, {EffectType::Income, 5, "X2.8 INCOME"},
                                   {EffectType::Health, 2, "X2.0 HEALTH"}, {EffectType::Income, 1, "X1.8 INCOME"}};
  for (size_t i = 0; i < cases.size(); ++i) {
    // Levels start at 1 while the saved stars are a plain list, so the entry pushed for case i
    // belongs to level i + 1.
    statics.AddBook(static_cast<int32_t>(i + 1), cases[i].type);
    Saved().EnchantmentBookStars.push_back(cases[i].stars);
  }
  EnchantmentBooks& books = Build();
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(EnchantmentBookSectionUI::EffectText(*books.EnchantmentBooksList()[i]), cases[i].text);
}

TEST_F(EnchantmentBooksTest, ProgressWithinFloatToleranceOfOneIsComplete) {
  statics.AddBook(1);
  statics.AddBook(2);
  // The two values bracket the tolerance: one ten-millionth below one counts as complete, one
  // thousandth below does not.
  Saved().EnchantmentBookPercentagesCompleted = {0.9999999f, 0.999f};
  EnchantmentBooks& books = Build();
  EXPECT_TRUE(books.EnchantmentBooksList()[0]->IsCompleted());
  EXPECT_FALSE(books.EnchantmentBooksList()[1]->IsCompleted());
}

TEST_F(EnchantmentBooksTest, EquippingOneUnequipsTheOther) {
  for (int level = 1; level <= 3; ++level) statics.AddBook(level);
  EnchantmentBooks& books = Build();
  // Level 0 means that no book is equipped; real levels start at 1.
  EXPECT_EQ(books.EquippedEnchantmentBookLevel(), 0);
  EnchantmentBook& two = *books.FindBook(2);
  EnchantmentBook& three = *books.FindBook(3);
  int unequips = 0;
  auto s = three.OnUnequipped.Subscribe([&](EnchantmentBook&) { ++unequips; });
  three.Equip();
  two.Equip();
  EXPECT_FALSE(three.IsEquipped());
  EXPECT_EQ(unequips, 1);
  // Equipping the book that is already equipped announces it again, hence the second 2 in the list
  // below, but book three is not unequipped a second time.
  two.Equip();
  EXPECT_EQ(unequips, 1);
  EXPECT_EQ(equipped, (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(books.EquippedEnchantmentBookLevel(), 2);
  books.SaveData();
  EXPECT_EQ(SaveFile::Read<int32_t>("EquippedEnchantmentBookLevel", Data::EnchantmentBooksData::FILE), 2);
}

TEST_F(EnchantmentBooksTest, DamagedSavesAreClampedWithAWarning) {
  statics.AddBook(1);
  statics.AddBook(2);
  // Five bad values, five warnings: level 7 has no book and becomes 0, stars 9 and -1 become 5 and
  // 0, progress 1.5 becomes 1. NAN becomes 0; it compares false with every number, so a clamp made
  // only of less-than and greater-than checks can let it through.
  Saved().EquippedEnchantmentBookLevel = 7;
  Saved().EnchantmentBookStars = {9, -1};
  Saved().EnchantmentBookPercentagesCompleted = {1.5f, NAN};
  EnchantmentBooks& books = Build();
  EXPECT_EQ(books.EquippedEnchantmentBookLevel(), 0);
  EXPECT_EQ(books.FindBook(1)->Stars(), 5);
  EXPECT_EQ(books.FindBook(2)->Stars(), 0);
  EXPECT_FLOAT_EQ(books.FindBook(1)->PercentageCompleted(), 1.0f);
  EXPECT_FLOAT_EQ(books.FindBook(2)->PercentageCompleted(), 0.0f);
  EXPECT_EQ(game.LogSink().Texts(engine::LogLevel::Warning).size(), 5u);
}

// Books keep their levels across a gap: lookups, calendar claims and the save go by level.
TEST_F(EnchantmentBooksTest, AGapInTheLevelsIsReportedAndBooksKeepTheirLevels) {
  statics.AddBook(1);
  statics.AddBook(2);
  statics.AddBook(4);
  EnchantmentBooks& books = Build();
  // The whole error list is compared, so the gap must be reported exactly once and nothing else
  // may be logged.
  EXPECT_EQ(game.Errors(), (std::vector<std::string>{"EnchantmentBooks: No config found for level 3"}));
  ASSERT_EQ(books.EnchantmentBooksList().size(), 3u);
  // Position and level part ways after the gap: index 2 holds level 4. Code that needs a book by
  // level has to use FindBook, not the list index.
  EXPECT_EQ(books.EnchantmentBooksList()[2]->Level(), 4);
  CalendarGivesBook(4);
  EXPECT_TRUE(books.FindBook(4)->IsUnlocked());
  // The saved list still has a place for the absent level 3, so level 4 lands at index 3. Packing
  // the list would hand the unlock to another level on the next load.
  EXPECT_EQ(SaveFile::Read<std::vector<bool>>("EnchantmentBookUnlockStatuses", Data::EnchantmentBooksData::FILE),
            (std::vector<bool>{false, false, false, true}));
  CalendarGivesBook(9);  // no such book: logged, nothing paid
  EXPECT_EQ(game.Errors().size(), 2u);
  const int before = wallet->CoinsAmount();
  CalendarGivesBook(4);  // owned already: 100 coins instead
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
}

class BooksScreenTest : public EnchantmentBooksTest {
 protected:
  // Builds the screen over the given books. The factory needs its wallet before Construct. With
  // panelOpen the panel is activated before Construct too, so the cards are laid out in an active
  // panel without a frame in between.
  EnchantmentBooksCanvas& Screen(EnchantmentBooks& books, bool panelOpen = false) {
    factory.wallet = &*wallet;
    _tpl = Assets::Meta::EnchantmentBooksCanvasTemplate();
    auto& screen = *engine::Instantiate(*_tpl).GetComponent<EnchantmentBooksCanvas>();
    if (panelOpen) screen._panel->SetActive(true);
    screen.Construct(books, ads, factory);
    return screen;
  }
  static float Height(const engine::Ref<engine::SceneObject>& o) { return engine::ui::RectTransform::Of(*o)->Size().y; }
  // The returned card belongs to the scene and stays valid when it moves to the other container,
  // but the index does not: after an unlock the same index can name another card.
  static EnchantmentBookSectionUI& Card(const engine::Ref<engine::SceneObject>& container, size_t i) {
    return *container->Children()[i]->GetComponent<EnchantmentBookSectionUI>();
  }

  FakeGameFactory factory;
  // Holds ad requests in its pending list until a test finishes them, which lets other things
  // happen while an ad is still running.
  FakeAds ads;

 private:
  std::shared_ptr<engine::ObjectTemplate> _tpl;
};

TEST_F(BooksScreenTest, SectionHeightsFollowTheRowsOfTwo) {
  struct Case {
    int unlocked, locked;
    float unlockedContainer, lockedContainer;
    bool unlockedShown, lockedShown;
  };
  // Heights are rows times row height, 530 for owned and 515 for locked cards, with two cards to a
  // row. Five owned books need three rows, 1590; three locked ones need two, 1030. With no owned
  // book the container keeps 250 although its section is hidden. The locked height of 0 in the
  // first case is never compared.
  const std::vector<Case> cases = {{5, 0, 1590, 0, true, false}, {0, 3, 250, 1030, false, true}, {2, 1, 530, 515, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unlocked << " unlocked, " << c.locked << " locked");
    // Starts each case with no configured books, so levels count from 1 again and match the
    // refilled unlock list.
    statics = FakeStaticData();
    Saved().EnchantmentBookUnlockStatuses.clear();
    for (int i = 0; i < c.unlocked + c.locked; ++i) {
      statics.AddBook(i + 1);
      Saved().EnchantmentBookUnlockStatuses.push_back(i < c.unlocked);
    }
    EnchantmentBooksCanvas& screen = Screen(Build());
    EXPECT_EQ(screen._unlockedEnchantmentBooksSection->Children().size(), static_cast<size_t>(c.unlocked));
    EXPECT_FLOAT_EQ(Height(screen._unlockedEnchantmentBooksSection), c.unlockedContainer);
    EXPECT_FLOAT_EQ(Height(screen._unlockedSection), c.unlockedContainer + 150);
    EXPECT_EQ(screen._unlockedSection->ActiveSelf(), c.unlockedShown);
    EXPECT_EQ(screen._lockedSection->ActiveSelf(), c.lockedShown);
    if (c.lockedShown) EXPECT_FLOAT_EQ(Height(screen._lockedEnchantmentBooksSection), c.lockedContainer);
  }
}

TEST_F(BooksScreenTest, ARarityWithoutACardUsesTheFirstWithAnError) {
  // The last argument is a rarity that the canvas has no card for. The book must still get a card,
  // so that it does not vanish from the screen.
  statics.AddBook(1, EffectType::Income, 7);
  EnchantmentBooksCanvas& screen = Screen(Build());
  EXPECT_EQ(screen._lockedEnchantmentBooksSection->Children().size(), 1u);
  EXPECT_EQ(game.Errors().size(), 1u);
}

TEST_F(BooksScreenTest, ACompletedBookOffersTheAdAndMovesUpWhenUnlocked) {
  statics.AddBook(1);
  statics.AddBook(2);
  statics.AddBook(3);
  Saved().EnchantmentBookUnlockStatuses = {false, true, false};
  EnchantmentBooks& books = Build();
  EnchantmentBooksCanvas& screen = Screen(books);
  // Books 1 and 3 are locked, so the first locked card is book 1. The reference is kept through
  // the unlock below to prove that the very same card moves.
  EnchantmentBookSectionUI& card = Card(screen._lockedEnchantmentBooksSection, 0);
  ASSERT_EQ(card.EnchantmentBook()->Level(), 1);
  EXPECT_FALSE(card._adUnlockButton->Object().ActiveSelf());
  card.EnchantmentBook()->SetIsCompleted(true);
  EXPECT_TRUE(card._adUnlockButton->Object().ActiveSelf());
  EXPECT_TRUE(card._notificationIcon->ActiveSelf());
  EXPECT_TRUE(screen._notificationIcon->ActiveSelf());
  EXPECT_EQ(card._icon->GetSprite(), card._unlockedSprite);

  // The ad is pending: the button is off, so a second press cannot pay twice.
  card.OnAdUnlockClicked();
  EXPECT_FALSE(card._adUnlockButton->Interactable());
  card.OnAdUnlockClicked();
  ASSERT_EQ(ads.pending.size(), 1u);
  EXPECT_EQ(ads.rewardedTypes[0], Services::Ads::RewardedAdTypes::UnlockBook);
  // The calendar gives the same book meanwhile: the ad's reward must not add the owned-book 100.
  CalendarGivesBook(1);
  // Taken after the calendar's claim, so the comparison covers only what the finished ad does to
  // the wallet.
  const int before = wallet->CoinsAmount();
  ads.FinishRewarded(true);
  EXPECT_EQ(wallet->CoinsAmount(), before);
  EXPECT_FALSE(card._adUnlockButton->Object().ActiveSelf());
  // The card moved to the end of the owned books, as it is.
  ASSERT_EQ(screen._unlockedEnchantmentBooksSection->Children().size(), 2u);
  // Comparing addresses shows that the card was moved and not made anew. It stands after book 2
  // although its level is lower: unlocked cards are appended, not sorted by level.
  EXPECT_EQ(&Card(screen._unlockedEnchantmentBooksSection, 1), &card);
  // Only book 3 is left, which makes one row of locked cards.
  EXPECT_FLOAT_EQ(Height(screen._lockedEnchantmentBooksSection), 515);
}

// What a player sees and can press on one card, by the state of its book: the Equip spot shows a
// live Equip only on an owned book that is not equipped; the price button carries a coin.
TEST_F(BooksScreenTest, EachBookStateShowsOnlyTheActionsItHas) {
  // Both the raycasts and the taps below go through the current event system, so it has to exist
  // before the first case.
  engine::SceneObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
  enum State { Locked, Completed, Owned, OwnedPoor, Equipped, FiveStars };
  struct Case {
    const char* name;
    State state;
    std::string atEquip;    // the element on top at the Equip button's place
    bool tapEquips;         // a tap there equips the book
    std::string atUpgrade;  // the element on top at the upgrade button's place ("" for none)
    bool tapUpgrades;       // a tap there buys a star
  } cases[] = {
      {"locked", Locked, "UnlockLevelText", false, "UnlockLevelText", false},
      {"completed", Completed, "AdUnlockButton", false, "AdUnlockButton", false},
      {"owned", Owned, "EquipButton", true, "UpgradeButton", true},
      {"owned, too few coins", OwnedPoor, "EquipButton", true, "UpgradeButton", false},
      {"equipped", Equipped, "EquippedText", false, "UpgradeButton", true},
      {"five stars", FiveStars, "EquipButton", true, "", false},
  };
  // Goes through the hits in order and climbs from each to its parents until a listed name turns
  // up, so a label inside a button counts as that button. A hit with no listed ancestor is passed
  // over, and the next one is tried.
  auto topmostAt = [](glm::vec2 at) -> std::string {
    static const std::set<std::string> parts = {"EquipButton", "EquippedText", "UpgradeButton", "MaxLevelText",
                                                "UnlockLevelText", "AdUnlockButton"};
    for (const auto& hit : engine::ui::EventSystem::Current()->RaycastAll(at))
      for (engine::SceneObject* o = hit.object; o; o = o->Parent())
        if (parts.count(o->Name())) return o->Name();
    return "";
  };
  // Move, press and release each get their own frame, so the event system sees them as separate
  // steps of one click.
  auto tap = [&](glm::vec2 at) {
    using engine::input::Devices;
    using engine::input::PointerDevice;
    Devices::Move(PointerDevice::Mouse, at);
    game.Step();
    Devices::Press(PointerDevice::Mouse, at);
    game.Step();
    Devices::Release(PointerDevice::Mouse, at);
    game.Step();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    statics = FakeStaticData();
    statics.AddBook(1);
    const bool owned = c.state != Locked && c.state != Completed;
    Saved().EnchantmentBookUnlockStatuses = {owned};
    // Only the locked case is unfinished. Owned books are complete as well, so their cards must
    // follow ownership, not progress.
    Saved().EnchantmentBookPercentagesCompleted = {c.state == Locked ? 0.5f : 1.0f};
    Saved().EnchantmentBookStars = {c.state == FiveStars ? 5 : 0};
    Saved().EquippedEnchantmentBookLevel = c.state == Equipped ? 1 : 0;
    // Ten coins are below the first price of 100, so the upgrade button is on top but a tap on it
    // buys nothing.
    wallet->SetCoinsAmount(c.state == OwnedPoor ? 10 : 1000);
    EnchantmentBooks& books = Build();
    EnchantmentBooksCanvas& screen = Screen(books);
    // The panel is opened and one frame run before any rectangle is read, since the centres
    // measured below are used as tap positions.
    screen.EnablePanel();
    game.Step();
    EnchantmentBookSectionUI& card = Card(owned ? screen._unlockedEnchantmentBooksSection : screen._lockedEnchantmentBooksSection, 0);
    const glm::vec2 equipAt = engine::ui::RectTransform::Of(card._equipButton->Object())->ScreenRect().Center();
    engine::SceneObject& upgrade = card._upgradeButton->Object();
    const glm::vec2 upgradeAt = engine::ui::RectTransform::Of(upgrade)->ScreenRect().Center();
    EXPECT_EQ(card._equipButton->Object().ActiveInHierarchy(), owned) << "an Equip only where there is a book to equip";
    EXPECT_EQ(topmostAt(equipAt), c.atEquip);
    EXPECT_EQ(topmostAt(upgradeAt), c.atUpgrade);
    if (upgrade.ActiveInHierarchy()) {
      // The price with a coin beside it.
      EXPECT_EQ(card._upgradePrice->GetText(), "100");
      engine::SceneObject* coin = nullptr;
      for (auto& child : upgrade.Children())
        if (child->Name() == "CoinIcon") coin = child.get();
      ASSERT_NE(coin, nullptr);
      EXPECT_TRUE(coin->ActiveInHierarchy());
    }
    // Counted after the build, because a saved equipped book has already been announced by then.
    // Only growth caused by the tap counts.
    const size_t equipsBefore = equipped.size();
    const int starsBefore = card.EnchantmentBook()->Stars();
    tap(equipAt);
    EXPECT_EQ(equipped.size() > equipsBefore, c.tapEquips);
    // Comes after the Equip tap, so in the owned cases the book is already equipped here. Buying a
    // star must work all the same.
    tap(upgradeAt);
    EXPECT_EQ(card.EnchantmentBook()->Stars() > starsBefore, c.tapUpgrades);
    // The next case puts its screen in the same place, where a leftover one would still be hit by
    // the raycasts and taps. The ad list is emptied too, as the taps of the completed case land on
    // the ad button.
    engine::DestroyNow(screen.Object());
    engine::DestroyNow(books.Object());
    ads.pending.clear();
  }
}

TEST_F(BooksScreenTest, ACardShowsItsBooksOwnPictures) {
  auto& catalogue = engine::AssetCatalogue::Instance();
  catalogue.Register<engine::Sprite>("Test/Owned", [] { return std::make_shared<engine::Sprite>(engine::Sprite::Shape::Circle, glm::vec4(1)); });
  catalogue.Register<engine::Sprite>("Test/Locked", [] { return std::make_shared<engine::Sprite>(engine::Sprite::Shape::Diamond, glm::vec4(1)); });
  // Pictures are compared by address, so the test relies on the catalogue giving a card the same
  // sprite object that it gives here.
  const auto* owned = dynamic_cast<engine::Sprite*>(catalogue.LoadNow("Test/Owned"));
  const auto* locked = dynamic_cast<engine::Sprite*>(catalogue.LoadNow("Test/Locked"));
  enum State { Locked, Completed, Owned };
  // A completed book already shows the owned picture while its card is still among the locked
  // ones.
  struct Case {
    State state;
    const engine::Sprite* picture;
  } cases[] = {{Locked, locked}, {Completed, owned}, {Owned, owned}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    statics = FakeStaticData();
    auto& config = statics.AddBook(1);
    config.UnlockedIcon = "Test/Owned";
    config.LockedIcon = "Test/Locked";
    Saved().EnchantmentBookUnlockStatuses = {c.state == Owned};
    Saved().EnchantmentBookPercentagesCompleted = {c.state == Locked ? 0.5f : 1.0f};
    EnchantmentBooksCanvas& screen = Screen(Build());
    auto& grid = c.state == Owned ? screen._unlockedEnchantmentBooksSection : screen._lockedEnchantmentBooksSection;
    EXPECT_EQ(Card(grid, 0)._icon->GetSprite().get(), c.picture);
  }
  // A locked card takes the owned picture when its book completes, and keeps it when unlocked.
  Saved().EnchantmentBookUnlockStatuses = {false};
  Saved().EnchantmentBookPercentagesCompleted = {0.5f};
  // The configuration left by the loop's last pass is used again, so this book has the same two
  // test pictures.
  auto& card = Card(Screen(Build())._lockedEnchantmentBooksSection, 0);
  ASSERT_EQ(card._icon->GetSprite().get(), locked);
  card.EnchantmentBook()->SetIsCompleted(true);
  EXPECT_EQ(card._icon->GetSprite().get(), owned);
  CalendarGivesBook(1);
  EXPECT_EQ(card._icon->GetSprite().get(), owned);
}

// Each card stands in its grid cell and each section under the one before as soon as the screen
// is built or rebuilt, before any frame is drawn.
TEST_F(BooksScreenTest, TheLayoutIsCurrentRightAfterABuildOrAnUnlock) {
  // Books 1 and 4 start as owned, and 2, 3 and 5 as locked. No frame is stepped in this test, so
  // each position must come from the build or the unlock itself.
  for (int level = 1; level <= 5; ++level) statics.AddBook(level);
  Saved().EnchantmentBookUnlockStatuses = {true, false, false, true, false};
  EnchantmentBooks& books = Build();
  EnchantmentBooksCanvas& screen = Screen(books, true);
  auto cellOf = [](engine::SceneObject& card) { return engine::ui::RectTransform::Of(card)->AnchoredPosition(); };
  // Positions are checked relative to the first card of the grid: odd indices sit 490 to the
  // right, and every second card starts a new row further down, where y gets smaller. Card 3, for
  // example, is 490 right and one row below card 0.
  auto expectLaidOut = [&](const char* when) {
    SCOPED_TRACE(when);
    for (auto* grid : {screen._unlockedEnchantmentBooksSection.Get(), screen._lockedEnchantmentBooksSection.Get()}) {
      const auto& cards = grid->Children();
      for (size_t i = 0; i < cards.size(); ++i) {
        const glm::vec2 at = cellOf(*cards[i]);
        const glm::vec2 first = cellOf(*cards[0]);
        EXPECT_NEAR(at.x, first.x + (i % 2) * 490.0f, 0.5f) << grid->Name() << " card " << i;
        const float row = grid == screen._unlockedEnchantmentBooksSection.Get() ? 530.0f : 515.0f;
        EXPECT_NEAR(at.y, first.y - static_cast<float>(i / 2) * row, 0.5f) << grid->Name() << " card " << i;
      }
    }
    // The locked section, while shown, starts below the owned one, whatever its height now.
    if (!screen._lockedSection->ActiveSelf()) return;
    // The locked section's place depends on the owned section's current height plus a gap of 20.
    // With two owned books that is 530 + 150 + 20 = 700 below it.
    const auto* unlocked = engine::ui::RectTransform::Of(*screen._unlockedSection);
    const auto* locked = engine::ui::RectTransform::Of(*screen._lockedSection);
    EXPECT_NEAR(locked->AnchoredPosition().y, unlocked->AnchoredPosition().y - unlocked->Size().y - 20.0f, 0.5f);
  };
  expectLaidOut("built");
  // Three owned cards need two rows, so the owned section becomes 1060 + 150 = 1210 high and the
  // locked one must move to 1230 below it.
  CalendarGivesBook(2);  // the second card moves up: the owned section grows a row
  ASSERT_EQ(screen._unlockedEnchantmentBooksSection->Children().size(), 3u);
  expectLaidOut("after the unlock");
  // The last two locked books go, which hides the locked section. The last check then covers only
  // the cards' places in their grids.
  CalendarGivesBook(3);
  CalendarGivesBook(5);
  ASSERT_EQ(screen._lockedSection->ActiveSelf(), false);
  expectLaidOut("all owned");
}

TEST_F(BooksScreenTest, CardsShowPriceThenMaxAndTheSavedBookIsEquippedAtBuild) {
  statics.AddBook(1, EffectType::Damage);
  Saved().EnchantmentBookUnlockStatuses = {true};
  Saved().EnchantmentBookStars = {4};
  Saved().EquippedEnchantmentBookLevel = 1;
  EnchantmentBooks& books = Build();
  // The fifth star costs 300, so 250 coins leave the button visible but disabled. Raising the
  // amount to 300 must enable it without rebuilding the screen.
  wallet->SetCoinsAmount(250);
  EnchantmentBooksCanvas& screen = Screen(books);
  // Restoring the saved book announces it exactly once, as if it had just been equipped.
  EXPECT_EQ(equipped, std::vector<int>{1});
  EnchantmentBookSectionUI& card = Card(screen._unlockedEnchantmentBooksSection, 0);
  EXPECT_TRUE(card._equippedFrame->ActiveSelf());
  EXPECT_EQ(card._upgradePrice->GetText(), "300");
  EXPECT_FALSE(card._upgradeButton->Interactable());
  wallet->SetCoinsAmount(300);
  EXPECT_TRUE(card._upgradeButton->Interactable());
  // The fifth star is the last, so the price button gives way to the maximum text, and the effect
  // becomes 1.5 + 5 * 0.25 = 2.75, shown as 2.8.
  card.Upgrade();
  EXPECT_TRUE(card._maxLevelText->ActiveSelf());
  EXPECT_FALSE(card._upgradeButton->Object().ActiveSelf());
  int shownStars = 0;
  for (auto& star : card._stars) shownStars += star->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shownStars, 5);
  EXPECT_EQ(card._effectText->GetText(), "X2.8 DAMAGE");
}

}  // namespace
