#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::CameraLogic {

// Aims the level-target camera at the boss, or at the next stage's weapon.
class CameraInitLevelTarget : public engine::Component {
 protected:
  void OnWake() override;
  void OnDisabled() override { _levelInitialized.Reset(); }

 private:
  engine::Ref<engine::VirtualCamera> _camera;
  engine::Subscription _levelInitialized;
};

// Makes the run camera follow the crowd once the player exists.
class CameraInitSwordTracker : public engine::Component {
 protected:
  void OnWake() override;
  void OnDisabled() override { _playerCreated.Reset(); }

 private:
  engine::Ref<engine::VirtualCamera> _camera;
  engine::Subscription _playerCreated;
};

// Gives the screen canvas on its object the scene's main camera.
class AssignMainCamera : public engine::Component {
 protected:
  void OnWake() override;
};

}  // namespace _1CodeBase::CameraLogic
