#pragma once
// Queries and settings of the 3D physics of the running engine. The simulation itself steps in
// the fixed step (0.02 s of scaled time), after OnFixedStep: poses are taken from the transforms,
// Bullet steps, dynamic bodies write their poses back, then the contact callbacks run.
#include "engine/camera/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast".
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider the ray enters within maxDistance, on a layer of the mask. Colliders that
  // contain the origin and objects that are not active are ignored; triggers count when asked.
  static std::optional<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                           bool hitTriggers = true);
  static std::optional<RaycastHit> CastRay(const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);

  // The layer collision matrix: pairs of ignored layers have no contacts at all.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);

  // Takes the colliders' poses from their transforms now (ray casts do it themselves).
  static void SyncTransforms();

  // Back to the engine's defaults: gravity (0, -9.81, 0), every layer meets every layer, and only
  // the built-in layer names. For tests; a game declares its own layers and matrix at boot.
  static void ResetSettings();
};

}  // namespace engine
