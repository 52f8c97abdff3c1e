/*
 * Moves a value towards a target like a critically damped spring, with the velocity carried by the
 * caller between steps. Both overloads limit the distance first, then advance with an approximated
 * exponential decay, and finally snap if the step passed the real target. Regrouping the float
 * operations can change the low bits of the results.
 */
#include "engine/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The cubic approximation of exp(-k) that the follow is tuned to.
float DampFactor(float k) { return 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k); }

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = DampFactor(omega * deltaTime);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  // The spring aims at most maxChange away: from 0 to 100 with maxSpeed 10 and smoothTime 0.5 it
  // aims at 5. An infinite maxSpeed leaves the target as it was.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Both sides true means passing the target upwards; both false means it was at or below current
  // and has been reached or passed.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = DampFactor(omega * deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  glm::vec3 change = current - target;
  const float lengthSq = glm::dot(change, change);
  // The strict comparison also ensures a non-zero length to divide by. Scaling the whole vector
  // keeps its direction.
  if (lengthSq > maxChange * maxChange) change = change / std::sqrt(lengthSq) * maxChange;
  const glm::vec3 clampedTarget = current - change;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  glm::vec3 output = clampedTarget + (change + temp) * e;
  // Along one axis from 0 to 10, an output of 11 gives 10 * 1 > 0 and snaps, while 9 gives a
  // negative product.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}

}  // namespace engine
