#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::MapElements {

// One sliceable zone. Its layout comes with the sliceables themselves; Initialize lays nothing yet.
class SliceablesHolder : public engine::Component {
 public:
  void Initialize() { ++InitializeCalls; }
  int InitializeCalls = 0;
};

}  // namespace _1CodeBase::GameLogic::MapElements
