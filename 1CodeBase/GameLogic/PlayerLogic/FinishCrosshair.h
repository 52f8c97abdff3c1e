/*
 * EnableTargeting shows the crosshair and listens to the touch position; each report, and each
 * frame with the pointer held down, moves the crosshair and casts a ray from the camera through
 * it. The first hit on the boss raises OnBossAimed.
 */
#pragma once
// The crosshair that follows the finger over the boss and tells, once per targeting, that it
// covered the boss.
#include "1CodeBase/Services/Input/MobileInputActions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

#include <memory>

namespace _1CodeBase::GameLogic::FinishLogic {
class Boss;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class FinishCrosshair : public engine::Component {
 public:
  // Editor data.
  engine::Ref<engine::SceneObject> _crosshair;
  // Depth at which the screen point is turned into a world point.
  float _fixedDistanceFromCamera = 40.0f;

  engine::Event<FinishCrosshair, engine::SceneObject&> OnBossAimed;

  void EnableTargeting(FinishLogic::Boss* boss);
  void DisableTargeting();
  void OnTouchPosition(const engine::input::CallbackContext& context);
  void OnTouchPositionCanceled(const engine::input::CallbackContext&) {}

  Services::Input::MobileInputActions* InputActions() const { return _inputActions.get(); }
  bool BossAimed() const { return _bossAimed; }

 protected:
  void OnWake() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void AimAt(glm::vec2 screenPosition);

  engine::Ref<engine::Camera> _mainCamera;
  std::shared_ptr<Services::Input::MobileInputActions> _inputActions;
  // Ends the per-frame aiming once set. Only DisableTargeting clears it, so call that before
  // targeting anew.
  bool _bossAimed = false;
  engine::Subscription _performed;
  engine::Subscription _canceled;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
