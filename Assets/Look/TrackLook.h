#pragma once
// Looks of the runner's track: the platform, gates' labels, the finish rows and the bosses.
#include "Assets/Look/Models.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Assets::Look {

namespace TrackPalette {
inline constexpr glm::vec4 Prism{0.45f, 0.8f, 1.0f, 0.85f};
inline constexpr glm::vec4 PrismFar{0.75f, 0.5f, 1.0f, 0.85f};
inline constexpr glm::vec4 Shield{0.95f, 0.75f, 0.25f, 1.0f};
inline constexpr glm::vec4 FinishFloor{0.98f, 0.92f, 0.6f, 1.0f};
inline constexpr glm::vec4 Pointer{1.0f, 0.35f, 0.35f, 1.0f};
inline constexpr glm::vec4 Fire{1.0f, 0.45f, 0.2f, 0.45f};
inline constexpr glm::vec4 Ice{0.55f, 0.9f, 1.0f, 0.45f};
inline constexpr glm::vec4 Electric{1.0f, 0.95f, 0.3f, 0.45f};
inline constexpr glm::vec4 Damage{0.95f, 0.35f, 0.85f, 0.45f};
inline constexpr glm::vec4 BossCore{1.0f, 0.3f, 0.35f, 1.0f};
inline constexpr glm::vec4 Stone{0.6f, 0.6f, 0.66f, 1.0f};
inline constexpr glm::vec4 Obstacle{0.35f, 0.36f, 0.45f, 1.0f};
}  // namespace TrackPalette

// A world-space canvas under parent, sized in canvas units (0.01 world units each), facing the
// runner (who looks along +z), with one centred text: what gates, prisms and shields show.
engine::ui::Text& AddWorldLabel(engine::SceneObject& parent, std::string name, glm::vec3 position, glm::vec2 size,
                                const std::string& text, int fontSize, glm::vec4 color = Palette::TextLight);

}  // namespace Assets::Look
