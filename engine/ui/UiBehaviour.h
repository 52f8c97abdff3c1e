#pragma once
// Base of the screen components. Creating or destroying one bumps a version that tells the
// rectangle transforms to look at their object's components again (they cache what they found).
#include "engine/core/Component.h"

#include <cstdint>

namespace engine::ui {

class UiBehaviour : public Component {
 public:
  UiBehaviour() { ++s_version; }
  UiBehaviour(const UiBehaviour& other) : Component(other) { ++s_version; }
  ~UiBehaviour() override { ++s_version; }

  static uint64_t ComponentsVersion() { return s_version; }

 private:
  static inline uint64_t s_version = 1;
};

}  // namespace engine::ui
