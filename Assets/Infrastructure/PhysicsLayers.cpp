#include "Assets/Infrastructure/PhysicsLayers.h"

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace Assets::PhysicsLayers {

void Register() {
  engine::Layers::SetName(Crowd, "Crowd");
  engine::Layers::SetName(DestroyedBossPart, "DestroyedBossPart");
  engine::Physics::IgnoreLayerCollision(Crowd, Crowd);
}

}  // namespace Assets::PhysicsLayers
