/*
 * Turns game events into camera priorities: handlers subscribed at wake call one of the named
 * switches, and these end in one routine that lowers the whole list and raises a single entry. The
 * index constants are positions in _cameras, so the list must be filled in that order. The level
 * manager reference is shared by the handlers and decides whether a new level shows its target
 * first.
 */
#pragma once
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::CameraLogic {

// Picks the camera the game is filmed through, in reaction to the game's events: the active one
// at priority 100, every other at 0.
class CameraController : public engine::Component {
 public:
  static constexpr int RUN_CAMERA_INDEX = 0;
  static constexpr int MERGE_CAMERA_INDEX = 1;
  static constexpr int BOSS_FINISH_CAMERA_INDEX = 2;
  static constexpr int META_LAYER_CAMERA_INDEX = 3;
  static constexpr int STAGE_FINISH_CAMERA_INDEX = 4;
  static constexpr int NEXT_STAGE_WEAPON_CAMERA_INDEX = 5;
  static constexpr int ActivePriority = 100;
  static constexpr int IdlePriority = 0;

  std::vector<engine::Ref<engine::VirtualCamera>> _cameras;

  CameraController();
  ~CameraController() override;
  // Copies the base and the camera list; the manager reference and the subscriptions start empty,
  // so the copy hears no events until its own wake.
  CameraController(const CameraController& other);

  void SwitchToRunCamera() { SwitchToCamera(RUN_CAMERA_INDEX); }
  void SwitchToMergeCamera() { SwitchToCamera(MERGE_CAMERA_INDEX); }
  void SwitchToBossFinishCamera() { SwitchToCamera(BOSS_FINISH_CAMERA_INDEX); }
  void SwitchToMetaLayerCamera() { SwitchToCamera(META_LAYER_CAMERA_INDEX); }
  void SwitchToStageFinishCamera() { SwitchToCamera(STAGE_FINISH_CAMERA_INDEX); }
  void SwitchToNextStageWeaponCamera() { SwitchToCamera(NEXT_STAGE_WEAPON_CAMERA_INDEX); }
  void SwitchToNextStageWeaponCamera(GameLogic::LevelLogic::LevelManager* levelManager);
  void SwitchToCamera(int index);

 protected:
  void OnWake() override;

 private:
  engine::Ref<GameLogic::LevelLogic::LevelManager> _levelManager;
  engine::Subscription _managerLevelStarted, _levelStarted, _mergeTableEntered, _finishEntered, _panelShown,
      _metaLayerEntered, _metaLayerExited, _nextStageWeapon;
};

}  // namespace _1CodeBase::CameraLogic
