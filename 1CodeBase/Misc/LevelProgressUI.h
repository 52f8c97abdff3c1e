#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::Misc {

// Slides the level panel in, and after a while swaps it for the day panel.
class LevelProgressUI : public engine::Component {
 public:
  static constexpr float SlideSeconds = 0.5f;
  static constexpr float ShowLevelSeconds = 6.0f;

  void InitializeLevelProgress();

  engine::Ref<engine::ui::RectTransform> _dayProgress;
  engine::Ref<engine::ui::RectTransform> _levelProgress;
  glm::vec2 _dayProgressHiddenPos{0.0f, 100.0f};
  glm::vec2 _levelProgressHiddenPos{0.0f, 200.0f};

 protected:
  void OnWake() override;

 private:
  glm::vec2 _dayProgressPos{0.0f};
  glm::vec2 _levelProgressPos{0.0f};
};

}  // namespace _1CodeBase::Misc
