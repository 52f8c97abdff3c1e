#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace _1CodeBase::GameLogic::Gates {

// Swings its object from side to side for as long as it lives.
class MovingMapElement : public engine::Component {
 public:
  float _leftXLimit = -3.4f;
  float _rightXLimit = 4.1f;
  float _moveTime = 2.0f;

 protected:
  void OnWake() override;
  void OnDestroyed() override { _moveTween.Kill(); }

 private:
  engine::TweenHandle _moveTween;
};

}  // namespace _1CodeBase::GameLogic::Gates
