/*
 * Exercises the merge table as a player would: buying, selling, merging, gift boxes, the waiting
 * stack, auto-merge, the sword preview and the saved record. Tests usually put a record into the
 * shared saves object or fill the places by hand, call BuildAndInitialize, act on the table and
 * compare Places() and Swords() with literal lists. In those lists 0 is a free place, -1 a gift
 * box and a positive number the level of a material. Time passes only through the harness, so
 * delayed effects appear after Step or StepSeconds. What was saved is checked with a second
 * SaveLoadService that reads the file back.
 */
#include <gtest/gtest.h>

#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include <set>
#include "engine/storage/SaveFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/EventAccess.h"
#include "tests/game/MergeTableTestSupport.h"

namespace {

using namespace merge_test;
using Collectables = _1CodeBase::GameLogic::Collectables::GiftBoxType;
using _1CodeBase::GameLogic::LevelLogic::LevelStages;

// Counts how often an event fires, whatever arguments it carries. The handler captures this, so a
// Counter has to stay at its address once Watch has been called; copying or moving it would leave
// the handler counting in the old object.
struct Counter {
  int n = 0;
  engine::Subscription sub;
  template <class E>
  void Watch(E& e) {
    // There is one subscription per Counter, so watching a second event replaces the first. A test
    // that follows two events needs two Counters.
    sub = e.Subscribe([this](auto&&...) { ++n; });
  }
};

// ---------------------------------------------------------------- buying

TEST_F(TableFixture, BuyingRaisesTheLevelAtItsThresholdBeforeTheMaterialIsMade) {
  BuildAndInitialize();
  wallet->SetCoinsAmount(1000);
  Counter bought, unlocked;
  bought.Watch(table->OnMaterialBought);
  unlocked.Watch(table->OnNewMaterialLevelUnlocked);
  EXPECT_EQ(table->MaterialPrice(), 15);

  table->BuyMaterial();
  EXPECT_EQ(wallet->CoinsAmount(), 985);
  EXPECT_EQ(table->MaterialsBought(), 1);
  // The first level 1 material already counts as an unlock, so the event has fired once before any
  // level rise.
  EXPECT_EQ(table->MaxUnlockedMaterialLevel(), 1);
  EXPECT_EQ(unlocked.n, 1);

  table->BuyMaterial();
  table->BuyMaterial();  // the third reaches 3: level 2, counter 0, and the material is level 2
  EXPECT_EQ(table->CurrentMaterialLevel(), 2);
  EXPECT_EQ(table->MaterialsBought(), 0);
  EXPECT_EQ(table->MaterialPrice(), 30);
  // The third purchase pays the level 1 price although its material is level 2: 1000 - 45 = 955.
  // The price of 30 applies from the fourth purchase on.
  EXPECT_EQ(wallet->CoinsAmount(), 1000 - 15 * 3);
  EXPECT_EQ(bought.n, 4);  // the reset to 0 and the purchase itself
  // Sorted so that the check does not depend on which free place a purchase takes.
  std::vector<int> levels = Places();
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 2}));
  EXPECT_EQ(table->MaxUnlockedMaterialLevel(), 2);

  // At the highest level (2 with [3, 5]) the counter counts on without a rise.
  for (int i = 0; i < 6; ++i) table->BuyMaterial();
  EXPECT_EQ(table->CurrentMaterialLevel(), 2);
  // The count passes the last threshold of 5 and goes on to 6. With the three earlier purchases
  // that makes nine items, which fills the table.
  EXPECT_EQ(table->MaterialsBought(), 6);
  EXPECT_TRUE(table->IsTableFull());
  const int32_t coins = wallet->CoinsAmount();
  table->BuyMaterial();  // full: nothing
  EXPECT_EQ(wallet->CoinsAmount(), coins);
}

TEST_F(TableFixture, BuyingWithoutTheCoinsOrAFreePlaceDoesNothing) {
  BuildAndInitialize();
  // One coin short of the price of 15, so the refusal is checked right at its limit.
  wallet->SetCoinsAmount(14);
  table->BuyMaterial();
  EXPECT_EQ(Places(), std::vector<int>(9, 0));
  EXPECT_EQ(wallet->CoinsAmount(), 14);

  // Eight items and a ninth place held by a drag: not full, yet no place is free.
  wallet->SetCoinsAmount(100);
  Fill({1, 1, 1, 1, 1, 1, 1, 1, 1});
  // A held material still occupies its place but is left out of the full check. Buying therefore
  // has to look for a free place itself and must not take coins before it has found one.
  MaterialIn(Place(9))->OnDrag(true);
  EXPECT_FALSE(table->IsTableFull());
  table->BuyMaterial();
  EXPECT_EQ(wallet->CoinsAmount(), 100);
}

TEST_F(TableFixture, PricesAndSalesNeverOverflow) {
  Build();
  // The price is 15 doubled once for each level above 1: level 4 costs 15 * 8 = 120. Level 28
  // gives 2013265920, which still fits in 32 bits; level 29 would give 4026531840 and is held at
  // INT32_MAX.
  struct Case {
    int level;
    int32_t price;
  } cases[] = {{1, 15}, {2, 30}, {3, 60}, {4, 120}, {28, 15 << 27}, {29, INT32_MAX}, {32, INT32_MAX}, {33, 15}};
  for (const auto& c : cases) EXPECT_EQ(table->PriceOf(c.level), c.price) << "level " << c.level;
}

// ---------------------------------------------------------------- start-up

TEST_F(TableFixture, InitializeRestoresTheRecordAndSkipsWhatCannotBe) {
  auto& d = saves.MergeTableData();
  // Levels and indexes are read in pairs: level 3 goes to place 1, level 5 to place 4 and level 99
  // to place 6. The later level 6 also names place 4 and is dropped, since the first entry keeps
  // the place.
  d.MaterialLevels = {3, 2, 5, 4, 0, 99, 6};
  d.MaterialSlotIndexes = {1, 0, 4, 10, 5, 6, 4};  // 0 and 10 out of range, 4 twice, level 0 bad
  d.SwordLevels = {2, 7, 1, 9};
  // Sword slots are counted from 0, while table places are counted from 1. Index 0 is therefore
  // valid here and invalid in the list of material places.
  d.SwordSlotIndexes = {0, -1, 2, 3};
  // The level is limited first and the counter after it: 99 becomes 2, the last level with a
  // threshold, and then 7 becomes 4, one below that level's threshold of 5.
  d.CurrentMaterialLevel = 99;
  d.MaterialsBought = 7;
  d.MaxUnlockedMaterialLevel = 8;
  d.AvailableMergeCount = -4;
  wallet->SetCoinsAmount(0);
  BuildAndInitialize();

  EXPECT_EQ(Places(), (std::vector<int>{3, 0, 0, 5, 0, 99, 0, 0, 0}));
  EXPECT_EQ(Swords(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(Warnings("Invalid material slot index: 0 (valid range is 1..9). Skipping material."), 1);
  EXPECT_EQ(Warnings("Invalid material slot index: 10"), 1);
  EXPECT_EQ(Warnings("Invalid sword slot index: -1 (valid range is 0..2). Skipping sword material."), 1);
  EXPECT_EQ(Warnings("Invalid sword slot index: 3"), 1);
  EXPECT_EQ(Warnings("saved twice"), 1);
  EXPECT_EQ(Warnings("Invalid material level"), 1);
  EXPECT_EQ(table->CurrentMaterialLevel(), 2);   // limited to the thresholds' count
  EXPECT_EQ(table->MaterialsBought(), 4);        // limited below the threshold of level 2
  EXPECT_EQ(table->MaxUnlockedMaterialLevel(), 8);
  EXPECT_EQ(table->AutoMerge->AvailableMergeCount(), 0);
  EXPECT_EQ(table->MaterialPrice(), 30);
  EXPECT_EQ(wallet->CoinsAmount(), 0);  // materials on the table: no safety coins
}

TEST_F(TableFixture, ASavedLevelAboveTheTemplatesComesBackOnTheLastTemplateWithItsLevel) {
  // Must match the number of templates the table is built with, which is asserted in the loop. The
  // cases sit at this limit, just above it and far beyond it.
  const int32_t templates = 12;
  struct Case {
    const char* where;
    int32_t level;
  } cases[] = {{"place", templates}, {"place", templates + 1}, {"place", 99}, {"place", INT32_MAX},
               {"sword", templates + 1}, {"sword", INT32_MAX}, {"stack", 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.where << " " << c.level);
    auto& d = saves.MergeTableData();
    // Saving at the end of a case leaves its items in the shared record, so each case starts from
    // an empty one.
    d = {};
    d.CurrentMaterialLevel = 1;
    if (std::string(c.where) == "place") {
      d.MaterialLevels = {c.level};
      d.MaterialSlotIndexes = {5};
    } else if (std::string(c.where) == "sword") {
      d.SwordLevels = {c.level};
      d.SwordSlotIndexes = {1};
    } else {
      // A stack entry is a pair: 0 with a material's level, or 1 with the type of a gift box.
      d.ItemsStack = {{0, c.level}};
    }
    BuildAndInitialize();
    ASSERT_EQ(table->TableMaterialTemplates.size(), static_cast<size_t>(templates));
    TableMaterial* material = nullptr;
    // A sword material is looked up in its own slot. The other cases search all nine places,
    // because a material from the stack may land on any free one.
    if (std::string(c.where) == "sword") material = MaterialIn(Sword(1));
    else
      for (int i = 1; i <= 9 && !material; ++i) material = MaterialIn(Place(i));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Level, c.level);
    // Finding the text at position 0 makes this a prefix test, so a suffix added to the copy's
    // name does no harm. The level stays as saved while the look comes from template 12.
    EXPECT_EQ(material->Object().Name().rfind("TableMaterial_12", 0), 0u) << material->Object().Name();
    EXPECT_EQ(Warnings("level"), 0);
    // Kept in the next save as it was.
    table->SaveMergeTableData();
    // A fresh service reads the file, so the check cannot pass merely because the shared record in
    // memory still holds the value.
    Services::SaveLoad::SaveLoadService reader;
    ASSERT_TRUE(reader.LoadMergeTableData());
    const auto& r = reader.MergeTableData();
    // The stack case is expected among the materials too, since its item has moved from the stack
    // to a place by the time of the save.
    EXPECT_EQ(std::string(c.where) == "sword" ? r.SwordLevels : r.MaterialLevels, std::vector<int32_t>{c.level});
    // The table and the log go before the next case, which counts warnings from zero and builds a
    // table of its own.
    engine::DestroyNow(table->Object());
    game.LogSink().Clear();
  }
}

TEST_F(TableFixture, StartUpLevelAndCounterLimits) {
  struct Case {
    // With thresholds 3 and 5, level 0 rises to 1 and level 99 falls to 2. A counter of 7 at level
    // 1 becomes 2, one below the threshold of 3, so the next purchase raises the level; -3 becomes
    // 0.
    int32_t level, bought, wantLevel, wantBought;
  } cases[] = {{0, 0, 1, 0}, {99, 0, 2, 0}, {1, 7, 1, 2}, {1, -3, 1, 0}};
  for (const auto& c : cases) {
    MergeTable table;
    FakeStaticData config;
    config.config.NextLevelThreshold = {3, 5};
    auto& d = saves.MergeTableData();
    d = {};
    d.CurrentMaterialLevel = c.level;
    d.MaterialsBought = c.bought;
    auto& object = engine::SceneObject::Create("Table");
    auto& t = object.AddComponent<MergeTable>();
    t.Construct(*wallet, saves, config, factory);
    t.Initialize();
    EXPECT_EQ(t.CurrentMaterialLevel(), c.wantLevel) << c.level;
    EXPECT_EQ(t.MaterialsBought(), c.wantBought) << c.bought;
    // Destroyed inside the loop because the table was constructed with a config that lives for one
    // pass only.
    engine::DestroyNow(object);
  }
}

TEST_F(TableFixture, AnEmptyTableAtZeroCoinsGetsAHundred) {
  // The gift of 100 depends on having exactly no coins: a wallet holding 1 is left as it is, even
  // though that buys nothing at a price of 15.
  for (int32_t coins : {0, 1}) {
    wallet->SetCoinsAmount(coins);
    auto& object = engine::SceneObject::Create("Table");
    auto& t = object.AddComponent<MergeTable>();
    t.Construct(*wallet, saves, statics, factory);
    t.Initialize();
    EXPECT_EQ(wallet->CoinsAmount(), coins == 0 ? 100 : 1);
    engine::DestroyNow(object);
  }
}

TEST_F(TableFixture, SavedBoxesTakeFreePlacesFirstAndTheStackWaits) {
  auto& d = saves.MergeTableData();
  d.MaterialLevels = {1, 2, 3, 4, 5, 6, 7};
  d.MaterialSlotIndexes = {1, 2, 3, 4, 5, 6, 7};
  // Seven materials leave two places, and these two boxes take both. The three stack entries then
  // find no room and must stay in the stack rather than be dropped.
  d.GiftBoxes = {0, 1};
  d.ItemsStack = {{1, 2}, {0, 3}, {1, 0}};
  BuildAndInitialize();
  EXPECT_EQ(Places(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, -1, -1}));
  EXPECT_TRUE(table->IsTableFull());
  ASSERT_EQ(table->SlotItemsStack.size(), 3u);
}

// ---------------------------------------------------------------- gift boxes and the stack

TEST_F(TableFixture, StackedBoxesComeBackNewestFirst) {
  BuildAndInitialize();
  // Every place is taken, so the boxes added below go to the stack, and each addition is announced
  // once.
  Fill({1, 2, 3, 4, 5, 6, 7, 8, 9});
  Counter changed;
  changed.Watch(table->OnStackItemsChanged);
  table->AddGiftBox(Collectables::Regular);
  table->AddGiftBox(Collectables::Rare);
  table->AddGiftBox(Collectables::Mystery);
  EXPECT_EQ(changed.n, 3);
  ASSERT_EQ(table->SlotItemsStack.size(), 3u);

  std::vector<Collectables> order;
  for (int place : {5, 2, 8}) {
    // Selling frees exactly one place, so the pulled box has to appear there. Taking places 5, 2
    // and 8 shows that the order comes from the stack and not from the place.
    table->SellMaterial(MaterialIn(Place(place)));
    table->PullItemFromStack();
    auto* box = dynamic_cast<TableGiftBox*>(Place(place).SlotItem());
    ASSERT_NE(box, nullptr) << "the only free place takes the box";
    order.push_back(box->GiftBoxType);
  }
  EXPECT_EQ(order, (std::vector<Collectables>{Collectables::Mystery, Collectables::Rare, Collectables::Regular}));
  // An empty stack is reported as success, not as an item that could not be placed.
  EXPECT_TRUE(table->PullItemFromStack());  // empty now
}

TEST_F(TableFixture, AStackEntryStaysUntilAPlaceTakesIt) {
  BuildAndInitialize();
  Fill({1, 1, 1, 1, 1, 1, 1, 1, 1});
  table->AddGiftBox(Collectables::Rare);
  // A held material leaves its place taken though the table no longer counts as full.
  MaterialIn(Place(3))->OnDrag(true);
  table->PullItemFromStack();
  // An entry may be removed only after a place has accepted it. Removing it before the search
  // would lose the box here.
  EXPECT_EQ(table->SlotItemsStack.size(), 1u);
  table->AddGiftBox(Collectables::Regular);  // not full, but no place: stacked, not lost
  EXPECT_EQ(table->SlotItemsStack.size(), 2u);
}

TEST_F(TableFixture, AStackedMaterialIsPlacedAtItsLevel) {
  auto& d = saves.MergeTableData();
  d.ItemsStack = {{0, 4}, {1, 2}};
  BuildAndInitialize();
  // Sorted because the two items may take any of the free places: one material of level 4 and one
  // box, shown as -1.
  std::vector<int> p = Places();
  std::sort(p.begin(), p.end());
  EXPECT_EQ(p, (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 4}));
  EXPECT_TRUE(table->SlotItemsStack.empty());
}

TEST_F(TableFixture, OpeningABoxMakesAMaterialInItsPlaceOnce) {
  BuildAndInitialize();
  table->SetMaxUnlockedMaterialLevel(1);
  // Place 4 is the only free one, so both the box and the material that comes out of it are bound
  // to be there.
  Fill({1, 1, 1, 0, 1, 1, 1, 1, 1});
  table->AddGiftBox(Collectables::Regular);
  auto* box = dynamic_cast<TableGiftBox*>(Place(4).SlotItem());
  ASSERT_NE(box, nullptr);
  box->Pop();
  // The pointer is used again after the first Pop, so the box has to outlive that call, and the
  // second call must neither make another material nor disturb the one in the place.
  box->Pop();  // a second press in the same frame
  EXPECT_EQ(Places()[3], 1);
  EXPECT_TRUE(table->GiftBoxesOnTable.empty());

  game.Step();
  Counter mystery;
  // This event belongs to the class and not to one box, so the counter can be attached before the
  // box exists.
  mystery.Watch(TableGiftBox::OnMysteryBoxPopped);
  table->SellMaterial(MaterialIn(Place(4)));
  table->AddGiftBox(Collectables::Mystery);
  dynamic_cast<TableGiftBox*>(Place(4).SlotItem())->Pop();
  EXPECT_EQ(mystery.n, 1);
  EXPECT_EQ(Places()[3], 0);  // left free for the wheel's reward
}

TEST_F(TableFixture, BoxLevelsFollowTheHighestLevel) {
  BuildAndInitialize();
  auto& object = engine::Instantiate(table->_rareTableBoxTemplate->Root());
  auto* box = object.GetComponent<TableGiftBox>();
  // No slot is passed: the box stands outside the table and serves only to draw levels.
  box->Initialize(true, table, nullptr);
  struct Case {
    Collectables type;
    int32_t max, low, high;
  } cases[] = {{Collectables::Regular, 0, 1, 1},  {Collectables::Regular, 7, 1, 1},  {Collectables::Regular, 12, 5, 5},
               {Collectables::Rare, 1, 1, 1},     {Collectables::Rare, 3, 1, 3},     {Collectables::Rare, 7, 3, 5},
               {Collectables::Rare, 10, 6, 8}};
  for (const auto& c : cases) {
    box->GiftBoxType = c.type;
    table->SetMaxUnlockedMaterialLevel(c.max);
    // The set is ordered, so its first and last elements are the lowest and highest level drawn. A
    // rare box spans at most three levels in these cases, for example 6 to 8 at a highest level of
    // 10, and 200 draws make it very unlikely that an end is missed.
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(box->SelectMaterialLevel());
    EXPECT_EQ(*seen.begin(), c.low) << c.max;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.max;
  }
}

// ---------------------------------------------------------------- merging, selling, stats

TEST_F(TableFixture, AMergeBumpsThenMakesTheNextLevelInTheTargetsPlace) {
  BuildAndInitialize();
  Fill({3, 0, 3});
  Counter merged;
  merged.Watch(table->OnMaterialMerged);
  // The first material goes into the second, so place 3 is the target and place 1 becomes free.
  // With false the bump plays first: after 0.3 s nothing has merged, after 0.4 s the level 4
  // material is there.
  table->MergeMaterials(MaterialIn(Place(1)), MaterialIn(Place(3)), false);
  EXPECT_EQ(MaterialIn(Place(3))->State(), SlotItemState::Merging);
  game.StepSeconds(0.3);
  EXPECT_EQ(merged.n, 0);
  game.StepSeconds(0.1);
  EXPECT_EQ(merged.n, 1);
  EXPECT_EQ(Places(), (std::vector<int>{0, 0, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(table->MaxUnlockedMaterialLevel(), 4);

  // The highest template merges into itself; other levels refuse with a warning.
  Fill({12, 12, 0, 0, 5});
  table->MergeMaterials(MaterialIn(Place(1)), MaterialIn(Place(2)), true);
  EXPECT_EQ(Places()[1], 12);
  table->MergeMaterials(MaterialIn(Place(3)), MaterialIn(Place(5)), true);
  EXPECT_EQ(Warnings("Attempted merge with mismatched levels: 4 vs 5. Aborting."), 1);
}

TEST_F(TableFixture, SellingPaysThePurchasePriceOfItsLevel) {
  BuildAndInitialize();
  wallet->SetCoinsAmount(10);
  Fill({3});
  table->SellMaterial(MaterialIn(Place(1)));
  // Level 3 is worth 15 * 4 = 60, which is added to the 10 coins already there.
  EXPECT_EQ(wallet->CoinsAmount(), 70);
  EXPECT_EQ(Places()[0], 0);
  // A null material must be accepted quietly; the call only has to return.
  table->SellMaterial(nullptr);
}

TEST_F(TableFixture, StatsRoundHalvesToEven) {
  Build();
  table->DamagePerBlade = 3;
  table->DamagePerHolder = 2;
  table->HealthPerHolder = 2;
  table->HealthPerHandle = 4;
  table->DamageMultiplier = 1.5f;
  // Damage is 1 plus blade level times 3 plus holder level times 2, then multiplied: (1 + 12 + 4)
  // * 1.5 = 25.5, which rounds to the even 26.
  EXPECT_EQ(table->DamageFor(4, 2), 26);
  table->DamageMultiplier = 1.1f;
  EXPECT_EQ(table->DamageFor(0, 2), 6);   // sum 5: N(5.5) = 6
  EXPECT_EQ(table->DamageFor(8, 0), 28);  // sum 25: N(27.5) = 28
  table->DamageMultiplier = 0.5f;
  // This case tells the rounding rules apart: rounding halves up would give 3.
  EXPECT_EQ(table->DamageFor(0, 2), 2);   // N(2.5) = 2
  table->DamageMultiplier = 1.0f;
  EXPECT_EQ(table->DamageFor(5, 3), 22);
  // Health has the same base of 1: 1 + 1 * 2 + 2 * 4 = 11, with the holder level first and the
  // handle level second. Empty slots still leave 1.
  EXPECT_EQ(table->HealthFor(1, 2), 11);
  EXPECT_EQ(table->HealthFor(0, 0), 1);
}

TEST_F(TableFixture, TheEquippedBookSetsItsMultiplierAndItsUpgradesFollow) {
  StaticData::EnchantmentBookStaticData damage;
  damage.Level = 1;
  damage.EffectType = StaticData::EffectType::Damage;
  damage.BaseEffectMultiplier = 1.5f;
  damage.EffectMultiplierStep = 0.25f;
  damage.BaseUpgradePrice = 100;
  damage.UpgradePriceStep = 50;
  // Copied from the damage book, so the two differ only in level and effect type, and a changed
  // multiplier can be traced to the effect.
  StaticData::EnchantmentBookStaticData income = damage;
  income.Level = 2;
  income.EffectType = StaticData::EffectType::Income;
  statics.books = {{1, &damage}, {2, &income}};
  BuildAndInitialize();
  auto& books = engine::SceneObject::Create("Player").AddComponent<GameLogic::EnchantmentBooksLogic::EnchantmentBooks>();
  books.Construct(saves, statics, *wallet);
  auto& damageBook = *books.EnchantmentBooksList()[0];
  auto& incomeBook = *books.EnchantmentBooksList()[1];
  damageBook.Unlock();
  incomeBook.Unlock();
  wallet->SetCoinsAmount(1000);

  incomeBook.Upgrade();  // not equipped: the table does not hear it
  EXPECT_FLOAT_EQ(table->DamageMultiplier, 1.0f);
  damageBook.Equip();
  EXPECT_FLOAT_EQ(table->DamageMultiplier, 1.5f);
  damageBook.Upgrade();
  // One upgrade adds one step to the base: 1.5 + 0.25 = 1.75. The label shows a single decimal,
  // hence 1.8X.
  EXPECT_FLOAT_EQ(table->DamageMultiplier, 1.75f);
  EXPECT_EQ(table->_enchantmentEffectTMP->GetText(), "1.8X Damage");
  incomeBook.Equip();
  // Equipping a book replaces the one before it. An income effect touches neither damage nor
  // health, so both multipliers must be back at 1 and not keep the old 1.75.
  EXPECT_FLOAT_EQ(table->DamageMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(table->HealthMultiplier, 1.0f);
}

TEST_F(TableFixture, ThePreviewShowsTheModelTheSlotLevelsPick) {
  BuildAndInitialize();
  auto& weapon = *table->TableWeapon;
  struct Case {
    LevelStages stage;
    int b, h, d, model;
  } cases[] = {{LevelStages::OneHandedSwords, 0, 0, 0, 0}, {LevelStages::OneHandedSwords, 1, 0, 0, 1},
               {LevelStages::OneHandedSwords, 2, 2, 2, 6}, {LevelStages::OneHandedAxes, 3, 2, 1, 7},
               {LevelStages::TwoHandedSwords, 9, 9, 9, 9}, {LevelStages::Bows, 1, 1, 0, 2}};
  for (const auto& c : cases) {
    // The stage has to be set before the update, because it decides which list of models is used.
    levelManager->SetCurrentStage(c.stage);
    weapon.UpdateSword(c.b, c.h, c.d);
    EXPECT_EQ(weapon.ShownModel(), c.model);
    // Bows are expected to show a model from the one-handed sword list, as this fallback says.
    const auto& list = c.stage == LevelStages::OneHandedAxes     ? weapon._oneHandedAxes
                       : c.stage == LevelStages::TwoHandedSwords ? weapon._twoHandedSwords
                                                                 : weapon._oneHandedSwords;
    // Counting the active models proves that the previous one was switched off. The check after it
    // proves that the right one is on and that its parents are active too.
    int shown = 0;
    for (std::size_t i = 0; i < list.size(); ++i) shown += list[i]->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(list[static_cast<std::size_t>(c.model)]->ActiveInHierarchy());
  }
}

TEST_F(TableFixture, SwordSlotChangesAreToldOnceAfterTheLastAndAtSwitchOff) {
  BuildAndInitialize();
  // Lets notices still pending from start-up go out before the counter listens.
  game.StepSeconds(0.1);
  Counter told;
  told.Watch(MaterialSlot::OnSwordSlotStateChanged);
  table->InstantiateMaterial(&Sword(0), 2, true);
  game.StepSeconds(0.03);
  table->SellMaterial(MaterialIn(Sword(0)));
  table->InstantiateMaterial(&Sword(2), 1, true);
  // 0.07 s have passed since slot 0 first changed but only 0.04 s since its last change, so the
  // restarted delay still holds the notice back. The next 0.02 s bring it to 0.06 s.
  game.StepSeconds(0.04);
  EXPECT_EQ(told.n, 0);
  game.StepSeconds(0.02);
  EXPECT_EQ(told.n, 2);  // one per slot, each 0.05 s after its last change
  // Slot 0 feeds the blade, slot 1 the holder and slot 2 the handle. The blade is 0 because its
  // material was sold before the notice went out.
  EXPECT_EQ(table->TableWeapon->BladeLevel(), 0);
  EXPECT_EQ(table->TableWeapon->HandleLevel(), 1);

  // A run starts within the delay: the sword it builds sees the change.
  table->InstantiateMaterial(&Sword(1), 3, true);
  // No time is stepped before the checks, so switching off has to send the pending notice at once.
  table->Object().SetActive(false);
  EXPECT_EQ(told.n, 3);
  EXPECT_EQ(table->TableWeapon->HolderLevel(), 3);
}

TEST_F(TableFixture, ResetEmptiesTheTableAndStartsTheStageAfresh) {
  BuildAndInitialize();
  wallet->SetCoinsAmount(5000);
  // Eight purchases and the first box fill all nine places, which is why the second box goes to
  // the stack.
  for (int i = 0; i < 8; ++i) table->BuyMaterial();  // level 2 after three
  table->InstantiateMaterial(&Sword(1), 4, true);
  table->AddGiftBox(Collectables::Rare);
  table->AddGiftBox(Collectables::Rare);  // full: stacked
  table->AutoMerge->SetAvailableMergeCount(7);
  table->ResetTable();
  // Longer than the 0.05 s delay of the sword slots, so the preview has heard that they are empty.
  game.StepSeconds(0.1);
  EXPECT_EQ(Places(), std::vector<int>(9, 0));
  EXPECT_EQ(Swords(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(table->SlotItemsStack.empty());
  EXPECT_EQ(table->CurrentMaterialLevel(), 1);
  EXPECT_EQ(table->MaterialPrice(), 15);
  // The coins are set, not reduced: 30 pays for two materials at the starting price of 15. The
  // auto-merge charges are kept through the reset.
  EXPECT_EQ(wallet->CoinsAmount(), 30);
  EXPECT_EQ(table->TableWeapon->ShownModel(), 0);
  EXPECT_EQ(table->AutoMerge->AvailableMergeCount(), 7);
  Services::SaveLoad::SaveLoadService reader;
  ASSERT_TRUE(reader.LoadMergeTableData());
  EXPECT_TRUE(reader.MergeTableData().MaterialLevels.empty());
  EXPECT_EQ(reader.MergeTableData().CurrentMaterialLevel, 1);
  EXPECT_EQ(reader.MergeTableData().MaxUnlockedMaterialLevel, 1);
}

// ---------------------------------------------------------------- auto-merge

TEST_F(TableFixture, AutoMergeMergesEveryPairInTheFrameAfterThePressForOneCharge) {
  BuildAndInitialize();
  // The two 2s make a 3 in place 3, the two 1s make a 2 in place 4, and the new 3 joins the old
  // one as a 4 in place 5. That is three merges in one pass, so results of a merge have to be
  // paired again.
  Fill({2, 1, 2, 1, 3});
  table->AutoMerge->SetAvailableMergeCount(3);
  Counter merged;
  merged.Watch(table->OnMaterialMerged);
  table->AutoMerge->AutoMergeMaterials();
  table->AutoMerge->AutoMergeMaterials();  // a second press while the first runs
  EXPECT_EQ(merged.n, 0);
  game.Step();
  EXPECT_EQ(merged.n, 3);
  EXPECT_EQ(Places(), (std::vector<int>{0, 0, 0, 2, 4, 0, 0, 0, 0}));
  EXPECT_EQ(table->AutoMerge->AvailableMergeCount(), 2);
  // Further frames must not take another charge for the second press.
  game.Step(3);
  EXPECT_EQ(table->AutoMerge->AvailableMergeCount(), 2);

  // Nothing to merge (sword slots do not count): no charge.
  table->SellMaterial(MaterialIn(Place(4)));
  // Level 4 matches the material left in place 5, so this pair would merge if sword slots were
  // searched as well.
  table->InstantiateMaterial(&Sword(0), 4, true);
  table->AutoMerge->AutoMergeMaterials();
  game.Step(2);
  EXPECT_EQ(table->AutoMerge->AvailableMergeCount(), 2);

  table->AutoMerge->SetAvailableMergeCount(0);
  table->AutoMerge->AddAdMergeCharges();
  EXPECT_EQ(table->AutoMerge->AvailableMergeCount(), 50);
}

TEST_F(TableFixture, AutoMergeLeavesAHeldMaterialAlone) {
  BuildAndInitialize();
  Fill({1, 1, 1, 1});
  MaterialIn(Place(1))->OnDrag(true);
  table->AutoMerge->SetAvailableMergeCount(1);
  table->AutoMerge->AutoMergeMaterials();
  game.Step();
  // The held material in place 1 is passed over. Places 2 and 3 merge into place 3, which leaves
  // the material in place 4 without a partner.
  EXPECT_EQ(Places(), (std::vector<int>{1, 0, 2, 1, 0, 0, 0, 0, 0}));
}

// ---------------------------------------------------------------- saving

TEST_F(TableFixture, SavesOnlyAfterInitializeAndAtFocusLossWhetherShownOrNot) {
  auto& d = saves.MergeTableData();
  d.MaterialLevels = {4};
  d.MaterialSlotIndexes = {2};
  saves.SaveMergeTableData(d);
  Build();
  // The table is still empty at this point, and a save would overwrite the stored level 4 material
  // with nothing.
  engine::Engine::Current().SetFocus(false);  // before Initialize: the file stays
  Services::SaveLoad::SaveLoadService reader;
  ASSERT_TRUE(reader.LoadMergeTableData());
  EXPECT_EQ(reader.MergeTableData().MaterialLevels, (std::vector<int32_t>{4}));

  table->Initialize();
  // Adds a level 2 material in place 3 beside the restored level 4 in place 2, since zeros leave
  // places alone.
  Fill({0, 0, 2});
  MaterialIn(Place(3))->OnDrag(true);  // held: still stored in its place
  table->Object().SetActive(false);    // e.g. the level path is on screen
  engine::Engine::Current().SetFocus(false);
  ASSERT_TRUE(reader.LoadMergeTableData());
  EXPECT_EQ(reader.MergeTableData().MaterialLevels, (std::vector<int32_t>{4, 2}));
  EXPECT_EQ(reader.MergeTableData().MaterialSlotIndexes, (std::vector<int32_t>{2, 3}));
}

TEST_F(TableFixture, QuittingSavesAHiddenTable) {
  BuildAndInitialize();
  Fill({0, 6});
  table->Object().SetActive(false);
  // Quitting has to reach the table although it is inactive, so saving cannot depend on the table
  // being shown.
  engine::Engine::Current().Quit();
  Services::SaveLoad::SaveLoadService reader;
  ASSERT_TRUE(reader.LoadMergeTableData());
  EXPECT_EQ(reader.MergeTableData().MaterialLevels, (std::vector<int32_t>{6}));
}

TEST_F(TableFixture, ARunStartSavesAndHidesTheTableAndItsEndShowsIt) {
  BuildAndInitialize();
  Fill({5});
  auto& level = engine::SceneObject::Create("Level").AddComponent<_1CodeBase::GameLogic::LevelLogic::Level>();
  // The table must save as the run starts, because this test causes no focus loss or quit that
  // would write the file.
  level.StartLevel();
  EXPECT_FALSE(table->Object().ActiveSelf());
  Services::SaveLoad::SaveLoadService reader;
  ASSERT_TRUE(reader.LoadMergeTableData());
  EXPECT_EQ(reader.MergeTableData().MaterialLevels, (std::vector<int32_t>{5}));
  level.OnLevelFinish();
  EXPECT_TRUE(table->Object().ActiveSelf());

  // A gift box picked up in the run arrives on the table.
  auto& pickup = engine::SceneObject::Create("GiftBox").AddComponent<_1CodeBase::GameLogic::Collectables::GiftBoxPickup>();
  pickup.GiftBoxType = Collectables::Rare;
  // The test never passes the table to the pickup, so the collected box has to reach it through an
  // event.
  pickup.OnCollected();
  EXPECT_EQ(table->GiftBoxesOnTable.size(), 1u);
}

TEST_F(TableFixture, TheSellTargetWaitsForTheFirstRun) {
  BuildAndInitialize();
  EXPECT_FALSE(table->_sellButton->ActiveSelf());
  levelManager->StartCurrentLevel();
  EXPECT_TRUE(table->_sellButton->ActiveSelf());
}

}  // namespace
