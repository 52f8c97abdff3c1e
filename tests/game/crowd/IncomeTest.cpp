/*
 * Follows coins from their source to the wallet: kills, pickups, level rewards, calendar cells and
 * the end-of-run claim. The income handler multiplies an amount by the factor of the Income book,
 * drops the fraction, pays the wallet and, where there is a popup, shows the sum. Some tests call
 * the handler directly; others only raise the event or make the claim and rely on the handler held
 * by the fixture to answer. The claim tests also read the save back with a second service, and let
 * the coin animation run out to see that it pays nothing more.
 */
#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "1CodeBase/GameLogic/PlayerLogic/IncomeHandler.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "tests/game/crowd/CrowdTestSupport.h"
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "1CodeBase/UI/CoinsCollectedAnim.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/assets/AssetCatalogue.h"

#include <chrono>

#include <memory>

namespace crowd_test {
namespace {

using _1CodeBase::StaticData::EffectType;
using PlayerLogic::IncomeHandler;
using PlayerLogic::Wallet;

class IncomeTest : public CrowdWorld {
 protected:
  // The base class is built first, so the container is ready when the wallet asks it for the save
  // service.
  IncomeTest() : wallet(game.Container().Resolve<_1CodeBase::Services::SaveLoad::ISaveLoadService>()) {
    auto& o = engine::SceneObject::Create("Popup");
    auto& text = o.CreateChild("Amount").AddComponent<engine::ui::Text>();
    popup = &o.AddComponent<Enemies::IncomeUI>();
    // The popup is wired by hand because it comes from no template. Its coin image is left out,
    // and the test that needs one adds it.
    popup->_canvas = &o.CreateChild("Canvas");
    popup->_amount = &text;
  }
  IncomeHandler& Handler(int32_t perLevel, float income = 1.0f) {
    staticData.income.CoinsAmountPerEnemyLevel = perLevel;
    // Replaces the handler of an earlier call, so a reference returned before is dead after this
    // line. The configuration is set first, ready for the new handler.
    handler = std::make_unique<IncomeHandler>(wallet, staticData);
    handler->CheckForMultiplierUpdate(*MakeBook(wallet, EffectType::Income, income));
    return *handler;
  }
  std::string Shown() const { return popup->_amount->GetText(); }

  Wallet wallet;
  Enemies::IncomeUI* popup = nullptr;
  // Declared after the wallet it refers to, so it is destroyed before it.
  std::unique_ptr<IncomeHandler> handler;
};

enum class Rule { Kill, Pickup, Reward };
struct IncomeCase {
  const char* name;
  int32_t perLevel;
  float multiplier;
  Rule rule;
  int32_t input;
  int32_t paid;
};

TEST_F(IncomeTest, EveryRuleMultipliesAndTruncates) {
  // Fractions are cut, not rounded: 3 * 5 * 1.5 = 22.5 pays 22, and 250 * 1.25 = 312.5 pays 312. A
  // kill whose product is 0 pays 10 instead, whether the level or the rate is 0. Pickups have no
  // such default, and the rate per level plays no part in them.
  const IncomeCase cases[] = {
      {"kill of level 3", 5, 1.0f, Rule::Kill, 3, 15},
      {"kill with an Income book of 1.5", 5, 1.5f, Rule::Kill, 3, 22},
      {"kill worth nothing pays the default", 0, 1.0f, Rule::Kill, 3, 10},
      {"kill of level 0", 5, 1.0f, Rule::Kill, 0, 10},
      {"shield amount 4 as its level", 5, 1.5f, Rule::Kill, 4, 30},
      {"pickup of 1 with 1.9", 5, 1.9f, Rule::Pickup, 1, 1},
      {"pickup of 0 pays 0", 5, 1.0f, Rule::Pickup, 0, 0},
      {"level reward with 1.25", 5, 1.25f, Rule::Reward, 250, 312},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IncomeHandler& h = Handler(c.perLevel, c.multiplier);
    // The popup is shared by all cases; emptied here, it shows that a level reward writes nothing
    // to it.
    popup->_amount->SetText("");
    // The wallet keeps the coins of earlier cases, so only the difference counts.
    const int32_t before = wallet.CoinsAmount();
    if (c.rule == Rule::Kill) h.CalculateAmount(popup, c.input);
    if (c.rule == Rule::Pickup) h.CalculateAmountForPickup(popup, c.input);
    if (c.rule == Rule::Reward) h.CalculateAmountForLevelReward(c.input);
    EXPECT_EQ(wallet.CoinsAmount() - before, c.paid);
    EXPECT_EQ(Shown(), c.rule == Rule::Reward ? "" : "+" + std::to_string(c.paid));
  }
  EXPECT_TRUE(game.Errors().empty());
}

TEST_F(IncomeTest, OnlyAnIncomeBookMultipliesAndAStarOnTheEquippedOneCounts) {
  IncomeHandler& h = Handler(5);
  auto income = MakeBook(wallet, EffectType::Income, 1.5f, 0.25f, 0, true);
  auto damage = MakeBook(wallet, EffectType::Damage, 2.0f);
  BookEquipped(*income);
  EXPECT_FLOAT_EQ(h.IncomeMultiplier(), 1.5f);
  auto twoStars = MakeBook(wallet, EffectType::Income, 1.5f, 0.25f, 2, true);
  BookUpgraded(*twoStars);
  // Stars add to the base factor: 1.5 + 2 * 0.25 = 2.0.
  EXPECT_FLOAT_EQ(h.IncomeMultiplier(), 2.0f);
  BookEquipped(*damage);
  // A damage book in its place ends the income bonus, and its own 2.0 must not be taken for one.
  EXPECT_FLOAT_EQ(h.IncomeMultiplier(), 1.0f);
}

TEST_F(IncomeTest, ACoinPickupPaysOnceThroughItsEvent) {
  // The returned reference is not needed, but the handler must exist: the pickup only announces
  // its coins, and the handler does the paying.
  Handler(5);
  auto& pickupObject = engine::SceneObject::Create("Coins");
  auto& pickup = pickupObject.AddComponent<Collectables::CoinsPickup>();
  pickup.Amount = 7;
  pickup.IncomeUI = popup;
  pickup.OnCollected();
  // A second collection of the same pickup must pay nothing, so the wallet stays at 7.
  pickup.OnCollected();
  EXPECT_EQ(wallet.CoinsAmount(), 7);
  EXPECT_EQ(Shown(), "+7");
  // A pickup without a popup still pays, and says what is missing.
  auto& bare = engine::SceneObject::Create("Bare").AddComponent<Collectables::CoinsPickup>();
  bare.Amount = 2;
  bare.OnCollected();
  EXPECT_EQ(wallet.CoinsAmount(), 9);
  EXPECT_EQ(game.Errors().size(), 3u) << "two pickups without an audio source, one without a popup";
}

TEST_F(IncomeTest, ThePopupRisesAndFades) {
  auto& coin = popup->Object().CreateChild("Coin").AddComponent<engine::ui::Image>();
  // Set before the effect starts, so that the coin fades along with the text.
  popup->_coin = &coin;
  popup->PlayEffect(12);
  EXPECT_TRUE(popup->_canvas->ActiveSelf());
  // Long enough for the effect to finish, so the checks see its end state: risen to 3 and fully
  // transparent.
  game.StepSeconds(1.5);
  EXPECT_FLOAT_EQ(popup->_canvas->GetTransform().LocalPosition().y, 3.0f);
  EXPECT_FLOAT_EQ(popup->_amount->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(coin.Alpha(), 0.0f);
}

// A calendar coin cell pays at the claim, the coins times the Income book, saved at once: a game
// closed while the coins fly keeps them. The fly that follows is the picture and pays nothing more.
TEST_F(IncomeTest, CalendarCoinsReachTheWalletMultipliedAndSavedAtTheClaim) {
  using namespace std::chrono;
  // Sets the factor behind the expected sum: the cell's 200 * 1.5 = 300.
  Handler(5, 1.5f);
  auto* currency = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow("Currency_Canvas"));
  ASSERT_NE(currency, nullptr);
  auto& currencyScreen = engine::Instantiate(*currency);
  auto& fly = *currencyScreen.GetComponent<_1CodeBase::UI::CoinsCollectedAnim>();
  auto& service = game.Container().Resolve<_1CodeBase::Services::SaveLoad::ISaveLoadService>();
  auto& saved = service.DailyCalendarData();
  // The record has to be filled, and the clock set, before the calendar is constructed on them.
  // Day 5 was the last one opened and the clock stands on the 6th, so the calendar moves on from
  // index 0 to 1.
  saved.WasIntroduced = true;
  saved.LastDayOpened = 5;
  saved.CurrentDayIndex = 0;
  game.Clock().Set(sys_days{year{2025} / 1 / 6} + hours(12));
  auto calendarTemplate = Assets::Meta::DailyCalendarCanvasTemplate();
  auto& calendar = *engine::Instantiate(*calendarTemplate).GetComponent<_1CodeBase::GameLogic::DailyCalendar::DailyCalendar>();
  calendar.Construct(service, *levelManager);
  game.Step();
  ASSERT_EQ(calendar.CurrentDayIndex(), 1);  // a coin cell of 200
  const int32_t before = wallet.CoinsAmount();
  calendar.ClaimReward();
  EXPECT_EQ(wallet.CoinsAmount(), before + 300) << "paid at the claim";
  // A new service has nothing in memory, so what it loads can only come from the save. The live
  // service's record would show the sum even if it had not been written.
  _1CodeBase::Services::SaveLoad::SaveLoadService reader;
  ASSERT_TRUE(reader.LoadWalletData());
  EXPECT_EQ(reader.WalletData().CoinsAmount, before + 300) << "saved at the claim";
  // Waits past the end of the animation, when a second payment would have arrived.
  game.StepSeconds(fly._animDuration + 2.0f);
  EXPECT_EQ(wallet.CoinsAmount(), before + 300) << "paid once";
  // The screen's label must end on the wallet's total, not on the amount that was claimed.
  EXPECT_EQ(currencyScreen.FindChild("Amount")->GetComponent<engine::ui::Text>()->GetText(), std::to_string(before + 300));
}

// The end-of-run reward likewise: paid at the claim, times the Income book, saved at once; the
// coins that fly afterwards pay nothing more.
TEST_F(IncomeTest, TheRunRewardReachesTheWalletAndIsSavedAtTheClaim) {
  // The book's 1.5 is the only factor in the expected sum: 120 * 1.5 = 180.
  Handler(5, 1.5f);
  auto* currency = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow("Currency_Canvas"));
  ASSERT_NE(currency, nullptr);
  auto& currencyScreen = engine::Instantiate(*currency);
  auto& fly = *currencyScreen.GetComponent<_1CodeBase::UI::CoinsCollectedAnim>();
  auto& screen = engine::SceneObject::Create("LevelReward");
  auto& reward = screen.AddComponent<LevelLogic::LevelReward>();
  auto& ui = screen.AddComponent<LevelLogic::LevelRewardUI>();
  // The text field is assigned before Initialize, so the screen is complete when it is tied to its
  // reward.
  ui.AmountText = &screen.CreateChild("AmountText").AddComponent<engine::ui::Text>();
  ui.Initialize(&reward);
  game.Step();
  reward.SetAmount(120);
  // Taken after the amount is set and just before the claim, so the difference is the claim's
  // payment alone.
  const int32_t before = wallet.CoinsAmount();
  ui.ClaimRewardMultiplied();
  EXPECT_EQ(wallet.CoinsAmount(), before + 180) << "paid at the claim";
  // Loaded before the coins have flown, which shows that the save does not wait for the animation.
  _1CodeBase::Services::SaveLoad::SaveLoadService reader;
  ASSERT_TRUE(reader.LoadWalletData());
  EXPECT_EQ(reader.WalletData().CoinsAmount, before + 180) << "saved at the claim";
  game.StepSeconds(fly._animDuration + 2.0f);
  EXPECT_EQ(wallet.CoinsAmount(), before + 180) << "paid once";
}

}  // namespace
}  // namespace crowd_test
