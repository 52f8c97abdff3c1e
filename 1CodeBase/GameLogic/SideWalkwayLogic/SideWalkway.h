#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::GameLogic::SideWalkwayLogic {

// The side walkway's gate. So far it only keeps the anvils the track feeds it; delivery and the
// bonus come with the walkway itself.
class SideWalkway : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Anvils;
};

}  // namespace _1CodeBase::GameLogic::SideWalkwayLogic
