#include "Assets/Infrastructure/PhysicsLayers.h"

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace Assets::PhysicsLayers {

void Register() {
  engine::Layers::SetName(Crowd, "Crowd");
  engine::Layers::SetName(DestroyedBossPart, "DestroyedBossPart");
  engine::Physics::IgnoreLayerCollision(Crowd, Crowd);
  // Fallen boss parts must not knock the crowd about.
  engine::Physics::IgnoreLayerCollision(DestroyedBossPart, Crowd);
}

}  // namespace Assets::PhysicsLayers
