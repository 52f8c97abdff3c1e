/*
 * Starts an endless tween along local X that eases in and out between two limits.
 */
#include "1CodeBase/GameLogic/Gates/MovingMapElement.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::Gates {

void MovingMapElement::OnWake() {
  auto& t = GetTransform();
  glm::vec3 p = t.LocalPosition();
  // The tween runs from the current position, so without this step the swing would start at the
  // object's authored X instead of the left limit.
  p.x = _leftXLimit;
  t.SetLocalPosition(p);
  _moveTween = engine::Tween::LocalMoveX(t, _rightXLimit, _moveTime)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace _1CodeBase::GameLogic::Gates
