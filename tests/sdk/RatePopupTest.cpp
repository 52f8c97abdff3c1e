/*
 * Works the rating popup through its own buttons and checks the page shown, the answers and the
 * stored marks. A tap at or above the threshold answers and raises the static OnRate event, a
 * lower one opens the improvement page, and the close button answers false. The marks in
 * Preferences decide whether a later Show displays anything.
 */
#include "SdkFixture.h"

#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "publisher-sdk/Editor/SdkScreens.h"
#include "publisher-sdk/RatePopup/ZPRatePopup.h"

namespace sdktest {
namespace {

using Stellkit::ZPRatePopup;

class RatePopupTest : public SdkTest {
 protected:
  void SetUp() override {
    Start();
    popup = &Stellkit::BuildRatePopup(Root().Object());
    // The threshold counts stars from 1 while taps are indexes from 0. Tap(3) is the fourth star
    // and reaches 4; Tap(2) is a rating of 3 and does not.
    popup->minValueForRedirect = 4;
    // Used when Show is given -1. It is an index too, so 1 fills two stars.
    popup->initialValue = 1;
    rates = ZPRatePopup::OnRate.Subscribe([this] { ++rated; });
    completes = popup->onComplete.Subscribe([this](bool answered) { answers.push_back(answered); });
  }
  int FullStars() const {
    int n = 0;
    for (auto& star : popup->_bStars) n += star.image->GetSprite() == popup->_iStar ? 1 : 0;
    return n;
  }
  void Tap(int star) { popup->_bStars[static_cast<std::size_t>(star)].button->OnClick().Invoke(); }
  bool Shown() const { return popup->Object().ActiveSelf(); }

  ZPRatePopup* popup = nullptr;
  int rated = 0;
  std::vector<bool> answers;
  // Declared last, so they end first: no callback can reach the members above once those are
  // destroyed.
  engine::Subscription rates, completes;
};

TEST_F(RatePopupTest, AHighRatingAnswersAndRaisesTheRateEvent) {
  popup->Show(-1);
  EXPECT_EQ(FullStars(), 2);
  Tap(3);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(rated, 1);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(popup->GetRatePopupDone());
  EXPECT_EQ(engine::Preferences::GetInt("RATE_POPUP_DONE1"), 1);
  popup->Show(-1);
  EXPECT_FALSE(Shown());
}

TEST_F(RatePopupTest, ALowRatingLeadsToTheImprovementPageAndNeverToTheStore) {
  popup->Show(2);
  EXPECT_EQ(FullStars(), 3);
  Tap(2);
  EXPECT_EQ(FullStars(), 3);
  EXPECT_TRUE(popup->_improvementWindow->ActiveSelf());
  EXPECT_FALSE(popup->_starsWindow->ActiveSelf());
  // The low rating alone gives no answer. That comes with the submit button.
  EXPECT_TRUE(answers.empty());
  popup->_bImprovementSubmit->OnClick().Invoke();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(Shown());
  popup->Show(-1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(rated, 0);
}

TEST_F(RatePopupTest, ClosingAllowsAnotherShowUnlessShownOnce) {
  for (bool once : {false, true}) {
    SCOPED_TRACE(once);
    // Clears the marks of the previous pass, which would keep the popup from showing.
    engine::Preferences::DeleteAll();
    popup->showOnce = once;
    answers.clear();
    popup->Show(-1);
    EXPECT_TRUE(popup->GetRatePopupShown());
    // 121 frames of 1/60 s are about 2.02 s.
    Step(121);  // the close button comes after 2 s
    ASSERT_TRUE(popup->_bStarClose->Object().ActiveSelf());
    popup->_bStarClose->OnClick().Invoke();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Shown());
    popup->Show(-1);
    EXPECT_EQ(Shown(), !once);
    // In the first pass the popup is open again at this point, so it is hidden by hand for the
    // next one.
    popup->Object().SetActive(false);
  }
}

TEST_F(RatePopupTest, TheCloseButtonWaitsTwoSecondsOfGameTime) {
  popup->Show(-1);
  // 110 frames are about 1.83 s. The 120 frames at time scale 0 add nothing, and 12 more bring
  // game time to about 2.03 s.
  Step(110);
  EXPECT_FALSE(popup->_bStarClose->Object().ActiveSelf());
  engine::Time::SetTimeScale(0.0f);
  Step(120);
  EXPECT_FALSE(popup->_bStarClose->Object().ActiveSelf());
  engine::Time::SetTimeScale(1.0f);
  Step(12);
  EXPECT_TRUE(popup->_bStarClose->Object().ActiveSelf());
  // Without listeners a high rating still answers, and opens nothing.
  rates.Reset();
  Tap(4);
  EXPECT_TRUE(popup->GetRatePopupDone());
  EXPECT_EQ(rated, 0);
}

}  // namespace
}  // namespace sdktest
