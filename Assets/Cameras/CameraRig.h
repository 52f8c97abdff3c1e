#pragma once
// The main camera with its director and the game's six virtual cameras under their controller,
// in the controller's index order: run, merge table, boss finish, meta layer, stage finish,
// level target.
#include <array>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Assets::Cameras {

inline constexpr std::array<const char*, 6> CameraNames = {"RunCamera",     "MergeCamera",      "BossFinishCamera",
                                                           "MetaLayerCamera", "StageFinishCamera", "NextStageWeaponCamera"};

engine::CameraBlendTable Blends();
// Builds "Main Camera" and "Cameras" at the root of the scene.
void BuildCameraRig(engine::Scene& scene);

}  // namespace Assets::Cameras
