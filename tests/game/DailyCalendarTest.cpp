/*
 * Builds a daily reward calendar from its template over a save record and a clock the tests
 * control, then checks which day it offers, what a claim pays and what reaches the save file. A
 * test first fills the record and sets the date, then builds, because the calendar has already
 * decided whether to show when the build returns. Claims are observed through static reward events
 * that the fixture records in vectors. A restart destroys the calendar and reloads the record, so
 * that just the saved state carries over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SaveFile.h"
#include "engine/tween/Tween.h"
#include "game/MetaTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase;
using namespace std::chrono;
using engine::SaveFile;
using forgerun::testing::GameHarness;
using GameLogic::DailyCalendar::DailyCalendar;
using GameLogic::DailyCalendar::DailyCalendarRewardUI;
using GameLogic::LevelLogic::LevelManager;

// Members are destroyed in reverse order, so the subscriptions at the end go before the vectors
// their callbacks write to and before the game.
class DailyCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _coins = DailyCalendarRewardUI::OnDailyCoinsRewardClaimed.Subscribe(
        [this](int32_t amount, engine::ui::RectTransform& origin) {
          coinClaims.push_back(amount);
          origins.push_back(&origin);
        });
    _books = DailyCalendarRewardUI::OnDailyCalendarEnchantmentBookClaimed.Subscribe([this](int32_t l) { bookClaims.push_back(l); });
  }

  // The local date counts: 02:00 local is still the previous day in UTC.
  void Today(int month, int day) {
    // Midnight minus three hours is 21:00 UTC on the day before, and the five-hour offset makes
    // that 02:00 on the wanted day. Today(1, 6) is thus 5 January in UTC, and code reading the UTC
    // date would see day 5.
    game.Clock().SetLocalOffset(hours(5));
    game.Clock().Set(sys_days{year{2025} / month / day} - hours(3));
  }
  // Changes the record in memory, not the file, and has to run before Build.
  void Saved(bool introduced, int lastDay, int index) {
    auto& d = service.DailyCalendarData();
    d.WasIntroduced = introduced;
    d.LastDayOpened = lastDay;
    d.CurrentDayIndex = index;
  }
  DailyCalendar& Build() {
    _tpl = Assets::Meta::DailyCalendarCanvasTemplate();
    DailyCalendar& calendar = *engine::Instantiate(*_tpl).GetComponent<DailyCalendar>();
    calendar.Construct(service, levelManager);
    return calendar;
  }
  // A restart: the record as saved, a new calendar.
  DailyCalendar& Restart(DailyCalendar& old) {
    // The old calendar goes first, so two are not alive at once. The reference passed in dangles
    // afterwards; callers go on with the returned one.
    engine::DestroyNow(old.Object());
    service.LoadDailyCalendarData();
    return Build();
  }
  static bool Shown(const DailyCalendar& c) { return c._panel->ActiveSelf(); }
  // Reads the file rather than the record in memory, so it shows what was really saved.
  int StoredIndex() const { return SaveFile::Read<int32_t>("CurrentDayIndex", Data::DailyCalendarData::FILE); }

  Services::SaveLoad::SaveLoadService service;
  LevelManager levelManager;
  GameHarness game;
  std::vector<int> coinClaims, bookClaims;
  std::vector<engine::ui::RectTransform*> origins;

 private:
  std::shared_ptr<engine::ObjectTemplate> _tpl;
  engine::Subscription _coins, _books;
};

TEST_F(DailyCalendarTest, OneCellFurtherPerStartOnAnotherDayOfTheMonth) {
  struct Case {
    const char* name;
    bool introduced;
    int lastDay, index, month, today;
    bool shown;
    int indexAfter;
  };
  // The index moves by one however long the gap: from the 5th to the 20th still gives 2 to 3. Just
  // the day number is compared, so 5 February after 5 January counts as the same day. Index 6 is
  // the last cell and has no successor, and -3 is taken as 0 before the step, giving 1.
  const std::vector<Case> cases = {
      {"next day", true, 5, 2, 1, 6, true, 3},
      {"same day", true, 6, 3, 1, 6, false, 3},
      {"a month later, same day number", true, 5, 2, 2, 5, false, 2},
      {"days later", true, 5, 2, 1, 20, true, 3},
      {"last cell", true, 5, 6, 1, 6, false, 6},
      {"past the cells", true, 5, 9, 1, 6, false, 9},
      {"never introduced", false, 0, 0, 1, 6, false, 0},
      {"negative index", true, 5, -3, 1, 6, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Saved(c.introduced, c.lastDay, c.index);
    Today(c.month, c.today);
    DailyCalendar& calendar = Build();
    EXPECT_EQ(Shown(calendar), c.shown);
    EXPECT_EQ(calendar.CurrentDayIndex(), c.indexAfter);
    // The cell is looked up just for rows that show the calendar; index 9 of a hidden row lies
    // past the cells.
    if (c.shown) {
      EXPECT_EQ(calendar.LastDayOpened(), c.today);
      EXPECT_TRUE(calendar._dailyRewards[static_cast<size_t>(c.indexAfter)]->_glow->Object().ActiveSelf());
    }
    engine::DestroyNow(calendar.Object());
  }
}

TEST_F(DailyCalendarTest, IntroducedAfterARunOnceTwoLevelsWereLoaded) {
  Today(1, 6);
  DailyCalendar& calendar = Build();
  GameLogic::LevelLogic::LevelManager::OnLevelIndexLoaded.Raise(0);
  forgerun::testing::FinishRunAndHide();
  EXPECT_FALSE(Shown(calendar));
  GameLogic::LevelLogic::LevelManager::OnLevelIndexLoaded.Raise(1);
  forgerun::testing::FinishRunAndHide();
  EXPECT_TRUE(Shown(calendar));
  EXPECT_EQ(calendar.CurrentDayIndex(), 0);
}

TEST_F(DailyCalendarTest, TheFirstClaimIntroducesAndShowsTheHintFromApiLevel33) {
  for (int api : {32, 33}) {
    SCOPED_TRACE(api);
    engine::platform::SetPlatform({engine::platform::RuntimePlatform::Android, api});
    // The claim of the previous pass marked the record as introduced, so it is reset before the
    // next build.
    Saved(false, 0, 0);
    Today(1, 6);
    DailyCalendar& calendar = Build();
    int introduced = 0;
    auto s = DailyCalendar::OnDailyCalendarIntroduced.Subscribe([&] { ++introduced; });
    GameLogic::LevelLogic::LevelManager::OnLevelIndexLoaded.Raise(0);
    GameLogic::LevelLogic::LevelManager::OnLevelIndexLoaded.Raise(1);
    forgerun::testing::FinishRunAndHide();
    calendar.ClaimReward();
    EXPECT_EQ(introduced, 1);
    // Android asks for the notification permission at run time from API level 33, so the hint is
    // expected there and not at 32.
    EXPECT_EQ(calendar._allowNotificationsText->ActiveSelf(), api >= 33);
    EXPECT_TRUE(calendar._closeButton->ActiveSelf());
    EXPECT_TRUE(SaveFile::Read<bool>("WasIntroduced", Data::DailyCalendarData::FILE));
    engine::DestroyNow(calendar.Object());
  }
}

// Claimed on the 6th, restarted the same day: nothing to claim. The next day: the next cell.
TEST_F(DailyCalendarTest, AClaimPaysOncePerShowingAndTheNextDayPaysTheNextCell) {
  Saved(true, 5, 0);
  Today(1, 6);
  // A pointer, because each restart below destroys the calendar and yields another.
  DailyCalendar* calendar = &Build();
  ASSERT_EQ(calendar->CurrentDayIndex(), 1);
  calendar->ClaimReward();
  // The second claim of the same showing adds no entry to coinClaims.
  calendar->ClaimReward();
  EXPECT_EQ(coinClaims, std::vector<int>{200});
  // The coins fly from the cell's first child.
  EXPECT_EQ(origins[0], engine::ui::RectTransform::Of(*calendar->_dailyRewards[1]->Object().Children().front()));

  calendar = &Restart(*calendar);
  EXPECT_FALSE(Shown(*calendar));
  // A claim on the hidden calendar pays nothing either.
  calendar->ClaimReward();
  EXPECT_EQ(coinClaims.size(), 1u);

  Today(1, 7);
  calendar = &Restart(*calendar);
  ASSERT_TRUE(Shown(*calendar));
  EXPECT_EQ(calendar->CurrentDayIndex(), 2);
  calendar->ClaimReward();
  EXPECT_EQ(bookClaims, std::vector<int>{2});
  EXPECT_EQ(StoredIndex(), 2);
}

// A day shown but not claimed stays unclaimed through a focus-loss save: the next start offers it.
TEST_F(DailyCalendarTest, AFocusLossSaveKeepsTheLastClaim) {
  Saved(true, 5, 1);
  Today(1, 6);
  DailyCalendar& calendar = Build();
  ASSERT_TRUE(Shown(calendar));
  // In memory the calendar already stands on cell 2 and day 6, but the save must write the last
  // claimed state, index 1 and day 5. Saving the shown values would make the restart take the 6th
  // as done and lose the reward.
  game.Engine().SetFocus(false);
  EXPECT_EQ(StoredIndex(), 1);
  EXPECT_EQ(SaveFile::Read<int32_t>("LastDayOpened", Data::DailyCalendarData::FILE), 5);
  Today(1, 6);
  EXPECT_TRUE(Shown(Restart(calendar)));
}

TEST_F(DailyCalendarTest, AFailingCellIsLoggedAndTheClaimGoesOn) {
  Saved(true, 5, 0);
  Today(1, 6);
  DailyCalendar& calendar = Build();
  // Cell 1 pays coins, so this listener throws in the middle of the claim. The close button and
  // the saved index checked below come from steps that must still run.
  auto s = DailyCalendarRewardUI::OnDailyCoinsRewardClaimed.Subscribe(
      [](int32_t, engine::ui::RectTransform&) { throw std::runtime_error("no wallet"); });
  calendar.ClaimReward();
  EXPECT_EQ(game.Errors().size(), 1u);
  EXPECT_TRUE(calendar._closeButton->ActiveSelf());
  EXPECT_EQ(StoredIndex(), 1);
}

TEST_F(DailyCalendarTest, ShowingAgainRestartsTheGlowRatherThanStackingIt) {
  Today(1, 6);
  DailyCalendar& calendar = Build();
  DailyCalendarRewardUI& cell = *calendar._dailyRewards[0];
  cell.ActivateOutline();
  cell.ActivateOutline();
  game.StepSeconds(0.35);
  // Two activations must leave one running tween on the glow, so stopping them gives 1.
  EXPECT_EQ(engine::Tween::Kill(*cell._glow), 1);
}

}  // namespace
