/*
 * Switches cameras, aims two of them and links a canvas to the main camera. Each component sets
 * itself up in its wake handler; the rest runs later, in event callbacks or in the canvas's ray
 * function. Priorities are handled apart from the follow and look-at targets, which are set as the
 * level and the player appear, and neither job reads the other's result.
 */
#include "1CodeBase/CameraLogic/CameraController.h"
#include "1CodeBase/CameraLogic/CameraTargets.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/Infrastructure/Factories/GameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/async/Routine.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"

namespace _1CodeBase::CameraLogic {
namespace {

using GameLogic::FinishLogic::Finish;
using GameLogic::LevelLogic::Level;
using GameLogic::LevelLogic::LevelManager;
namespace States = Infrastructure::StateManagement::States;

}  // namespace

CameraController::CameraController() = default;
CameraController::CameraController(const CameraController& other) : engine::Component(other), _cameras(other._cameras) {}
CameraController::~CameraController() = default;

// Lowering the whole list first leaves at most one camera at 100. An index outside the list, such
// as 6 with six cameras, or an entry without a camera leaves them all at 0.
void CameraController::SwitchToCamera(int index) {
  for (auto& ref : _cameras)
    if (auto* camera = ref.Get()) camera->SetPriority(IdlePriority);
  if (index >= 0 && index < static_cast<int>(_cameras.size()))
    if (auto* camera = _cameras[index].Get()) camera->SetPriority(ActivePriority);
}

void CameraController::SwitchToNextStageWeaponCamera(LevelManager* levelManager) {
  // The first manager to arrive is kept; a later one is taken only if the reference has become
  // empty. The check below uses the kept one, not the argument.
  if (!_levelManager && levelManager) _levelManager = levelManager;
  auto* manager = _levelManager.Get();
  if (manager && !manager->WasCurrentLevelTargetShown()) SwitchToNextStageWeaponCamera();
}

void CameraController::OnWake() {
  _managerLevelStarted =
      LevelManager::OnLevelStarted.Subscribe([this](LevelManager* m) { SwitchToNextStageWeaponCamera(m); });
  // With no manager stored yet, the run camera is raised at once, just as when the target was
  // already shown.
  _levelStarted = Level::OnLevelStarted.Subscribe([this](Level*) {
    auto* manager = _levelManager.Get();
    // The target's view comes first, then a frame later the crowd's, so the cameras blend.
    if (manager && !manager->WasCurrentLevelTargetShown())
      StartRoutine([](CameraController& self) -> engine::Routine {
        // The controller comes in as a parameter because the coroutine frame keeps its parameters;
        // a captured this would dangle after the wait, since the lambda object is gone once the
        // statement ends.
        co_await engine::WaitForFrame{};
        self.SwitchToRunCamera();
      }(*this));
    else
      SwitchToRunCamera();
  });
  _mergeTableEntered = States::MergeTableState::OnEntered.Subscribe([this] { SwitchToMergeCamera(); });
  _finishEntered = Finish::OnFinishEntered.Subscribe([this](Finish* finish) {
    if (finish && finish->IsBossLevel)
      SwitchToBossFinishCamera();
    else
      SwitchToStageFinishCamera();
  });
  _panelShown = GameLogic::LevelLogic::LevelFinishUI::OnLevelFinishPanelShown.Subscribe([this] { SwitchToMergeCamera(); });
  _metaLayerEntered = States::MetaLayerState::OnEntered.Subscribe([this] { SwitchToMetaLayerCamera(); });
  _metaLayerExited = States::MetaLayerState::OnExited.Subscribe([this] { SwitchToMergeCamera(); });
  // This uses the overload without a manager, so it switches even when the target was already
  // shown.
  _nextStageWeapon = GameLogic::FinishLogic::NextStageWeapon::OnNextStageWeaponEntered.Subscribe(
      [this] { SwitchToNextStageWeaponCamera(); });
}

void CameraInitLevelTarget::OnWake() {
  _camera = GetComponent<engine::VirtualCamera>();
  _levelInitialized = Level::OnLevelInitialized.Subscribe([this](Level* level) {
    auto* camera = _camera.Get();
    auto* finish = level ? level->Finish.Get() : nullptr;
    if (!camera || !finish) return;
    engine::Transform* target = nullptr;
    if (level->IsBossLevel) {
      if (auto* boss = finish->Boss.Get()) target = &boss->GetTransform();
    } else {
      target = finish->NextStageWeapon.Get();
    }
    // Returning here leaves the camera's previous aim in place. A boss level whose boss is missing
    // ends up here too; it does not fall back to the weapon.
    if (!target) return;
    camera->SetLookAt(target);
    camera->SetFollow(target);
  });
}

void CameraInitSwordTracker::OnWake() {
  _playerCreated = Infrastructure::Factories::GameFactory::OnPlayerCreated.Subscribe(
      [this](GameLogic::PlayerLogic::Player* player) {
        // Looked up again for each created player, whose tracker then replaces the earlier one.
        _camera = GetComponent<engine::VirtualCamera>();
        auto* camera = _camera.Get();
        if (!camera || !player) return;
        Services::Log::Log::Info(camera->Object().Name());
        auto* movement = player->PlayerMovement.Get();
        if (auto* tracker = movement ? movement->SwordsTracker() : nullptr) {
          camera->SetFollow(tracker);
          camera->SetLookAt(tracker);
        }
      });
}

void AssignMainCamera::OnWake() {
  auto* canvas = GetComponent<engine::ui::Canvas>();
  auto* main = engine::Camera::Main();
  if (!canvas || !main) return;
  // The canvas's function holds a reference rather than a raw pointer, so each call can test for
  // the camera; without one it returns a default ray.
  engine::Ref<engine::Camera> camera = main;
  canvas->SetEventCamera([camera](glm::vec2 point) {
    engine::ui::ScreenRay ray;
    if (auto* c = camera.Get()) {
      const auto r = c->RayFromScreen(point);
      ray.origin = r.origin;
      ray.direction = r.direction;
    }
    return ray;
  });
}

}  // namespace _1CodeBase::CameraLogic
