/*
 * Declares the component behind the meta-layer screen, split into references set from outside and
 * collaborators that Construct supplies. EnterMetaLayer uses the services without checking them,
 * so Construct must come first, while the cage methods do nothing without a meta layer. The public
 * button accessors give other code the controls without handing over ownership.
 */
#pragma once
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Infrastructure::StateManagement {
class GameStateMachine;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::GameLogic::MetaLayerLogic {
class MetaLayer;
}

namespace _1CodeBase::UI::MetaLayerUI {

// The meta-layer screen: the button that enters it, stepping between cages, and the panel of
// the income earned while away.
class MetaLayerCanvas : public engine::Component {
 public:
  MetaLayerCanvas() = default;
  MetaLayerCanvas(const MetaLayerCanvas& other);

  void Construct(Infrastructure::Factories::IGameFactory& gameFactory,
                 Infrastructure::StateManagement::GameStateMachine& gameStateMachine, _1CodeBase::Services::Ads::IAdsService& adsService);

  // Resumes on this component after the state change, so the component must still exist when the
  // task continues.
  engine::Task<> EnterMetaLayer();
  void ShowNextCage();
  void ShowPreviousCage();
  // Also turns the notification icon off, so a call counts as the player having seen it.
  void UpdateButtons();
  void ShowPassiveIncomePanel();
  // Turns the icon on only; UpdateButtons is what clears it.
  void CheckNotificationCondition(GameLogic::LevelLogic::Level& level);
  // Bound by the screen template to the collect control of the income panel.
  void CollectPassiveIncome();

  // These four return a null pointer when the template leaves the reference unset, so callers have
  // to check.
  engine::SceneObject* HomeButton() const { return _homeButton.Get(); }
  engine::ui::Button* MetaLayerButton() const { return _metaLayerButton.Get(); }
  engine::ui::Button* PreviousCageButton() const { return _previousCageButton.Get(); }
  engine::ui::Button* NextCageButton() const { return _nextCageButton.Get(); }

  // Set in the screen template.
  engine::Ref<engine::SceneObject> _homeButton;
  engine::Ref<engine::ui::Button> _metaLayerButton;
  engine::Ref<engine::ui::Button> _previousCageButton;
  engine::Ref<engine::ui::Button> _nextCageButton;
  engine::Ref<engine::SceneObject> _notificationIcon;
  engine::Ref<engine::SceneObject> _passiveIncomeBg;
  engine::Ref<engine::SceneObject> _passiveIncomePanel;
  engine::Ref<engine::ui::Text> _passiveIncome;

 private:
  // The pointers below are borrowed and not copied with the screen; the objects must outlive it.
  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
  Infrastructure::StateManagement::GameStateMachine* _gameStateMachine = nullptr;
  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  // Fetched from the factory once in Construct. It may be null, and a meta layer made later is not
  // picked up without another Construct call.
  GameLogic::MetaLayerLogic::MetaLayer* _metaLayer = nullptr;
  engine::Subscription _enterClick, _previousClick, _nextClick, _levelFinished;
};

}  // namespace _1CodeBase::UI::MetaLayerUI
