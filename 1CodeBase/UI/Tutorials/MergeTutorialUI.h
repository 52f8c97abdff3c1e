#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::GameLogic::MergeTableLogic {
class MergeTable;
}

namespace _1CodeBase::UI::Tutorials {

// The merge tutorial; its steps come with the tutorials.
class MergeTutorialUI : public engine::Component {
 public:
  void Construct(GameLogic::MergeTableLogic::MergeTable*, _1CodeBase::Services::SaveLoad::ISaveLoadService&,
                 engine::ui::RectTransform*, engine::ui::Button*) {}
};

}  // namespace _1CodeBase::UI::Tutorials
