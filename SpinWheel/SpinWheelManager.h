#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

// The reward wheel; its spin and rewards come with the wheel.
class SpinWheelManager : public engine::Component {
 public:
  void Construct(_1CodeBase::Infrastructure::Factories::IGameFactory&) {}
};
