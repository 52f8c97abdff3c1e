#include "engine/camera/CameraDirector.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Frame deltas add up in floats: a blend within this of its end is over.
constexpr float kBlendEndEpsilon = 1e-5f;
}

float CameraDirector::BlendProgress() const {
  if (!_blend) return 1.0f;
  return std::clamp(_blend->elapsed / _blend->definition.duration, 0.0f, 1.0f);
}

void CameraDirector::OnLateFrame() {
  const float dt = Time::DeltaTime();
  VirtualCamera* best = nullptr;
  // A copy: an update may switch another camera on or off.
  const std::vector<VirtualCamera*> cameras = VirtualCamera::AllEnabled();
  for (VirtualCamera* c : cameras) {
    if (!c->Enabled() || !c->Object().ActiveInHierarchy()) continue;
    c->UpdateState(dt);
    if (!best || c->Priority() > best->Priority() ||
        (c->Priority() == best->Priority() && c->ActivationStamp() > best->ActivationStamp()))
      best = c;
  }

  VirtualCamera* live = _live.Get();
  bool startedNow = false;
  if (best != live) {
    const bool wasBlending = _blend.has_value();
    _blend.reset();
    if (best && _hasOutput) {
      std::string fromName = live ? live->Object().Name() : std::string();
      CameraBlend definition = _blends.Find(fromName, best->Object().Name());
      if (!definition.IsCut()) {
        Blend blend;
        blend.definition = definition;
        blend.fromPose = _output;
        // Only a camera that was being filmed on its own keeps moving during the blend; an
        // interrupted blend (or a camera that went away) leaves the pose of this moment.
        if (live && live->IsActiveAndEnabled() && !wasBlending) blend.from = live;
        _blend = blend;
        startedNow = true;
      }
    }
    _live = best;
  }
  if (!best) return;  // nothing to film through: the camera stays where it is

  CameraPose pose = best->State();
  if (_blend) {
    if (!startedNow) _blend->elapsed += dt;
    if (VirtualCamera* from = _blend->from.Get()) _blend->fromPose = from->State();
    float progress = _blend->elapsed / _blend->definition.duration;
    if (progress >= 1.0f - kBlendEndEpsilon) _blend.reset();
    else pose = CameraPose::Lerp(_blend->fromPose, pose, _blend->definition.Weight(progress));
  }
  Apply(pose);
}

void CameraDirector::OnDisabled() {
  _live = nullptr;
  _blend.reset();
  _hasOutput = false;
}

void CameraDirector::Apply(const CameraPose& pose) {
  Transform& t = GetTransform();
  t.SetPosition(pose.position);
  t.SetRotation(pose.rotation);
  if (auto* camera = GetComponent<Camera>()) camera->SetFieldOfView(pose.fieldOfView);
  _output = pose;
  _hasOutput = true;
}

}  // namespace engine
