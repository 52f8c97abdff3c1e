#include "1CodeBase/UI/Tutorials/MergeTutorialUI.h"
#include "Assets/Screens/LevelScreens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "tests/game/MergeTableTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace merge_test;
using _1CodeBase::UI::Tutorials::MergeTutorialUI;
using Step = MergeTutorialUI::TutorialStep;

// The tutorial screen over the real merge table, led by the table's own purchases, merges and
// drops; thresholds [3, 5], so the third purchase of a game makes a level-2 material.
class MergeTutorial : public TableFixture {
 public:
  MergeTutorial() {
    BuildAndInitialize();
    wallet->SetCoinsAmount(1000);
    levelManager->SetRunsCompleted(1);
    tutorial = engine::Instantiate(*Assets::Screens::TutorialCanvasTemplate()).GetComponent<MergeTutorialUI>();
    auto& buttons = engine::Instantiate(*Assets::Screens::LevelManagerCanvasTemplate());  // any screen with a button
    start = buttons.FindComponentInChildren<engine::ui::Button>();
    buy = engine::ui::RectTransform::Of(start->Object());
  }
  std::vector<TableMaterial*> Materials() {
    std::vector<TableMaterial*> out;
    for (auto& ref : table->MaterialsOnTable)
      if (auto* o = ref.Get()) out.push_back(o->GetComponent<TableMaterial>());
    return out;
  }
  _1CodeBase::Data::TutorialsData Saved() {
    Services::SaveLoad::SaveLoadService fresh;
    fresh.LoadTutorialsData();
    return fresh.TutorialsData();
  }
  int HandTweens() { return engine::Tween::Kill(*tutorial->_handIcon); }

  MergeTutorialUI* tutorial = nullptr;
  engine::ui::Button* start = nullptr;
  engine::ui::RectTransform* buy = nullptr;
};

TEST_F(MergeTutorial, LeadsFromTwoPurchasesThroughTheMergeAndTheSlotToStart) {
  saves.TutorialsData().MovementTutorialShown = true;
  tutorial->Construct(table, saves, buy, start);
  EXPECT_FALSE(start->Interactable());
  EXPECT_EQ(tutorial->Step(), Step::BuyPhase);
  EXPECT_TRUE(tutorial->_tutorial->ActiveSelf());
  table->BuyMaterial();
  table->BuyMaterial();
  EXPECT_EQ(tutorial->Step(), Step::None);
  game.StepSeconds(0.6);
  auto& hand = *tutorial->_handIcon;
  const glm::vec2 a = hand.AnchoredPosition();
  game.StepSeconds(0.6);
  EXPECT_NE(hand.AnchoredPosition(), a) << "the hand slides between the two materials";

  auto bought = Materials();
  ASSERT_EQ(bought.size(), 2u);
  table->MergeMaterials(bought[0], bought[1], true);
  EXPECT_EQ(tutorial->Step(), Step::SwordPhase);
  auto merged = Materials();
  ASSERT_EQ(merged.size(), 1u);
  ASSERT_EQ(merged[0]->Level, 2);

  BuildInput();
  game.StepSeconds(0.5);
  Drag(ScreenOf(merged[0]->Object()), ScreenOf(Sword(1).Object()));
  game.StepSeconds(0.2);  // the slots tell their change a moment after the drop
  ASSERT_EQ(Swords(), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(tutorial->Step(), Step::StartPhase);
  const auto saved = Saved();
  EXPECT_TRUE(saved.MergeTutorialShown) << "saved before Start is pressed";
  EXPECT_TRUE(saved.MovementTutorialShown) << "the other flags are kept";
  EXPECT_FALSE(saved.FinishTutorialShown);
  EXPECT_TRUE(start->Interactable());
  const auto listeners = start->OnClick().ListenerCount();
  start->OnClick().Invoke();
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
  EXPECT_EQ(start->OnClick().ListenerCount(), listeners - 1);
  table->BuyMaterial();
  table->BuyMaterial();
  table->BuyMaterial();  // another level-2 material: a finished tutorial stays hidden
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST_F(MergeTutorial, AQuickThirdPurchaseThatMakesALevelTwoMaterialCancelsTheWaitingMergeHint) {
  tutorial->Construct(table, saves, buy, start);
  table->BuyMaterial();
  table->BuyMaterial();
  table->BuyMaterial();  // within the half second: level 2, and the sword step starts
  ASSERT_EQ(table->CurrentMaterialLevel(), 2);
  EXPECT_EQ(tutorial->Step(), Step::SwordPhase);
  game.StepSeconds(1.0);
  EXPECT_EQ(tutorial->Step(), Step::SwordPhase);
  EXPECT_EQ(HandTweens(), 1) << "only the sword step's slide moves the hand";
}

TEST_F(MergeTutorial, ADoneTutorialLeavesStartAloneAndShowsNothing) {
  saves.TutorialsData().MergeTutorialShown = true;
  tutorial->Construct(table, saves, buy, start);
  EXPECT_TRUE(start->Interactable());
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
  table->BuyMaterial();
  table->BuyMaterial();
  table->BuyMaterial();
  game.StepSeconds(1.0);
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
}

}  // namespace
