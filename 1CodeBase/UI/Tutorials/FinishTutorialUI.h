#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class FinishCrosshair;
}

namespace _1CodeBase::UI::Tutorials {

// The aiming hint of the first boss finish; it comes with the tutorials.
class FinishTutorialUI : public engine::Component {
 public:
  void Construct(_1CodeBase::Services::SaveLoad::ISaveLoadService&, GameLogic::PlayerLogic::FinishCrosshair*) {}
};

}  // namespace _1CodeBase::UI::Tutorials
