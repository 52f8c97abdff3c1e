#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::Services::Input {
class IInputService;
}

namespace _1CodeBase::UI::Tutorials {

// The steering hint of the first run; it comes with the tutorials.
class MovementTutorialUI : public engine::Component {
 public:
  void Construct(_1CodeBase::Services::SaveLoad::ISaveLoadService&, _1CodeBase::Services::Input::IInputService&) {}
};

}  // namespace _1CodeBase::UI::Tutorials
