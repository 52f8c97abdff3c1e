#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::Enemies {

// The "+{0}" popup over an element that paid; its animation comes with the income rules.
class IncomeUI : public engine::Component {
 public:
  void PlayEffect(int32_t /*amount*/) {}
};

}  // namespace _1CodeBase::GameLogic::Enemies
