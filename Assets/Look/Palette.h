#pragma once
// The game's colours: bright, saturated, with a dark ink for outlines and text edges. Templates
// and screens take their colours from here.
#include <glm/glm.hpp>

#include <array>

namespace Assets::Look::Palette {

// The world.
inline constexpr glm::vec4 Sky{0.53f, 0.78f, 0.96f, 1.0f};
inline constexpr glm::vec4 Ambient{0.42f, 0.44f, 0.53f, 1.0f};
inline constexpr glm::vec4 Sunlight{1.0f, 0.97f, 0.9f, 1.0f};
inline constexpr glm::vec4 Track{0.88f, 0.89f, 0.96f, 1.0f};
inline constexpr glm::vec4 TrackEdge{0.6f, 0.64f, 0.86f, 1.0f};
inline constexpr glm::vec4 Grass{0.46f, 0.83f, 0.45f, 1.0f};
inline constexpr glm::vec4 Ink{0.13f, 0.12f, 0.2f, 1.0f};

// Things on the track.
inline constexpr glm::vec4 GateFrame{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 GateGood{0.24f, 0.62f, 1.0f, 0.45f};
inline constexpr glm::vec4 GateBad{1.0f, 0.3f, 0.32f, 0.45f};
inline constexpr glm::vec4 Enemy{0.96f, 0.42f, 0.3f, 1.0f};
inline constexpr glm::vec4 Boss{0.62f, 0.3f, 0.88f, 1.0f};
inline constexpr glm::vec4 CageBars{0.4f, 0.42f, 0.5f, 1.0f};
inline constexpr glm::vec4 CageBase{0.62f, 0.44f, 0.3f, 1.0f};
inline constexpr glm::vec4 Coin{1.0f, 0.8f, 0.16f, 1.0f};
inline constexpr glm::vec4 Gem{0.3f, 0.9f, 0.96f, 1.0f};

// Sword parts.
inline constexpr glm::vec4 Steel{0.84f, 0.88f, 0.94f, 1.0f};
inline constexpr glm::vec4 Gold{1.0f, 0.76f, 0.2f, 1.0f};
inline constexpr glm::vec4 Leather{0.5f, 0.3f, 0.18f, 1.0f};
inline constexpr glm::vec4 Wood{0.76f, 0.53f, 0.3f, 1.0f};

// One colour per merge level, from plain to precious.
inline constexpr std::array<glm::vec4, 10> Tiers{{
    {0.76f, 0.53f, 0.3f, 1.0f},   // wood
    {0.62f, 0.64f, 0.68f, 1.0f},  // stone
    {0.84f, 0.88f, 0.94f, 1.0f},  // steel
    {0.86f, 0.55f, 0.3f, 1.0f},   // bronze
    {0.94f, 0.96f, 1.0f, 1.0f},   // silver
    {1.0f, 0.76f, 0.2f, 1.0f},    // gold
    {0.3f, 0.9f, 0.96f, 1.0f},    // crystal
    {1.0f, 0.3f, 0.42f, 1.0f},    // ruby
    {0.3f, 0.88f, 0.5f, 1.0f},    // emerald
    {0.7f, 0.42f, 1.0f, 1.0f},    // amethyst
}};

// The merge table's materials, level 1 first: three levels to each family of shapes (ore,
// bars, crystals, orbs), each level its own colour, none of them the table's wood.
inline constexpr std::array<glm::vec4, 12> MaterialLevels{{
    {0.72f, 0.74f, 0.8f, 1.0f},   // stone ore
    {0.42f, 0.58f, 0.95f, 1.0f},  // iron ore
    {0.35f, 0.82f, 0.42f, 1.0f},  // jade ore
    {0.93f, 0.95f, 1.0f, 1.0f},   // silver bar
    {1.0f, 0.8f, 0.18f, 1.0f},    // gold bar
    {1.0f, 0.32f, 0.3f, 1.0f},    // ruby bar
    {0.3f, 0.92f, 1.0f, 1.0f},    // ice crystal
    {1.0f, 0.45f, 0.82f, 1.0f},   // rose crystal
    {0.25f, 0.95f, 0.6f, 1.0f},   // emerald crystal
    {0.66f, 0.42f, 1.0f, 1.0f},   // amethyst orb
    {1.0f, 0.56f, 0.14f, 1.0f},   // fire orb
    {1.0f, 1.0f, 0.82f, 1.0f},    // star orb
}};

// Screens.
inline constexpr glm::vec4 Panel{1.0f, 1.0f, 1.0f, 0.94f};
inline constexpr glm::vec4 PanelDark{0.16f, 0.17f, 0.3f, 0.88f};
inline constexpr glm::vec4 Dim{0.05f, 0.05f, 0.12f, 0.6f};
inline constexpr glm::vec4 Button{0.27f, 0.8f, 0.42f, 1.0f};
inline constexpr glm::vec4 ButtonAlt{1.0f, 0.62f, 0.2f, 1.0f};
inline constexpr glm::vec4 ButtonDisabled{0.66f, 0.67f, 0.72f, 1.0f};
inline constexpr glm::vec4 Danger{0.95f, 0.3f, 0.3f, 1.0f};
inline constexpr glm::vec4 TextLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 TextDark{0.16f, 0.16f, 0.26f, 1.0f};
inline constexpr glm::vec4 TextOutline{0.1f, 0.1f, 0.18f, 1.0f};
inline constexpr glm::vec4 BarBack{0.2f, 0.2f, 0.32f, 0.8f};
inline constexpr glm::vec4 BarFill{0.3f, 0.86f, 0.45f, 1.0f};

}  // namespace Assets::Look::Palette
