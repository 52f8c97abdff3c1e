#pragma once
// Where the merge table stands in the game scene and the camera pose that frames it: far to the
// side of the track, so no run collider lies between that camera and the table.
#include <glm/glm.hpp>

namespace Assets::MergeTableLayout {

inline constexpr glm::vec3 TablePosition{60.0f, 0.0f, 0.0f};
// Above and in front of the table (the near edge is -Z), looking at its middle.
inline constexpr glm::vec3 CameraPosition{60.0f, 11.0f, -8.0f};
inline constexpr glm::vec3 CameraTarget{60.0f, 0.0f, -0.3f};
inline constexpr float CameraFieldOfView = 60.0f;

}  // namespace Assets::MergeTableLayout
