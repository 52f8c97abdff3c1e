#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic {

// An endless spin about the local vertical axis while enabled.
class AutoRotate : public engine::Component {
 public:
  float _spinTime = 2.0f;  // editor data

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

// Repeats the platform's texture with its length.
class PlatformMaterialTilling : public engine::Component {
 public:
  float _divider = 1.0f;  // editor data

 protected:
  void OnFirstFrame() override;
};

}  // namespace _1CodeBase::GameLogic
