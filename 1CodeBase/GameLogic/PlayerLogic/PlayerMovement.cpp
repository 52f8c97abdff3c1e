/*
 * Runs the player forward and slides the sword crowd sideways. Input callbacks only store
 * _slideInputX and _isMoving, and OnFrame turns them into motion. Game events do the rest: a level
 * start enables the input, a boss finish, the shields, death and the stage weapon take steering
 * away, sliceable zones scale the speed, and hiding the finish panel restores the start positions.
 * _steerable records whether the level allows steering, which the settings panel checks before
 * giving the input back.
 */
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"

#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MapElements/SliceablesGenerator.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Settings/SettingsCanvas.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/SmoothDamp.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <utility>

namespace _1CodeBase::GameLogic::PlayerLogic {

using engine::Ease;
using engine::Tween;

void PlayerMovement::OnWake() {
  // Start positions and base speed are recorded before anything moves; ResetPlayerPosition returns
  // to them after each level.
  _playerStartPos = GetTransform().LocalPosition();
  if (_swordsHolder) _swordsHolderStartPos = _swordsHolder->LocalPosition();
  if (_swordsTracker) _swordsTrackerStartPos = _swordsTracker->LocalPosition();
  _targetX = _swordsHolderStartPos.x;
  _baseSpeed = _speed;

  auto& s = _subscriptions;
  s.clear();
  s.push_back(Tie(LevelLogic::LevelFinishUI::OnLevelFinishPanelHidden.Subscribe([this](LevelLogic::Level*) { ResetPlayerPosition(); })));
  // Kept for HandleEnableRunInput, which skips its wait when no manager is known.
  s.push_back(Tie(LevelLogic::LevelManager::OnLevelStarted.Subscribe([this](LevelLogic::LevelManager* m) { _levelManager = m; })));
  s.push_back(Tie(LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) {
    _levelStarted = true;
    _steerable = true;
    StartRoutine(HandleEnableRunInput());
  })));
  s.push_back(Tie(Player::OnPlayerDeath.Subscribe([this] { OnPlayerDeath(); })));
  s.push_back(Tie(FinishLogic::Finish::OnFinishEntered.Subscribe([this](FinishLogic::Finish* f) { OnFinishEntered(*f); })));
  s.push_back(Tie(FinishLogic::ShieldsTrigger::OnShieldsTriggerEntered.Subscribe([this] { OnShieldsTriggerEntered(); })));
  s.push_back(Tie(FinishLogic::NextStageWeapon::OnNextStageWeaponEntered.Subscribe([this] {
    _isMoving = false;
    _steerable = false;
  })));
  s.push_back(Tie(Settings::SettingsCanvas::OnSettingsToggled.Subscribe([this](bool isOpen) { OnSettingsToggled(isOpen); })));
  s.push_back(Tie(MapElements::SliceablesHolder::OnSliceableZoneEnter.Subscribe([this](float m) { OnSliceableZoneEnter(m); })));
  s.push_back(Tie(MapElements::SliceablesHolder::OnSliceableZoneExit.Subscribe([this] { ResetSpeedToBase(); })));
  // The game event handlers above stay subscribed, but without the service no press can start the
  // run.
  if (!_inputService) {
    Services::Log::Log::Error("Player movement woke without the input service");
    return;
  }
  auto run = _inputService->Actions().Run();
  // The last slide value is kept and applied on every moving frame until a new one arrives or a
  // handler clears it.
  s.push_back(Tie(run.Slide().Performed().Subscribe(
      [this](const engine::input::CallbackContext& c) { _slideInputX = c.ReadValue<float>(); })));
  s.push_back(Tie(run.Press().Performed().Subscribe([this](const engine::input::CallbackContext&) { _isMoving = true; })));
}

// True only when an object is selected, the pointer is over the UI and the selected object is on
// UiLayer. Hovering over the UI with nothing selected does not stop the run.
bool PlayerMovement::IsPointerOverUi() const {
  auto* events = engine::ui::EventSystem::Current();
  if (!events) return false;
  engine::SceneObject* selected = events->CurrentSelectedGameObject();
  return selected && events->IsPointerOverGameObject() && selected->Layer() == UiLayer;
}

void PlayerMovement::OnFrame() {
  if (!_isMoving || IsPointerOverUi()) return;
  const float dt = engine::Engine::Current().Time().deltaTime;
  engine::Transform& t = GetTransform();
  t.SetPosition(t.Position() + t.Forward() * _speed * dt);
  // Input of 0.1 or less sets no new target, but the holder still glides to the last one.
  if (std::fabs(_slideInputX) > 0.1f) SlideHorizontally(_slideInputX);
  if (!_swordsHolder) return;
  glm::vec3 holder = _swordsHolder->LocalPosition();
  // Only the holder moves sideways, while the player's own body keeps its line. _currentXVelocity
  // carries the smoothing from frame to frame, and the tracker takes the same x so that both stay
  // aligned.
  float x = engine::SmoothDamp(holder.x, _targetX, _currentXVelocity, 0.05f, dt);
  _swordsHolder->SetLocalPosition({x, holder.y, holder.z});
  if (_swordsTracker) {
    glm::vec3 tracker = _swordsTracker->LocalPosition();
    _swordsTracker->SetLocalPosition({x, tracker.y, tracker.z});
  }
}

void PlayerMovement::SlideHorizontally(float input) {
  float current = _swordsHolder ? _swordsHolder->LocalPosition().x : 0.0f;
  _targetX = engine::Clamp(current + _sensitivity * input, -_xLimit, _xLimit);
}

engine::Routine PlayerMovement::HandleEnableRunInput() {
  // The input waits 3.5 seconds when the manager reports that the level's target has not been
  // shown yet.
  if (_levelManager && !_levelManager->WasCurrentLevelTargetShown()) co_await engine::WaitForSeconds{3.5f};
  // Under an open settings panel the steering waits for the panel to close.
  if (_settingsOpen) {
    // Steering may have been lost during the wait, so the current _steerable decides whether
    // closing the panel enables the input.
    _resumeRunInput = _steerable;
    co_return;
  }
  EnableRunInput();
}

bool PlayerMovement::RunInputEnabled() const { return _inputService && _inputService->Actions().Run().enabled(); }

void PlayerMovement::EnableRunInput() {
  if (_inputService) _inputService->EnableRunInput();
}

void PlayerMovement::DisableRunInput() {
  if (_inputService) _inputService->DisableRunInput();
}

// Scales the base speed, not the current one, so zones entered in a row do not compound: from a
// base of 10, two zones of 0.5 give 5, not 2.5.
void PlayerMovement::OnSliceableZoneEnter(float multiplier) {
  _currentSpeedMultiplier = multiplier;
  _speed = _baseSpeed * multiplier;
}

void PlayerMovement::ResetSpeedToBase() {
  _currentSpeedMultiplier = 1.0f;
  _speed = _baseSpeed;
}

// A boss finish stops the run and centres the player, then glides the tracker to the finish's
// depth and 4 units above the player's height. Any other finish leaves movement and input on and
// only brings the tracker's local z back to 0. Both drop a zone's speed multiplier.
void PlayerMovement::OnFinishEntered(FinishLogic::Finish& finish) {
  if (finish.IsBossLevel) {
    _steerable = false;
    DisableRunInput();
    _isMoving = false;
    _slideInputX = 0.0f;
    glm::vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({0.0f, p.y, p.z});
    if (_swordsTracker) {
      Tween::LocalMoveX(*_swordsTracker, 0.0f, 0.5f).SetEase(Ease::InOutSine);
      Tween::LocalMoveY(*_swordsTracker, GetTransform().Position().y + 4.0f, 1.1f).SetEase(Ease::InOutSine);
      Tween::MoveZ(*_swordsTracker, finish.GetTransform().Position().z, 0.8f).SetEase(Ease::InOutSine);
    }
  } else if (_swordsTracker) {
    Tween::LocalMoveZ(*_swordsTracker, 0.0f, 0.5f).SetEase(Ease::InOutSine);
  }
  ResetSpeedToBase();
}

// _isMoving is left alone, so a running player keeps going forward through the shields without
// steering. _targetX is cleared along with the tweens; otherwise the smoothing in OnFrame would
// pull the holder back to the old target.
void PlayerMovement::OnShieldsTriggerEntered() {
  _steerable = false;
  DisableRunInput();
  _slideInputX = 0.0f;
  _targetX = 0.0f;
  if (_swordsTracker) Tween::LocalMoveX(*_swordsTracker, 0.0f, 0.5f).SetEase(Ease::InOutSine);
  if (_swordsHolder) Tween::LocalMoveX(*_swordsHolder, 0.0f, 0.5f).SetEase(Ease::InOutSine);
}

void PlayerMovement::OnPlayerDeath() {
  // _levelStarted stays true after death, so this flag is what keeps a closing settings panel from
  // enabling the input again.
  _steerable = false;
  DisableRunInput();
  _isMoving = false;
  _slideInputX = 0.0f;
}

// Closing the panel gives back only steering that it took away: none at a boss finish, after the
// shields, death or the stage weapon, and none that a popup had switched off before it opened.
void PlayerMovement::OnSettingsToggled(bool isOpen) {
  if (isOpen) {
    // Only the first opening records the input state. A repeated open event would find the input
    // already disabled and lose the resume.
    if (!_settingsOpen) _resumeRunInput = RunInputEnabled();
    _settingsOpen = true;
    _isMoving = false;
    _slideInputX = 0.0f;
    DisableRunInput();
    return;
  }
  _settingsOpen = false;
  // Read and cleared in one step, so a second close event enables nothing. The run itself does not
  // restart here, as _isMoving waits for a new press.
  const bool resume = std::exchange(_resumeRunInput, false);
  if (_levelStarted && _steerable && resume) EnableRunInput();
}

// Steering stays off until the next level start sets both flags again. Target, speed and slide
// value are reset along with the positions, so nothing from the finished level pulls the crowd
// aside when the next run begins.
void PlayerMovement::ResetPlayerPosition() {
  _levelStarted = false;
  _steerable = false;
  GetTransform().SetLocalPosition(_playerStartPos);
  if (_swordsHolder) _swordsHolder->SetLocalPosition(_swordsHolderStartPos);
  if (_swordsTracker) _swordsTracker->SetLocalPosition(_swordsTrackerStartPos);
  _currentSpeedMultiplier = 1.0f;
  _targetX = _swordsHolderStartPos.x;
  _speed = _baseSpeed;
  _isMoving = false;
  _slideInputX = 0.0f;
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
