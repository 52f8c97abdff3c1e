#pragma once
#include <cstdint>
#include <functional>

#include "1CodeBase/Services/Ads/RewardedAdTypes.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"

namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::Services::Input {
class IInputService;
}

namespace _1CodeBase::UI::LevelUI {

// What the two boost popups share: the run input is off while one is open, the decline shows a
// second after opening, and one rewarded request at a time is in flight.
class RewardedPopup : public engine::Component {
 public:
  static constexpr float NO_THANKS_BUTTON_DELAY = 1.0f;

  engine::Ref<engine::SceneObject> Popup;
  engine::Ref<engine::ui::Button> _watchAdButton;
  engine::Ref<engine::ui::Button> _noThanksButton;

  RewardedPopup() = default;
  RewardedPopup(const RewardedPopup& other)
      : engine::Component(other),
        Popup(other.Popup),
        _watchAdButton(other._watchAdButton),
        _noThanksButton(other._noThanksButton) {}

  void ShowPopup();
  void OnWatchAdClicked();
  void OnNoThanksClicked();
  bool IsRequestPending() const { return _pending; }

 protected:
  void BindServices(_1CodeBase::Services::Ads::IAdsService& adsService, _1CodeBase::Services::Input::IInputService& inputService);
  virtual _1CodeBase::Services::Ads::RewardedAdTypes Placement() const = 0;
  virtual void GrantReward() = 0;
  virtual void Decline() = 0;
  void HidePopup();
  // Hides the popup unless it has been closed or opened again since.
  std::function<void()> Closer();

  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  _1CodeBase::Services::Input::IInputService* _inputService = nullptr;

 private:
  engine::RoutineHandle _noThanksDelay;
  bool _pending = false;
  // Each opening is one offer; an answer for an earlier one is dropped.
  uint64_t _opening = 0;
  engine::Subscription _watchClick, _noThanksClick;
};

}  // namespace _1CodeBase::UI::LevelUI
