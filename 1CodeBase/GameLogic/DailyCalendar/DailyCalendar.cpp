/*
 * Runs the daily calendar from saved progress to claimed reward. Construct loads the progress and
 * may open the panel at once for a new day, while the very first showing waits for a finish panel
 * to close after enough level loads. Showing a day changes only the live fields; ClaimReward takes
 * the snapshot that reaches the save file, then pays through the current cell. Construct must run
 * before a claim, which uses the save service unchecked.
 */
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"

#include <chrono>
#include <exception>

#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "engine/clock/Clock.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace _1CodeBase::GameLogic::DailyCalendar {
namespace {

int32_t TodayDayOfMonth() {
  const auto local = engine::Clock::Current()->LocalNow();
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
  return static_cast<int32_t>(static_cast<unsigned>(date.day()));
}

}  // namespace

// Copies only the template references. Progress, services and subscriptions keep their defaults,
// so a copy needs its own Construct call.
DailyCalendar::DailyCalendar(const DailyCalendar& other)
    : engine::Component(other),
      _darkBackground(other._darkBackground),
      _panel(other._panel),
      _closeButton(other._closeButton),
      _allowNotificationsText(other._allowNotificationsText),
      _dailyRewards(other._dailyRewards) {}

void DailyCalendar::Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                              LevelLogic::LevelManager& levelManager) {
  _saveLoadService = &saveLoadService;
  _levelManager = &levelManager;
  const Data::DailyCalendarData& data = saveLoadService.DailyCalendarData();
  _wasIntroduced = data.WasIntroduced;
  _lastDayOpened = data.LastDayOpened;
  _currentDayIndex = data.CurrentDayIndex;
  if (_currentDayIndex < 0) {
    engine::Log::Warning("DailyCalendar: saved CurrentDayIndex {0} is negative; taken as 0", _currentDayIndex);
    _currentDayIndex = 0;
  }
  // Until a claim, losing focus writes back these loaded values.
  _lastClaimed = Values();
  _panelHidden = LevelLogic::LevelFinishUI::OnLevelFinishPanelHidden.Subscribe(
      [this](LevelLogic::Level* level) {
        if (level) IntroduceDailyCalendar(*level);
      });
  _levelLoaded = LevelLogic::LevelManager::OnLevelIndexLoaded.Subscribe([this](int32_t) { ++_level0LoadCount; });
  CheckCurrentDayIndex();
}

Data::DailyCalendarData DailyCalendar::Values() const {
  Data::DailyCalendarData d;
  d.WasIntroduced = _wasIntroduced;
  d.LastDayOpened = _lastDayOpened;
  d.CurrentDayIndex = _currentDayIndex;
  return d;
}

void DailyCalendar::CheckCurrentDayIndex() {
  if (_currentDayIndex >= CellCount()) return;
  // Before the introduction nothing advances here; the first showing belongs to
  // IntroduceDailyCalendar.
  if (_lastDayOpened == TodayDayOfMonth() || !_wasIntroduced) return;
  // The last cell is never passed: with 7 cells, a saved index of 5 becomes 6 and is shown, while
  // 6 stays and opens nothing.
  if (_currentDayIndex < CellCount() - 1) {
    _currentDayIndex += 1;
    ActivateDailyCalendarPanel();
  }
}

void DailyCalendar::IntroduceDailyCalendar(LevelLogic::Level&) {
  // The counter rises on every level load, whatever its index, so the first showing needs at least
  // two loads since Construct.
  if (!_wasIntroduced && _currentDayIndex < CellCount() && _level0LoadCount > 1) {
    _currentDayIndex = 0;
    ActivateDailyCalendarPanel();
  }
}

// Needs a current index within the cells, which both callers check first; the cell access below
// has no check of its own.
void DailyCalendar::ActivateDailyCalendarPanel() {
  // The days before this one were claimed at their showings.
  for (int32_t i = 0; i < CellCount(); ++i)
    if (auto& cell = _dailyRewards[static_cast<size_t>(i)]) cell->MarkClaimed(i < _currentDayIndex);
  if (auto& cell = _dailyRewards[static_cast<size_t>(_currentDayIndex)]) cell->ActivateOutline();
  _lastDayOpened = TodayDayOfMonth();
  _claimedThisShowing = false;
  if (_darkBackground) _darkBackground->SetActive(true);
  if (_panel) _panel->SetActive(true);
}

void DailyCalendar::ClaimReward() {
  if (_claimedThisShowing) return;
  // Set before any event is raised, so a repeated or nested call cannot pay twice.
  _claimedThisShowing = true;
  if (!_wasIntroduced) {
    OnDailyCalendarIntroduced.Raise();
    const auto& platform = engine::platform::CurrentPlatform();
    if (platform.platform == engine::platform::RuntimePlatform::Android &&
        platform.androidApiLevel >= kNotificationsHintApiLevel && _allowNotificationsText)
      _allowNotificationsText->SetActive(true);
  }
  // Must precede the snapshot: a save without this flag would keep the next start from advancing.
  _wasIntroduced = true;
  OnDailyRewardClaimed.Raise();
  _lastClaimed = Values();
  _saveLoadService->SaveDailyCalendarData(_lastClaimed);
  // The claim is already saved, so a reward that throws is logged, and the cell is still marked
  // and the close button shown.
  try {
    if (_currentDayIndex >= 0 && _currentDayIndex < CellCount()) {
      if (auto& cell = _dailyRewards[static_cast<size_t>(_currentDayIndex)]) cell->ClaimReward();
    }
  } catch (const std::exception& e) {
    engine::Log::Error("DailyCalendar: the reward of cell {0} failed: {1}", _currentDayIndex, e.what());
  }
  if (_currentDayIndex >= 0 && _currentDayIndex < CellCount())
    if (auto& cell = _dailyRewards[static_cast<size_t>(_currentDayIndex)]) cell->MarkClaimed(true);
  if (_closeButton) _closeButton->SetActive(true);
}

void DailyCalendar::OnFocusChanged(bool hasFocus) {
  // With index 2 saved on day 14 and index 3 shown unclaimed on day 15, this still writes 2 and
  // 14, so a restart shows 3 again.
  if (!hasFocus && _saveLoadService) _saveLoadService->SaveDailyCalendarData(_lastClaimed);
}

}  // namespace _1CodeBase::GameLogic::DailyCalendar
