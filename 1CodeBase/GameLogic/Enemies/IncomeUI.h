#pragma once
// The "+{0}" popup over an element that paid coins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::Enemies {

class IncomeUI : public engine::Component {
 public:
  static constexpr float FadeoutTime = 1.4f;

  void PlayEffect(int32_t amount);

  // Editor data.
  engine::Ref<engine::SceneObject> _canvas;
  engine::Ref<engine::ui::Text> _amount;
  engine::Ref<engine::ui::Image> _coin;
  float _endValueY = 3.0f;
};

}  // namespace _1CodeBase::GameLogic::Enemies
