#pragma once
// Runs the player forward and slides the crowd sideways under the finger (or the mouse, or A and D).
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace _1CodeBase::Services::Input {
class IInputService;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}
namespace _1CodeBase::GameLogic::FinishLogic {
class Finish;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class PlayerMovement : public engine::Component {
 public:
  static constexpr int32_t UiLayer = 5;

  // Editor data.
  engine::Ref<engine::Transform> _swordsTracker;
  engine::Ref<engine::Transform> _swordsHolder;
  float _speed = 15.0f;
  float _sensitivity = 0.06f;
  float _xLimit = 6.0f;

  void Construct(Services::Input::IInputService& inputService) { _inputService = &inputService; }

  engine::Transform* SwordsTracker() const { return _swordsTracker.Get(); }
  void SetSwordsTracker(engine::Transform* t) { _swordsTracker = t; }
  engine::Transform* SwordsHolder() const { return _swordsHolder.Get(); }
  void SetSwordsHolder(engine::Transform* t) { _swordsHolder = t; }

  void SlideHorizontally(float input);
  void OnSliceableZoneEnter(float multiplier);
  void ResetSpeedToBase();
  void OnFinishEntered(FinishLogic::Finish& finish);
  void OnShieldsTriggerEntered();
  void OnPlayerDeath();
  void OnSettingsToggled(bool isOpen);
  void ResetPlayerPosition();

  float Speed() const { return _speed; }
  float TargetX() const { return _targetX; }
  bool IsMoving() const { return _isMoving; }

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  engine::Routine HandleEnableRunInput();
  bool IsPointerOverUi() const;
  bool RunInputEnabled() const;
  void EnableRunInput();
  void DisableRunInput();

  Services::Input::IInputService* _inputService = nullptr;
  float _slideInputX = 0.0f;
  bool _isMoving = false;
  glm::vec3 _playerStartPos{0.0f};
  glm::vec3 _swordsHolderStartPos{0.0f};
  glm::vec3 _swordsTrackerStartPos{0.0f};
  LevelLogic::LevelManager* _levelManager = nullptr;
  bool _levelStarted = false;
  // The crowd may still be steered in this run: not after a boss finish, the shields, death or
  // the stage weapon.
  bool _steerable = false;
  bool _settingsOpen = false;
  // The run input was on when the settings panel opened (or came due while it was open).
  bool _resumeRunInput = false;
  float _targetX = 0.0f;
  float _currentXVelocity = 0.0f;
  float _baseSpeed = 15.0f;
  float _currentSpeedMultiplier = 1.0f;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
