#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/RectCollider2D.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// The pointer that sweeps over the bar of multiplier tiles; the tile it enters sets the
// reward's multiplier and is raised above the others.
class LevelRewardMultiplier : public engine::Component, public engine::ui::ITrigger2DHandler {
 public:
  std::vector<engine::Ref<engine::ui::RectTransform>> _multiplierRects;

  static inline engine::StaticEvent<int32_t> OnMultiplierChange;

  // Stops the pointer where it is: the last tile entered stays in force.
  void MultiplyReward();
  int32_t Multiplier() const { return _multiplier; }

  void OnTriggerEnter2D(engine::ui::RectCollider2D& other) override;
  void OnTriggerExit2D(engine::ui::RectCollider2D& other) override;

 protected:
  void OnWake() override;
  void OnEnabled() override;

 private:
  void Highlight(engine::ui::RectTransform& tile);
  void Restore(std::size_t index);
  void RestoreAll();

  int32_t _multiplier = 1;
  engine::Ref<engine::ui::RectTransform> _triangle;
  float _triangleStartY = 0.0f;
  std::vector<glm::vec2> _initialSizes;
  std::vector<float> _initialYPos;
  engine::Ref<engine::ui::RectTransform> _currentHighlighted;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
