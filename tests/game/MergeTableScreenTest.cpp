/*
 * Checks the merge table's screen as a player would see it: which buttons show, what their labels
 * say and what a click sets off. The fixture builds the table and registers two game states, and
 * BuildScreen then instantiates the screen template and hands each widget its dependencies. Tests
 * set runs, coins or charges first when the opening look depends on them, then change the table or
 * wallet and read the widgets again. The ads fake answers within the click, so most checks need no
 * game time.
 */
#include <gtest/gtest.h>

#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableButtons.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"
#include "1CodeBase/UI/ScreenWidgets.h"
#include "SpinWheel/SpinWheelManager.h"
#include "game/EventAccess.h"
#include "tests/game/MergeTableTestSupport.h"

namespace {

using namespace merge_test;
using namespace _1CodeBase::UI::MergeTableUI;
using _1CodeBase::Infrastructure::StateManagement::GameStateMachine;
namespace States = _1CodeBase::Infrastructure::StateManagement::States;


// The merge-table screen from its template, wired as the screen factory wires it.
class ScreenTest : public TableFixture {
 public:
  ScreenTest()
      : levelState(machine, factory, uiFactory), menuState(machine, factory, uiFactory, loadingPanel) {
    // Both states must be known to the machine before the start and home buttons ask it to switch.
    machine.RegisterState(levelState);
    machine.RegisterState(menuState);
    BuildAndInitialize();
  }
  engine::SceneObject& BuildScreen() {
    auto screenTemplate = LoadTemplate(game, "MergeTable_Canvas");
    screen = &engine::Instantiate(*screenTemplate);
    // The screen is off while its components receive their dependencies, so that the final
    // activation finds them all in place. That is also why the child searches below pass true, to
    // include inactive objects.
    screen->SetActive(false);
    screen->GetComponent<MergeTableCanvas>()->Construct(factory);
    screen->FindComponentInChildren<StackButton>(true)->Construct(*table);
    screen->FindComponentInChildren<BuyMaterialButton>(true)->Construct(*table, *wallet);
    screen->FindComponentInChildren<NextWeaponLevelUI>(true)->Construct(*table);
    screen->FindComponentInChildren<AutoMergeButton>(true)->Construct(*table, ads);
    screen->FindComponentInChildren<StartButton>(true)->Construct(machine, *table, ads);
    screen->FindComponentInChildren<_1CodeBase::UI::HomeButton>(true)->Construct(machine, ads);
    screen->GetComponent<MaterialLevelUnlockedUI>()->Construct(*table);
    screen->FindComponentInChildren<SpinWheelManager>(true)->Construct(factory);
    screen->GetComponent<AddCoinsForRewardedAdButton>()->Construct(*table, ads, *wallet, levelManager);
    screen->SetActive(true);
    return *screen;
  }
  engine::SceneObject& Named(const std::string& name) {
    // A std::function, because the lambda calls itself and needs a name to capture. The search
    // goes depth first and returns the first match, hidden objects included, so a test can ask for
    // a button that should not be showing.
    std::function<engine::SceneObject*(engine::SceneObject&)> find = [&](engine::SceneObject& o) -> engine::SceneObject* {
      if (o.Name() == name) return &o;
      for (auto& c : o.Children())
        if (auto* f = find(*c)) return f;
      return nullptr;
    };
    auto* found = find(*screen);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::string TextOf(const std::string& name) { return Named(name).GetComponent<engine::ui::Text>()->GetText(); }
  // Calls the button's handler directly, without the event system or its hit test. A click here
  // therefore does not prove that a finger could reach the button.
  void Click(const std::string& name) {
    engine::ui::PointerEventData data;
    Named(name).GetComponent<engine::ui::Button>()->OnPointerClick(data);
  }

  // Members are built in the order of declaration, whatever the initialiser list says. The
  // machine, screen factory and loading panel must stay above the two states, which take them in
  // their constructors.
  GameStateMachine machine;
  BareScreensUIFactory uiFactory;
  NullLoadingPanel loadingPanel;
  States::LevelState levelState;
  States::MenuState menuState;
  engine::SceneObject* screen = nullptr;
};

TEST_F(ScreenTest, ANewGameHidesAutoMergeAndHomeUntilTheFirstRunEnds) {
  // The charges are there from the start, so the button is hidden because no run has ended and not
  // because there is nothing to merge with.
  table->AutoMerge->SetAvailableMergeCount(3);  // a new game's charges
  BuildScreen();
  EXPECT_FALSE(Named("AutoMergeButton").ActiveSelf());
  EXPECT_FALSE(Named("AutoMergeCount").ActiveSelf());
  EXPECT_FALSE(Named("HomeButton").ActiveSelf());
  EXPECT_FALSE(Named("AdButton").ActiveSelf());
  EXPECT_EQ(TextOf("PriceText"), "15");
  EXPECT_EQ(TextOf("MaterialLevel"), "1");
  EXPECT_EQ(TextOf("NextWeaponLevelUI"), "0 / 3");

  levelManager->SetRunsCompleted(1);
  levelManager->SetLastCompletedLevelIndex(0);
  // Comes after both values are set, so whatever refreshes on this signal reads the finished run.
  _1CodeBase::GameLogic::LevelLogic::LevelFinishUITestAccess::HidePanel(nullptr);
  EXPECT_TRUE(Named("AutoMergeButton").ActiveSelf());
  EXPECT_TRUE(Named("HomeButton").ActiveSelf());
  EXPECT_EQ(TextOf("ButtonLabelText"), "AUTO MERGE");
  EXPECT_EQ(TextOf("MergeCountText"), "3/50");
}

TEST_F(ScreenTest, TheBuyButtonFollowsBalanceAndPrice) {
  wallet->SetCoinsAmount(40);
  table->_materialBasePrice = 40;
  // The base price was written straight into the field, so the price has to be worked out again.
  // It becomes 45, which 40 coins do not cover.
  table->CalculateMaterialPrice();  // 45
  levelManager->SetRunsCompleted(1);
  BuildScreen();
  auto* buy = Named("BuyMaterialButton").GetComponent<engine::ui::Button>();
  EXPECT_FALSE(buy->Interactable());
  EXPECT_FLOAT_EQ(Named("MaterialIcon").GetComponent<engine::ui::Image>()->Color().a, 200.0f / 255.0f);
  EXPECT_TRUE(Named("AdButton").ActiveSelf());
  // The ad offers four times the price: 4 * 45 = 180.
  EXPECT_EQ(TextOf("RewardAmountText"), "+180");

  // 60 covers 45, so the button wakes and the ad offer goes, with no game step in between.
  wallet->SetCoinsAmount(60);
  EXPECT_TRUE(buy->Interactable());
  EXPECT_FALSE(Named("AdButton").ActiveSelf());
  // A price rise without a balance change shows at once.
  table->SetCurrentMaterialLevel(2);  // 90
  EXPECT_FALSE(buy->Interactable());
  EXPECT_TRUE(Named("AdButton").ActiveSelf());
  EXPECT_EQ(TextOf("RewardAmountText"), "+360");

  ads.reward = true;
  Click("AdButton");
  // The 60 coins plus the reward of 360.
  EXPECT_EQ(wallet->CoinsAmount(), 420);
  EXPECT_EQ(ads.rewarded.back(), _1CodeBase::Services::Ads::RewardedAdTypes::AddCoinsMergeTable);
}

TEST_F(ScreenTest, AutoMergeWithoutChargesOffersAnAd) {
  // A finished run is needed for the button to show at all; with no charges set, it then offers
  // the ad.
  levelManager->SetRunsCompleted(2);
  BuildScreen();
  EXPECT_EQ(TextOf("ButtonLabelText"), "+50 CHARGES");
  EXPECT_TRUE(Named("WatchAdIcon").ActiveSelf());
  // A refused ad must leave the count at 0; only the second, rewarded click fills it to 50. Both
  // requests are recorded, hence the size of 2 at the end.
  ads.reward = false;
  Click("AutoMergeButton");
  EXPECT_EQ(TextOf("MergeCountText"), "0/50");
  ads.reward = true;
  Click("AutoMergeButton");
  EXPECT_EQ(TextOf("MergeCountText"), "50/50");
  EXPECT_EQ(TextOf("ButtonLabelText"), "AUTO MERGE");
  EXPECT_FALSE(Named("WatchAdIcon").ActiveSelf());
  EXPECT_EQ(ads.rewarded.size(), 2u);
}

TEST_F(ScreenTest, TheUnlockedPanelAnnouncesLevelThreeAndUp) {
  BuildScreen();
  auto* canvas = screen->GetComponent<engine::ui::Canvas>();
  Fill({1, 1});
  table->MergeMaterials(MaterialIn(Place(1)), MaterialIn(Place(2)), true);  // level 2
  EXPECT_FALSE(Named("Panel").ActiveSelf());
  // The first merge left its level 2 in place 2, the second argument's place. Filling place 1 with
  // another level 2 gives the pair that makes level 3.
  Fill({2});
  table->MergeMaterials(MaterialIn(Place(1)), MaterialIn(Place(2)), true);  // level 3
  EXPECT_TRUE(Named("Panel").ActiveSelf());
  EXPECT_EQ(TextOf("UnlockedText"), "LEVEL 3 MATERIAL UNLOCKED!");
  EXPECT_TRUE(Named("Material_3").ActiveSelf());
  EXPECT_FALSE(Named("Material_2").ActiveSelf());
  // The whole canvas is raised from 10 to 40 while the panel is open and must drop back on
  // closing, or it would go on covering screens with an order in between.
  EXPECT_EQ(canvas->SortingOrder(), 40);
  Click("CloseButton");
  EXPECT_FALSE(Named("Panel").ActiveSelf());
  EXPECT_EQ(canvas->SortingOrder(), 10);
}

TEST_F(ScreenTest, TheStackButtonShowsTheNewestAndWaitsForRoom) {
  BuildScreen();
  EXPECT_FALSE(Named("StackButton").ActiveSelf());
  // All nine places are taken, so the boxes added next have nowhere to go and wait in the stack.
  Fill({1, 2, 3, 4, 5, 6, 7, 8, 9});
  for (auto type : {_1CodeBase::GameLogic::Collectables::GiftBoxType::Regular,
                    _1CodeBase::GameLogic::Collectables::GiftBoxType::Rare,
                    _1CodeBase::GameLogic::Collectables::GiftBoxType::Mystery})
    table->AddGiftBox(type);
  EXPECT_TRUE(Named("StackButton").ActiveSelf());
  EXPECT_TRUE(Named("MysteryGiftBoxIcon").ActiveSelf());
  EXPECT_FALSE(Named("RareGiftBoxIcon").ActiveSelf());
  // The button stays visible to show the waiting box but cannot be used while the table is full.
  EXPECT_FALSE(Named("StackButton").GetComponent<engine::ui::Button>()->Enabled());
  // Selling frees place 1, and the update lets the button notice the room.
  table->SellMaterial(MaterialIn(Place(1)));
  table->UpdateMaterialsOnTable();
  EXPECT_TRUE(Named("StackButton").GetComponent<engine::ui::Button>()->Enabled());
  Click("StackButton");
  // The newest box leaves first: with the mystery box taken out, the rare one added before it is
  // on top.
  EXPECT_TRUE(Named("RareGiftBoxIcon").ActiveSelf());
}

TEST_F(ScreenTest, StartAndHomeAskForAnInterstitialAndMoveOn) {
  BuildScreen();
  Click("StartButton");
  EXPECT_EQ(ads.interstitials, 1);
  // The fake ad closes inside the click, so the state has already changed here.
  EXPECT_EQ(machine.CurrentState(), &levelState);
  levelManager->SetLastCompletedLevelIndex(0);
  // Shown by hand, since the screen was built before any level counted as completed.
  Named("HomeButton").SetActive(true);
  Click("HomeButton");
  EXPECT_EQ(ads.interstitials, 2);
  EXPECT_EQ(machine.CurrentState(), &menuState);
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST_F(ScreenTest, AMysteryBoxOpensTheWheelPopupAboveEverything) {
  BuildScreen();
  table->AddGiftBox(_1CodeBase::GameLogic::Collectables::GiftBoxType::Mystery);
  // The table is empty, so the box lands on it and not in the stack, and front() has something to
  // return. Popping it directly leaves touch input out of the test.
  table->GiftBoxesOnTable.front()->GetComponent<TableGiftBox>()->Pop();
  EXPECT_TRUE(Named("SpinWheelPopup").ActiveSelf());
  EXPECT_EQ(screen->GetComponent<engine::ui::Canvas>()->SortingOrder(), 40);
}

// What the editor data must hold: the event system's hit test sees no label and every button.
TEST_F(ScreenTest, TemplateLayersAndTouchTargets) {
  BuildScreen();
  // Walks the whole tree, including hidden panels, so a label or button that shows only later is
  // checked too. A label that accepted hits could take the press meant for the button beneath it,
  // while a button is hit through the image on its own object.
  std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
    EXPECT_EQ(o.Layer(), 5) << o.Name();
    if (auto* text = o.GetComponent<engine::ui::Text>()) EXPECT_FALSE(text->RaycastTarget()) << o.Name();
    if (o.GetComponent<engine::ui::Button>()) EXPECT_TRUE(o.GetComponent<engine::ui::Image>()->RaycastTarget()) << o.Name();
    for (auto& c : o.Children()) visit(*c);
  };
  visit(*screen);
}

}  // namespace
