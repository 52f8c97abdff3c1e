#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "engine/input/Devices.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

namespace {
constexpr float kAimRayLength = 200.0f;
}

void FinishCrosshair::OnWake() {
  _mainCamera = engine::Camera::Main();
  _inputActions = std::make_shared<Services::Input::MobileInputActions>();
  if (_crosshair) _crosshair->SetActive(false);
}

// The touch callbacks capture this, so both subscriptions go before the input actions they came
// from are disposed.
void FinishCrosshair::OnDestroyed() {
  _performed.Reset();
  _canceled.Reset();
  if (_inputActions) _inputActions->Dispose();
  _inputActions.reset();
}

void FinishCrosshair::EnableTargeting(FinishLogic::Boss* boss) {
  if (_crosshair) {
    float x = boss ? boss->GetTransform().Position().x : 0.0f;
    _crosshair->GetTransform().SetLocalPosition({x, 7.0f, 20.0f});
    _crosshair->SetActive(true);
  }
  if (!_inputActions) return;
  auto gameplay = _inputActions->Gameplay();
  // Subscribed first: enabling checks the pointer's initial state at once, and a finger or mouse
  // already resting on the screen is a position to aim at.
  _performed = gameplay.TouchPosition().Performed().Subscribe(
      [this](const engine::input::CallbackContext& c) { OnTouchPosition(c); });
  _canceled = gameplay.TouchPosition().Canceled().Subscribe(
      [this](const engine::input::CallbackContext& c) { OnTouchPositionCanceled(c); });
  gameplay.Enable();
}

void FinishCrosshair::DisableTargeting() {
  _bossAimed = false;
  if (_crosshair) _crosshair->SetActive(false);
  _performed.Reset();
  _canceled.Reset();
  if (_inputActions) _inputActions->Gameplay().Disable();
}

void FinishCrosshair::OnTouchPosition(const engine::input::CallbackContext& context) {
  AimAt(context.ReadValue<glm::vec2>());
}

// The finish camera is still moving onto the boss when targeting begins, and the crosshair's
// place is taken through it: a finger held still would stay aimed through the camera of its last
// report. While it is down and the boss is not yet covered, the aim is taken again each frame.
void FinishCrosshair::OnFrame() {
  if (_bossAimed || !_crosshair || !_crosshair->ActiveSelf() || !_inputActions) return;
  auto gameplay = _inputActions->Gameplay();
  // The pointing device itself: a finger that went down before targeting began is down too.
  auto pointer = engine::input::Devices::LastPointer();
  if (!gameplay.enabled() || !pointer || !engine::input::Devices::IsPressed(*pointer)) return;
  AimAt(gameplay.TouchPosition().ReadValue<glm::vec2>());
}

void FinishCrosshair::AimAt(glm::vec2 p) {
  if (!_crosshair || !_crosshair->ActiveSelf()) return;
  if (!_mainCamera) _mainCamera = engine::Camera::Main();
  if (!_mainCamera) return;
  glm::vec3 w = _mainCamera->ScreenToWorld({p.x, p.y, _fixedDistanceFromCamera});
  _crosshair->GetTransform().SetLocalPosition({w.x, w.y + 7.0f, 20.0f});

  glm::vec3 origin = _mainCamera->GetTransform().Position();
  glm::vec3 toCrosshair = _crosshair->GetTransform().Position() - origin;
  float distance = glm::length(toCrosshair);
  glm::vec3 direction = distance > 1e-5f ? toCrosshair / distance : glm::vec3(0.0f);
  // The aim passes through triggers, the crowd and parts already knocked off the boss.
  uint32_t mask = engine::Physics::kDefaultRaycastLayers & ~engine::Layers::GetMask({"Crowd", "DestroyedBossPart"});
  auto hit = engine::Physics::CastRay(origin, direction, kAimRayLength, mask, false);
  if (hit && hit->collider->Object().CompareTag("Boss") && !_bossAimed) {
    OnBossAimed.Raise(*_crosshair);
    _bossAimed = true;
  }
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
