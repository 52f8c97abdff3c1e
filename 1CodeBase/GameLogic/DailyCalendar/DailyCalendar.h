#pragma once
#include <cstdint>
#include <vector>

#include "1CodeBase/Data/DailyCalendarData.h"
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendarRewardUI.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::GameLogic::DailyCalendar {

// The daily calendar screen: one cell further per start-up on a new day of the month.
class DailyCalendar : public engine::Component {
 public:
  static constexpr int kNotificationsHintApiLevel = 33;

  DailyCalendar() = default;
  DailyCalendar(const DailyCalendar& other);

  void Construct(Services::SaveLoad::ISaveLoadService& saveLoadService, LevelLogic::LevelManager& levelManager);
  // Bound by the screen template to the claim control.
  void ClaimReward();

  bool WasIntroduced() const { return _wasIntroduced; }
  void SetWasIntroduced(bool value) { _wasIntroduced = value; }
  int32_t CurrentDayIndex() const { return _currentDayIndex; }
  void SetCurrentDayIndex(int32_t value) { _currentDayIndex = value; }
  int32_t LastDayOpened() const { return _lastDayOpened; }
  void SetLastDayOpened(int32_t value) { _lastDayOpened = value; }

  // Set in the screen template.
  engine::Ref<engine::SceneObject> _darkBackground;
  engine::Ref<engine::SceneObject> _panel;
  engine::Ref<engine::SceneObject> _closeButton;
  engine::Ref<engine::SceneObject> _allowNotificationsText;
  std::vector<engine::Ref<DailyCalendarRewardUI>> _dailyRewards;

  inline static engine::StaticEvent<> OnDailyCalendarIntroduced;
  inline static engine::StaticEvent<> OnDailyRewardClaimed;

 protected:
  void OnFocusChanged(bool hasFocus) override;

 private:
  void CheckCurrentDayIndex();
  void IntroduceDailyCalendar(LevelLogic::Level& level);
  void ActivateDailyCalendarPanel();
  int32_t CellCount() const { return static_cast<int32_t>(_dailyRewards.size()); }
  Data::DailyCalendarData Values() const;

  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  LevelLogic::LevelManager* _levelManager = nullptr;
  int32_t _level0LoadCount = 0;
  bool _wasIntroduced = false;
  int32_t _currentDayIndex = 0;
  int32_t _lastDayOpened = 0;
  // One payout per showing; nothing to claim before the first.
  bool _claimedThisShowing = true;
  // What the last claim saved: a showing without a claim is never stored as opened.
  Data::DailyCalendarData _lastClaimed;
  engine::Subscription _panelHidden, _levelLoaded;
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
