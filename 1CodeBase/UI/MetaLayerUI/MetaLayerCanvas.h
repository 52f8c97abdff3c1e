#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Infrastructure::StateManagement {
class GameStateMachine;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}

namespace _1CodeBase::UI::MetaLayerUI {

// The cages' screen; so far the controls the states switch. Entering the meta layer, the cage
// navigation and the income panel come with the meta layer.
class MetaLayerCanvas : public engine::Component {
 public:
  void Construct(Infrastructure::Factories::IGameFactory&, Infrastructure::StateManagement::GameStateMachine&,
                 _1CodeBase::Services::Ads::IAdsService&) {}

  engine::SceneObject* HomeButton() const { return _homeButton.Get(); }
  engine::ui::Button* MetaLayerButton() const { return _metaLayerButton.Get(); }
  engine::ui::Button* PreviousCageButton() const { return _previousCageButton.Get(); }
  engine::ui::Button* NextCageButton() const { return _nextCageButton.Get(); }

  // Set in the screen template.
  engine::Ref<engine::SceneObject> _homeButton;
  engine::Ref<engine::ui::Button> _metaLayerButton;
  engine::Ref<engine::ui::Button> _previousCageButton;
  engine::Ref<engine::ui::Button> _nextCageButton;
};

}  // namespace _1CodeBase::UI::MetaLayerUI
