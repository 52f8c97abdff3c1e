#pragma once
#include "1CodeBase/GameLogic/Gates/ElementType.h"
#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::SwordLogic {

// The element effects of one sword. Only the element bookkeeping so far; the effect objects come
// with the sword itself.
class ElementEffects : public engine::Component {
 public:
  Gates::ElementType ActiveElement = Gates::ElementType::Fire;
  bool HasActiveElement = false;

  void ActivateEffect(Gates::ElementType elementType, bool /*multipleElements*/) {
    ActiveElement = elementType;
    HasActiveElement = true;
  }
};

}  // namespace _1CodeBase::GameLogic::SwordLogic
