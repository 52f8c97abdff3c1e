/*
 * Spins an object with an endless tween, and sets a platform's texture scale once, on the first
 * frame.
 */
#include "1CodeBase/GameLogic/AutoRotate.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic {

void AutoRotate::OnEnabled() {
  // The default 2 seconds per turn gives 180 degrees per second; linear easing keeps that speed
  // where one loop meets the next.
  engine::Tween::Rotate(GetTransform(), {0.0f, 360.0f, 0.0f}, _spinTime, engine::RotateMode::LocalAxisAdd)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void AutoRotate::OnDisabled() { engine::Tween::Kill(GetTransform()); }

void PlatformMaterialTilling::OnFirstFrame() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || _divider == 0.0f) return;
  // A local z scale of 30 with a divider of 5 repeats the texture 6 times.
  renderer->GetMaterial().SetTextureScale("_MainTex", {1.0f, GetTransform().LocalScale().z / _divider});
}

}  // namespace _1CodeBase::GameLogic
