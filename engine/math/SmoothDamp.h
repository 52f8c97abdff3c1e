#pragma once
// Critically damped follow of a value toward a target (cameras, counters, UI). Single precision,
// step by step the same numbers as on the game's original platform.
#include <limits>

#include <glm/vec3.hpp>

namespace engine {

// velocity is read and updated. smoothTime is clamped to at least 0.0001. When deltaTime <= 0
// (or NaN) nothing moves: current is returned and velocity is left untouched. A step that would
// pass the target lands exactly on it; velocity then becomes (output - target) / deltaTime,
// i.e. zero. The time step is explicit, so call sites pass the frame's delta themselves.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());

// The same per axis, with maxSpeed limiting the length of the change rather than each axis; the
// overshoot test is on the whole vector (the output went past the target along the way moved).
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime,
                     float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
