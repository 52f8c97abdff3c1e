#pragma once
// Font sizes of the screens, in units of the 1080 x 1920 reference canvas, and the outline that
// keeps light text readable over the world.
#include <glm/glm.hpp>

namespace Assets::Look::FontSize {

inline constexpr int Title = 110;
inline constexpr int Heading = 80;
inline constexpr int Counter = 64;
inline constexpr int Button = 56;
inline constexpr int Body = 44;
inline constexpr int Caption = 34;
inline constexpr int Small = 28;

}  // namespace Assets::Look::FontSize

namespace Assets::Look {

inline constexpr glm::vec2 TextOutlineDistance{3.0f, -3.0f};

}  // namespace Assets::Look
