/*
 * Drives the coin counter, the coin flight and a pivot helper one frame at a time under the
 * headless harness. The currency tests build the real screen from its template, change the wallet
 * and read the text the counter shows, so the wallet's notifications are covered along with the
 * widget. Timings depend on the harness clock, which moves only when a test steps it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendarRewardUI.h"
#include "1CodeBase/UI/CoinsCollectedAnim.h"
#include "1CodeBase/UI/CoinsUI.h"
#include "1CodeBase/UI/RectTransformExtensions.h"
#include "tests/game/MergeTableTestSupport.h"

namespace {

using namespace merge_test;
using _1CodeBase::UI::CoinsCollectedAnim;
using _1CodeBase::UI::CoinsUI;

class CurrencyTest : public TableFixture {
 public:
  CurrencyTest() {
    auto currencyTemplate = LoadTemplate(game, "Currency_Canvas");
    screen = &engine::Instantiate(*currencyTemplate);
    coins = screen->GetComponent<CoinsUI>();
    text = coins->_amount.Get();
  }
  // Every text the counter shows, frame by frame, until it settles.
  std::vector<std::string> Shown(int frames) {
    std::vector<std::string> out{text->GetText()};
    for (int i = 0; i < frames; ++i) {
      game.Step();
      // Repeated texts are skipped, so the size of the result counts changes, not frames.
      if (text->GetText() != out.back()) out.push_back(text->GetText());
    }
    return out;
  }

  engine::SceneObject* screen = nullptr;
  CoinsUI* coins = nullptr;
  engine::ui::Text* text = nullptr;
};

TEST_F(CurrencyTest, TheCounterCountsUpAndDropsAtOnce) {
  coins->UpdateAmountInstantly(100);
  EXPECT_EQ(text->GetText(), "100");
  wallet->SetCoinsAmount(100);
  game.Step();
  wallet->SetCoinsAmount(200);
  const auto shown = Shown(30);
  // Steps of 7 from 100 reach 198 after fourteen; the fifteenth would pass 200 and stops there.
  // The first entry is read before any frame runs, so 107 appears as soon as the wallet changes.
  ASSERT_EQ(shown.size(), 15u);  // 107, 114, ..., 198, 200
  EXPECT_EQ(shown[0], "107");
  EXPECT_EQ(shown[13], "198");
  EXPECT_EQ(shown[14], "200");

  wallet->SetCoinsAmount(120);
  EXPECT_EQ(text->GetText(), "120");
  // A rise of 1 is smaller than a step, so the target shows at once.
  wallet->SetCoinsAmount(121);
  EXPECT_EQ(text->GetText(), "121");
}

TEST_F(CurrencyTest, ANewChangeStopsARunningCountUpAndAHiddenCounterStaysRight) {
  wallet->SetCoinsAmount(0);
  game.Step();
  wallet->SetCoinsAmount(1000);
  game.Step(2);
  // A count-up left running would climb past 10 again during the thirty frames that follow.
  wallet->SetCoinsAmount(10);  // while counting up
  game.Step(30);
  EXPECT_EQ(text->GetText(), "10");

  screen->SetActive(false);
  wallet->SetCoinsAmount(55);
  screen->SetActive(true);
  EXPECT_EQ(text->GetText(), "55");
}

TEST_F(CurrencyTest, CoinFliesAnnounceTheirOwnAmountsAfterTheirDuration) {
  auto* fly = screen->GetComponent<CoinsCollectedAnim>();
  fly->_animDuration = 1.5f;
  std::vector<std::pair<double, int32_t>> finished;
  auto sub = CoinsCollectedAnim::OnMoneyCollectedAnimFinished.Subscribe(
      [&](int32_t amount) { finished.emplace_back(engine::Engine::Current().Time().time, amount); });
  auto* origin = engine::ui::RectTransform::Of(*text->Object().Parent());
  const double start = engine::Engine::Current().Time().time;
  // Zero coins are used on purpose: this flight must be announced too.
  fly->StartAnimation(0, origin).Forget();
  game.StepSeconds(0.5);
  fly->StartAnimation(70, origin).Forget();
  // A calendar cell's coins fly as well, but they were paid at the claim: the fly announces nothing.
  auto& cellObject = engine::SceneObject::Create("DailyReward");
  engine::ui::RectTransform::Ensure(cellObject);
  cellObject.AddComponent<_1CodeBase::GameLogic::DailyCalendar::DailyCalendarRewardUI>().ClaimReward();
  game.StepSeconds(0.3);
  // At 0.8 seconds no flight has ended; the screen's own three children are counted in.
  EXPECT_EQ(screen->Children().size(), 3u + 15u);  // fifteen coins in the air
  game.StepSeconds(2.0);
  // Three flights ran, but the claimed cell's adds no entry.
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(finished[0].second, 0);
  EXPECT_EQ(finished[1].second, 70);
  EXPECT_NEAR(finished[0].first - start, 1.5, 0.02);
  EXPECT_NEAR(finished[1].first - finished[0].first, 0.5, 0.02);
  EXPECT_EQ(screen->Children().size(), 3u);  // every coin removed
}

TEST(RectTransformExtensions, APivotChangeKeepsTheRectangleInPlace) {
  forgerun::testing::GameHarness game;
  auto& o = engine::SceneObject::Create("Icon");
  auto& rect = engine::ui::RectTransform::Ensure(o);
  rect.SetPivot({0.0f, 0.0f});
  rect.SetSizeDelta({200.0f, 100.0f});
  const glm::vec3 before = rect.LocalPosition();
  // Moving the pivot from a corner to the centre of a 200 by 100 rectangle must shift the position
  // by half its size, 100 and 50.
  _1CodeBase::UI::RectTransformExtensions::SetPivotWithoutMoving(rect, {0.5f, 0.5f});
  EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.5f));
  EXPECT_NEAR(rect.LocalPosition().x - before.x, 100.0f, 1e-3f);
  EXPECT_NEAR(rect.LocalPosition().y - before.y, 50.0f, 1e-3f);
}

}  // namespace
