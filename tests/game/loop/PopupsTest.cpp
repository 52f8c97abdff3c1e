/*
 * Checks the two popups that offer a reward for watching an ad: one adds swords, the other
 * upgrades them. The tests open a popup the way a run does, click its buttons and then play the ad
 * service themselves, answering the recorded callbacks when and as often as they like. That
 * exposes the rules around the answer: one request at a time, one payment per request, steering
 * off while the offer stands and back on once it is settled. The final test repeats the upgrade on
 * a full player crowd to see the sword models change.
 */
#include "1CodeBase/Services/Input/InputService.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"
#include "Assets/Screens/LevelScreens.h"
#include "game/crowd/CrowdTestSupport.h"
#include "game/loop/LoopTestSupport.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::loop {
namespace {

namespace LevelUI = _1CodeBase::UI::LevelUI;
namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
namespace PlayerLogic = _1CodeBase::GameLogic::PlayerLogic;

// Both popups of the level screen, constructed with a player of three swords.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &Instantiate(Assets::Screens::LevelCanvasTemplate());
    add = screen->GetComponent<LevelUI::WatchAdForSwordsAddPopup>();
    upgrade = screen->GetComponent<LevelUI::WatchAdForSwordUpgradePopup>();
    crowd = &track::MakeCrowd(3);
    auto& player = engine::SceneObject::Create("Player").AddComponent<PlayerLogic::Player>();
    // The add popup reaches the crowd through the factory's player, while the upgrade popup is
    // handed the crowd directly.
    player.PlayerWeapons = crowd;
    factory.player = &player;
    factory.levelManager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
    // Past the third run, so unless a test changes it, declining the add popup goes through an
    // interstitial.
    factory.levelManager->SetRunsCompleted(6);
    add->Construct(factory, ads, input);
    upgrade->Construct(crowd, ads, input);
  }
  // As the run state opens one.
  void Open(LevelUI::RewardedPopup& popup) {
    // Steering is switched on first, so that a later look at RunInput shows whether the popup
    // switched it off.
    input.EnableRunInput();
    popup.Popup->SetActive(true);
    popup.ShowPopup();
  }
  bool RunInput() { return input.Actions().Run().enabled(); }

  GameHarness game;
  FakeAdsService ads;
  FakeGameFactory factory;
  _1CodeBase::Services::Input::InputService input;
  engine::SceneObject* screen = nullptr;
  LevelUI::WatchAdForSwordsAddPopup* add = nullptr;
  LevelUI::WatchAdForSwordUpgradePopup* upgrade = nullptr;
  PlayerLogic::PlayerWeapons* crowd = nullptr;
};

TEST_F(Popups, TheirTextsComeFromTheirConstants) {
  EXPECT_EQ(add->_addSwordsText->GetText(), "ADD 5 SWORDS!");
  EXPECT_EQ(add->_xText->GetText(), "X5");
  EXPECT_EQ(upgrade->_upgradeSwordsText->GetText(), "UPGRADE SWORD\n+2 LEVELS");
  EXPECT_EQ(upgrade->_plusText->GetText(), "+2");
}

TEST_F(Popups, NoThanksShowsASecondAfterTheLastOpening) {
  Open(*add);
  EXPECT_FALSE(RunInput()) << "an open popup stops the steering";
  game.StepSeconds(0.6);
  Open(*add);
  // By now 1.2 seconds have passed since the first opening but only 0.6 since the second, so a
  // delay still counting from the first would already show the button. Another 0.5 brings the
  // second to 1.1.
  game.StepSeconds(0.6);
  EXPECT_FALSE(add->_noThanksButton->Object().ActiveSelf()) << "reopening restarts the delay";
  game.StepSeconds(0.5);
  EXPECT_TRUE(add->_noThanksButton->Object().ActiveSelf());
}

TEST_F(Popups, AnEarnedAdAddsFiveSwordsOnceAndAnUnearnedOneLeavesThePopupOpen) {
  Open(*add);
  Click(add->_watchAdButton.Get());
  Click(add->_watchAdButton.Get());
  ASSERT_EQ(ads.rewarded.size(), 1u) << "a second tap while the ad is out asks for nothing";
  EXPECT_EQ(ads.rewarded[0].type, Ads::RewardedAdTypes::AddSwordsPopup);
  // An unearned answer closes the request without paying, which is why the next click may ask
  // again.
  ads.AnswerRewarded(false);
  EXPECT_TRUE(add->Popup->ActiveSelf());
  EXPECT_FALSE(RunInput());
  Click(add->_watchAdButton.Get());
  ASSERT_EQ(ads.rewarded.size(), 2u);
  // The fake keeps answered requests in its list, so the second one sits at index 1. Answering it
  // twice must pay once: 3 + 5 = 8 swords.
  ads.AnswerRewarded(true, 1);
  ads.AnswerRewarded(true, 1);
  EXPECT_EQ(crowd->Weapons.size(), 8u) << "three and five, paid once";
  EXPECT_FALSE(add->Popup->ActiveSelf());
  EXPECT_TRUE(RunInput());
}

TEST_F(Popups, AnEmptyCrowdGetsNoCopies) {
  auto& empty = engine::SceneObject::Create("Crowd").AddComponent<PlayerLogic::PlayerWeapons>();
  factory.player->PlayerWeapons = &empty;
  // Constructed again because the player's crowd has just been swapped.
  add->Construct(factory, ads, input);
  Open(*add);
  Click(add->_watchAdButton.Get());
  // With no sword to copy, the earned ad adds none, yet the popup still closes.
  ads.AnswerRewarded(true);
  EXPECT_TRUE(empty.Weapons.empty());
  EXPECT_FALSE(add->Popup->ActiveSelf());
}

TEST_F(Popups, DecliningAtTheThirdRunClosesAtOnceAndLaterAfterAnInterstitial) {
  for (int runs : {3, 6, 9}) {
    factory.levelManager->SetRunsCompleted(runs);
    // Drops what the previous round recorded, so the count below belongs to this round alone.
    ads.interstitials.clear();
    Open(*add);
    // Steps past the one-second delay, after which the decline button is showing.
    game.StepSeconds(1.1);
    Click(add->_noThanksButton.Get());
    // Steering returns with the click itself, even in the rounds where the popup stays up until
    // the interstitial ends.
    EXPECT_TRUE(RunInput());
    if (runs == 3) {
      EXPECT_TRUE(ads.interstitials.empty());
      EXPECT_FALSE(add->Popup->ActiveSelf());
      continue;
    }
    ASSERT_EQ(ads.interstitials.size(), 1u) << runs;
    EXPECT_TRUE(add->Popup->ActiveSelf()) << "open until the interstitial ends";
    ads.CloseInterstitial();
    EXPECT_FALSE(add->Popup->ActiveSelf());
  }
}

TEST_F(Popups, TheUpgradeAsksOnceClosesOnAnEarnedAdAndADeclineWaitsForItsInterstitial) {
  Open(*upgrade);
  Click(upgrade->_watchAdButton.Get());
  Click(upgrade->_watchAdButton.Get());
  ASSERT_EQ(ads.rewarded.size(), 1u);
  EXPECT_EQ(ads.rewarded[0].type, Ads::RewardedAdTypes::UpgradeSwordPopup);
  ads.AnswerRewarded(true);
  // The same callback once more: the popup is already closed and has to stay that way.
  ads.AnswerRewarded(true);
  EXPECT_FALSE(upgrade->Popup->ActiveSelf());
  EXPECT_TRUE(RunInput());

  Open(*upgrade);
  game.StepSeconds(1.1);
  Click(upgrade->_noThanksButton.Get());
  EXPECT_TRUE(RunInput());
  ASSERT_EQ(ads.interstitials.size(), 1u);
  // Opened again before the interstitial ended: the old close leaves the new offer alone.
  Open(*upgrade);
  // This callback belongs to the earlier decline. If it closed whatever is open, the player would
  // lose the offer that has just appeared.
  ads.CloseInterstitial();
  EXPECT_TRUE(upgrade->Popup->ActiveSelf());
}

}  // namespace
}  // namespace forgerun::testing::loop

namespace crowd_test {
namespace {

// The sword-upgrade popup over the player's real crowd, whose swords carry their models.
class UpgradePopupOnTheCrowd : public CrowdWorld {};

// The swords are expected to go from model 0 to model 2, one model for each of the two levels.
TEST_F(UpgradePopupOnTheCrowd, AnEarnedAdRaisesEverySwordTwoModelsAndALateAnswerPaysNothing) {
  MakePlayer();
  StartRun();
  game.Step(10);
  GrowTo(3);
  ASSERT_EQ(crowd->WeaponScripts.size(), 3u);
  auto& screen = engine::Instantiate(*Assets::Screens::LevelCanvasTemplate());
  auto* upgrade = screen.GetComponent<_1CodeBase::UI::LevelUI::WatchAdForSwordUpgradePopup>();
  forgerun::testing::loop::FakeAdsService ads;
  auto& input = game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
  upgrade->Construct(crowd, ads, input);
  input.EnableRunInput();
  upgrade->Popup->SetActive(true);
  upgrade->ShowPopup();
  forgerun::testing::loop::Click(upgrade->_watchAdButton.Get());
  ASSERT_EQ(ads.rewarded.size(), 1u);
  ads.AnswerRewarded(true);
  for (auto& sword : crowd->WeaponScripts) {
    // Guards the index on the next line: reading model 2 needs at least three models.
    ASSERT_GT(sword->Weapons.size(), 2u);
    EXPECT_TRUE(sword->Weapons[2]->ActiveSelf()) << "two models up";
  }
  EXPECT_FALSE(upgrade->Popup->ActiveSelf());
  EXPECT_TRUE(input.Actions().Run().enabled());
  // A second answer to the same request: the leader keeps the model it is given now.
  Leader().Weapons[2]->SetActive(false);
  Leader().Weapons[0]->SetActive(true);
  // Model 0 was put back by hand, so a second payment would be visible as a jump to model 2.
  // Nothing may change, since the request has already been paid.
  ads.AnswerRewarded(true);
  EXPECT_TRUE(Leader().Weapons[0]->ActiveSelf());
  EXPECT_FALSE(Leader().Weapons[2]->ActiveSelf());
}

}  // namespace
}  // namespace crowd_test
