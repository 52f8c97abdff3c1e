/*
 * Runs four small widgets: a home button, a consent button and two endless tweens, one pulsing an
 * image and one turning a transform. The home button is inert until Construct hands it its
 * services and hooks two listeners to one click. The tweens start on enable and are killed on
 * disable, so a hidden widget leaves no loop running.
 */
#include "1CodeBase/UI/ScreenWidgets.h"

#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Operations.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/ZPManager.h"

namespace _1CodeBase::UI {
namespace {
// Runs during static initialisation, so the name can be bound before any button exists.
const bool kOperations = engine::ui::RegisterOperation("ShowGdpr", &GdprButton::ShowGdpr);
}  // namespace

void HomeButton::Construct(Infrastructure::StateManagement::GameStateMachine& gameStateMachine,
                           _1CodeBase::Services::Ads::IAdsService& adsService) {
  _gameStateMachine = &gameStateMachine;
  _adsService = &adsService;
  _button = GetComponent<engine::ui::Button>();
  auto* button = _button.Get();
  if (!button) return;
  // The menu does not wait for the ad to close.
  _interstitial = button->OnClick().AddListener([this] { _adsService->ShowInterstitial({}); });
  _menu = button->OnClick().AddListener([this] { GoHome().Forget(); });
}

engine::Task<> HomeButton::GoHome() {
  co_await _gameStateMachine->Enter<Infrastructure::StateManagement::States::MenuState>(false, false);
}

void GdprButton::ShowGdpr() {
  (void)kOperations;
  // Without an SDK instance or its ads manager the click does nothing.
  auto* root = Stellkit::ZPManager::instance();
  if (auto* ads = root ? root->adsManager() : nullptr) ads->DisplayGDPR();
}

void NotificationIconAnimUI::OnEnabled() {
  auto* image = GetComponent<engine::ui::Image>();
  if (!image) return;
  // Clears any earlier pulse and resets to opaque white, so each fade runs between alpha 1 and
  // 0.3. The lambdas hold a raw image pointer, which is why OnDisabled must kill the tween.
  engine::Tween::Kill(*image);
  image->SetColor(glm::vec4(1.0f));
  engine::Tween::To(
      *image, [image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); }, 0.3f, 1.0f)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

void NotificationIconAnimUI::OnDisabled() {
  if (auto* image = GetComponent<engine::ui::Image>()) engine::Tween::Kill(*image);
}

void RotateShineUI::OnWake() { _image = &GetTransform(); }

void RotateShineUI::OnEnabled() {
  // A full turn ends where it began, so the restart shows no jump, and linear easing avoids a
  // slowdown at the seam. At 4 seconds that is 90 degrees per second.
  if (auto* t = _image.Get())
    engine::Tween::Rotate(*t, {0.0f, 0.0f, -360.0f}, _spinTime, engine::RotateMode::LocalAxisAdd)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::Linear);
}

void RotateShineUI::OnDisabled() {
  if (auto* t = _image.Get()) engine::Tween::Kill(*t);
}

}  // namespace _1CodeBase::UI
