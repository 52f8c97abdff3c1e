#pragma once
// The director on the main camera: in the late phase of every frame it updates the active virtual
// cameras, films through the one of the highest priority (ties: the one enabled or raised last)
// and blends to a new one by its blend table. Only the state at the late phase counts, so the
// last switch of a frame wins. A blend interrupted by another switch starts from the pose the
// camera has at that moment. The result goes to this object's transform and, when it has one,
// its camera's field of view.
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraPose.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {

class CameraDirector : public Component {
 public:
  CameraDirector() = default;
  explicit CameraDirector(CameraBlendTable blends) : _blends(std::move(blends)) {}
  CameraDirector(const CameraDirector& other) : Component(other), _blends(other._blends) {}

  CameraBlendTable& Blends() { return _blends; }
  const CameraBlendTable& Blends() const { return _blends; }

  VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
  bool IsBlending() const { return _blend.has_value(); }
  // Elapsed over duration of the running blend; 1 when none runs.
  float BlendProgress() const;
  // The camera blended away from, while a blend runs from a live camera.
  VirtualCamera* BlendingFrom() const { return _blend ? _blend->from.Get() : nullptr; }
  // What the director wrote last.
  const CameraPose& Output() const { return _output; }

 protected:
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  struct Blend {
    Ref<VirtualCamera> from;  // null: from a frozen pose (an interrupted blend)
    CameraPose fromPose;
    CameraBlend definition;
    float elapsed = 0.0f;
  };
  void Apply(const CameraPose& pose);

  CameraBlendTable _blends;
  Ref<VirtualCamera> _live;
  std::optional<Blend> _blend;
  CameraPose _output;
  bool _hasOutput = false;
};

}  // namespace engine
