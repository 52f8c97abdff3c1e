#pragma once
// The SDK's five-star rating popup, on the game's rate-us panel. A rating at or above the threshold
// marks the popup answered and raises OnRate (the game opens the store's review flow); a lower one
// shows the improvement page. Once answered it never shows again.
#include "engine/assets/Sprite.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "publisher-sdk/Core/BaseManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Stellkit {

class ZPRatePopup : public BaseManager {
 public:
  struct StarButton {
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Button> button;
  };

  static inline const std::string RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
  static inline const std::string RATE_POPUP_DONE = "RATE_POPUP_DONE";
  static inline engine::StaticEvent<> OnRate;

  ZPRatePopup() = default;
  ZPRatePopup(const ZPRatePopup& other)
      : BaseManager(other), _starsWindow(other._starsWindow), _bStars(other._bStars), _bStarClose(other._bStarClose),
        _improvementWindow(other._improvementWindow), _bImprovementSubmit(other._bImprovementSubmit),
        _iEmptyStar(other._iEmptyStar), _iStar(other._iStar), initialValue(other.initialValue),
        minValueForRedirect(other.minValueForRedirect), showOnce(other.showOnce), closeButtonDelay(other.closeButtonDelay) {}

  // Editor data.
  engine::Ref<engine::SceneObject> _starsWindow;
  std::vector<StarButton> _bStars;
  engine::Ref<engine::ui::Button> _bStarClose;
  engine::Ref<engine::SceneObject> _improvementWindow;
  engine::Ref<engine::ui::Button> _bImprovementSubmit;
  std::shared_ptr<engine::Sprite> _iEmptyStar, _iStar;
  int initialValue = 4;
  int minValueForRedirect = 4;
  bool showOnce = false;
  float closeButtonDelay = 2.0f;

  // true: the player answered; false: the player closed the popup.
  engine::Event<bool> onComplete;

  // -1: preselect initialValue.
  virtual void Show(int initialValue);
  virtual void SelectStar(int index, bool submit);
  virtual void Submit();
  virtual void OpenStorePage();

  bool GetRatePopupShown() const;
  void SetRatePopupShown(bool value);
  bool GetRatePopupDone() const;
  void SetRatePopupDone(bool value);

 protected:
  void OnWake() override;
  virtual void InitPopup(int initialValue);
  virtual engine::Routine DelayCloseButtonActivation();
  virtual void InitButtons();

 private:
  std::vector<engine::Subscription> _clicks;
  engine::RoutineHandle _closeDelay;
};

}  // namespace Stellkit
