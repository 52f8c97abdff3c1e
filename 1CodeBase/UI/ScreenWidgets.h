#pragma once
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"

namespace _1CodeBase::Infrastructure::StateManagement {
class GameStateMachine;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}

namespace _1CodeBase::UI {

// Small widgets shared by several screens.

// Back to the level path, without a new level.
class HomeButton : public engine::Component {
 public:
  HomeButton() = default;
  // Copies none of the fields, because the listeners capture the original's pointer; a copy needs
  // its own Construct.
  HomeButton(const HomeButton& o) : engine::Component(o) {}

  void Construct(Infrastructure::StateManagement::GameStateMachine& gameStateMachine,
                 _1CodeBase::Services::Ads::IAdsService& adsService);

 private:
  engine::Task<> GoHome();

  Infrastructure::StateManagement::GameStateMachine* _gameStateMachine = nullptr;
  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  engine::Ref<engine::ui::Button> _button;
  engine::Subscription _interstitial;
  engine::Subscription _menu;
};

// Opens the ad SDK's consent flow (or its privacy page); its template binds ShowGdpr to the button.
class GdprButton : public engine::Component {
 public:
  void ShowGdpr();
};

// A pulsing notification dot.
class NotificationIconAnimUI : public engine::Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

// A shine turning forever.
class RotateShineUI : public engine::Component {
 public:
  // Time for one full turn: at 4 seconds the shine moves 90 degrees per second.
  float _spinTime = 4.0f;

 protected:
  void OnWake() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // The component's own transform, set in OnWake.
  engine::Ref<engine::Transform> _image;
};

}  // namespace _1CodeBase::UI
