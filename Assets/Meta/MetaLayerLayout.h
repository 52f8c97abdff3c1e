#pragma once
// Where the row of cages stands in the game scene and the camera pose that frames its shown cage.
// The layer moves its world x to bring the shown cage to x 0, so only y and z place the row: behind
// and far below the track, so that neither a run camera films the cages nor their camera the track.
#include <glm/glm.hpp>

namespace Assets::MetaLayerLayout {

inline constexpr glm::vec3 LayerPosition{0.0f, -400.0f, -40.0f};
// In front of the shown cage (the signs face -Z), a little above it.
inline constexpr glm::vec3 CameraPosition{LayerPosition.x, LayerPosition.y + 4.0f, LayerPosition.z - 14.0f};
inline constexpr glm::vec3 CameraTarget{LayerPosition.x, LayerPosition.y + 1.2f, LayerPosition.z};

}  // namespace Assets::MetaLayerLayout
