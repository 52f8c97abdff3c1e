#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Settings {

// Fixes the frame rate when it wakes: 60 frames a second, no waiting for vertical sync.
class ApplicationSettings : public engine::Component {
 protected:
  void OnWake() override;
};

}  // namespace _1CodeBase::Settings
