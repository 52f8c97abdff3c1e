#include "Assets/Cameras/CameraRig.h"

#include "1CodeBase/CameraLogic/CameraController.h"
#include "1CodeBase/CameraLogic/CameraTargets.h"
#include "Assets/MergeTable/MergeTableLayout.h"
#include "Assets/Meta/MetaLayerLayout.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraDirector.h"
#include "engine/camera/VirtualCamera.h"

namespace Assets::Cameras {
namespace {

using engine::CameraBlend;
using engine::CameraBlendStyle;

struct Placement {
  glm::vec3 position;
  glm::vec3 target;
};

// Where each camera stands when nothing moves it. The merge table stands off to the side of the
// track (its camera is the pose that frames it), the meta layer's cages behind the track's start.
constexpr Placement kPlacements[] = {
    {{0.0f, 9.0f, -9.0f}, {0.0f, 1.0f, 8.0f}},       // run (follows the crowd)
    {MergeTableLayout::CameraPosition, MergeTableLayout::CameraTarget},  // merge table
    {{0.0f, 10.0f, 392.0f}, {0.0f, 4.0f, 420.0f}},   // boss finish
    {MetaLayerLayout::CameraPosition, MetaLayerLayout::CameraTarget},  // meta layer
    {{0.0f, 12.0f, 388.0f}, {0.0f, 1.0f, 412.0f}},   // stage finish
    {{0.0f, 8.0f, 400.0f}, {0.0f, 3.0f, 425.0f}},    // level target
};

}  // namespace

engine::CameraBlendTable Blends() {
  engine::CameraBlendTable table(CameraBlend{CameraBlendStyle::EaseInOut, 1.0f});
  // From the level's target down to the crowd. The target is filmed for a frame only, so this
  // blend starts where the merge table's camera stands, off the track: a longer one crosses an
  // empty sky while the boss banner shows.
  table.Add(CameraNames[5], CameraNames[0], {CameraBlendStyle::EaseInOut, 1.0f});
  table.Add(CameraNames[1], CameraNames[5], {CameraBlendStyle::EaseInOut, 1.5f});
  table.Add(CameraNames[0], CameraNames[2], {CameraBlendStyle::EaseInOut, 1.2f});
  // The crowd meets the first prisms about half a second into the finish: the finish camera
  // must be there by then, close behind the crowd.
  table.Add(CameraNames[0], CameraNames[4], {CameraBlendStyle::EaseInOut, 0.35f});
  table.Add(CameraNames[4], CameraNames[5], {CameraBlendStyle::EaseInOut, 0.8f});
  return table;
}

void BuildCameraRig(engine::Scene& scene) {
  auto& main = scene.CreateObject("Main Camera");
  main.SetTag(engine::Camera::kMainCameraTag);
  main.GetTransform().SetPosition(kPlacements[1].position);
  main.GetTransform().LookAt(kPlacements[1].target);
  main.AddComponent<engine::Camera>().SetFieldOfView(MergeTableLayout::CameraFieldOfView);
  main.AddComponent<engine::CameraDirector>(Blends());

  auto& rig = scene.CreateObject("Cameras");
  rig.SetActive(false);  // the controller takes its cameras before it wakes
  auto& controller = rig.AddComponent<_1CodeBase::CameraLogic::CameraController>();
  for (std::size_t i = 0; i < CameraNames.size(); ++i) {
    auto& object = rig.CreateChild(CameraNames[i]);
    object.GetTransform().SetPosition(kPlacements[i].position);
    object.GetTransform().LookAt(kPlacements[i].target);
    auto& camera = object.AddComponent<engine::VirtualCamera>(i == 1 ? 100 : 0);
    camera.SetFieldOfView(i == 1 ? MergeTableLayout::CameraFieldOfView : 55.0f);
    // The cameras that follow the tracker keep up with it sideways at once: the point they aim
    // at moves with the tracker, so any lag would turn them and run the track across the
    // screen. The tracker itself glides, as the crowd does.
    //
    // The run camera's horizon stands below the coins at the top of the screen, so that gates
    // are seen as they come up the track.
    if (i == 0) {
      camera.SetFollowOffset({0.0f, 10.0f, -12.0f});
      camera.SetFollowDamping({0.0f, 0.3f, 0.1f});
      camera.SetLookAtOffset({0.0f, 0.0f, 12.0f});
      object.AddComponent<_1CodeBase::CameraLogic::CameraInitSwordTracker>();
    }
    // The finishes lie where the generated track ends, so their cameras follow the tracker too,
    // which the movement carries up to the player at a finish, and at a boss over to the finish.
    // Close over the crowd's front rows, looking down the prisms and the coins behind them.
    if (i == 4) {
      camera.SetFollowOffset({0.0f, 11.0f, -18.0f});
      camera.SetFollowDamping({0.0f, 0.2f, 0.1f});
      camera.SetLookAtOffset({0.0f, 0.0f, 1.0f});
      object.AddComponent<_1CodeBase::CameraLogic::CameraInitSwordTracker>();
    }
    // Near enough that the boss's blocks and the swords flying at it read; the crowd is left
    // just below the picture.
    if (i == 2) {
      camera.SetFollowOffset({0.0f, 5.0f, -14.0f});
      camera.SetFollowDamping({0.0f, 0.3f, 0.2f});
      camera.SetLookAtOffset({0.0f, -4.0f, 30.0f});
      object.AddComponent<_1CodeBase::CameraLogic::CameraInitSwordTracker>();
    }
    if (i == 5) {
      camera.SetFollowOffset({0.0f, 8.0f, -22.0f});
      object.AddComponent<_1CodeBase::CameraLogic::CameraInitLevelTarget>();
    }
    controller._cameras.emplace_back(&camera);
  }
  rig.SetActive(true);
}

}  // namespace Assets::Cameras
