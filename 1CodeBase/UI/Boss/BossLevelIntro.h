/*
 * Declares the banner's pieces, its timings and the state kept between runs. The resting positions
 * are taken on wake and reused by each run, and the level subscription exists only between
 * enabling and disabling.
 */
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::GameLogic::LevelLogic {
class Level;
}

namespace _1CodeBase::UI::Boss {

// The banner that sweeps across the screen when a boss level starts.
class BossLevelIntro : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _bossIntroPanel;
  engine::Ref<engine::ui::RectTransform> _icon;
  engine::Ref<engine::ui::RectTransform> _text;
  // Seconds for each fade, in and out.
  float _fadeDuration = 0.5f;
  float _moveDuration = 2.0f;
  // Horizontal distance from the resting place at which a piece starts and ends.
  float _offset = 1000.0f;

 protected:
  void OnWake() override;
  void OnEnabled() override;
  // Pairs with OnEnabled: a disabled banner doesn't react to level starts.
  void OnDisabled() override { _levelStarted.Reset(); }

 private:
  void Play();
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  glm::vec2 _iconCenter{0.0f};
  glm::vec2 _textCenter{0.0f};
  engine::Subscription _levelStarted;
};

}  // namespace _1CodeBase::UI::Boss
