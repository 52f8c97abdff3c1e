#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

class PlayerStaticData : public engine::Asset {
 public:
  // Where the player object is created.
  glm::vec3 InitialPlayerPosition{0.0f};
};

}  // namespace _1CodeBase::StaticData
