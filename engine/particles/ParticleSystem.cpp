/*
 * Runs a particle effect frame by frame: OnFrame ages and moves the live particles, then EmitOver
 * walks the elapsed time through the emission cycle and calls Emit for due bursts and for the
 * rate. Starting, stopping and clearing only change flags, cycle counters and the particle list,
 * which the next OnFrame picks up. Billboards reads the same list without changing it, applying
 * end-of-life fading and scaling at that point.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Frame deltas add up in floats: a time within this of a mark has reached it.
constexpr float kEpsilon = 1e-5f;
constexpr float kMinDuration = 0.01f;
// A huge delta on a short looping cycle emits at most this many cycles at once.
constexpr int kMaxCyclesPerFrame = 64;
}  // namespace

// Xorshift generator: a zero state would stay zero for good, which is why Seed() replaces a zero
// seed. The top 24 bits fit a float exactly, so the result never rounds up to 1.
float ParticleSystem::NextRandom() {
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  return static_cast<float>(_random >> 8) / 16777216.0f;
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  for (ParticleSystem* p : Object().FindComponentsInChildren<ParticleSystem>()) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  if (!withChildren) {
    StopSelf(behavior);
    return;
  }
  for (ParticleSystem* p : Object().FindComponentsInChildren<ParticleSystem>(true)) p->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    _particles.clear();
    return;
  }
  for (ParticleSystem* p : Object().FindComponentsInChildren<ParticleSystem>(true)) p->_particles.clear();
}

void ParticleSystem::PlaySelf() {
  // A system whose single cycle has ended while particles live on is playing but not emitting, so
  // it gets past this and restarts, keeping those particles.
  if (_playing && _emitting) return;
  _playing = true;
  _emitting = true;
  _fresh = true;
  _time = 0.0f;
  _rateCarry = 0.0f;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  // Particles left alive still move and die, since OnFrame simulates them whatever these flags
  // say.
  _playing = false;
  _emitting = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap the particle is dropped before any random draw, so the sequence does not advance.
  if (static_cast<int>(_particles.size()) >= _settings.maxParticles) return;
  float discAngle = NextRandom() * 2.0f * std::numbers::pi_v<float>;
  // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
  // radius, which encloses a quarter of the area.
  float discRadius = _settings.shapeRadius * std::sqrt(NextRandom());
  float tilt = glm::radians(std::clamp(_settings.shapeAngle, 0.0f, 90.0f)) * NextRandom();
  float around = NextRandom() * 2.0f * std::numbers::pi_v<float>;
  glm::vec3 offset(std::cos(discAngle) * discRadius, std::sin(discAngle) * discRadius, 0.0f);
  glm::vec3 direction(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));

  Particle p;
  p.lifetime = _settings.startLifetime;
  p.size = _settings.startSize;
  p.color = _settings.startColor;
  if (_settings.simulationSpace == ParticleSimulationSpace::World) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.Rotation() * direction * _settings.startSpeed;
  } else {
    p.position = offset;
    p.velocity = direction * _settings.startSpeed;
  }
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
  for (Particle& p : _particles) {
    p.age += deltaTime;
    p.position += p.velocity * deltaTime;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age + kEpsilon >= p.lifetime; });
}

void ParticleSystem::EmitOver(float deltaTime) {
  const float duration = std::max(kMinDuration, _settings.duration);
  float remaining = deltaTime;
  for (int cycle = 0; _emitting && remaining > kEpsilon && cycle < kMaxCyclesPerFrame; ++cycle) {
    // A step never crosses the cycle's end: with duration 1, time 0.9 and a delta of 0.3, a
    // looping system takes 0.1, wraps, then takes 0.2.
    float step = std::min(remaining, duration - _time);
    float from = _time;
    float to = _time + step;
    for (auto& b : _settings.bursts) {
      // A burst at 0.5 fires in the step ending at 0.5; the next step starts there and excludes
      // it, so it fires once per cycle.
      bool pending = _fresh ? b.time >= from : b.time > from + kEpsilon;
      if (pending && b.time <= to + kEpsilon) Emit(b.count);
    }
    _rateCarry += std::max(0.0f, _settings.rateOverTime) * step;
    // Fractions carry over: 10 per second over 0.25 s gives 2.5, so 2 are emitted and 0.5 waits
    // for the next step.
    int n = static_cast<int>(std::floor(_rateCarry + kEpsilon));
    _rateCarry = std::max(0.0f, _rateCarry - static_cast<float>(n));
    Emit(n);
    _fresh = false;
    _time = to;
    remaining -= step;
    if (_time + kEpsilon >= duration) {
      if (_settings.looping) {
        _time = 0.0f;
        _fresh = true;
      } else {
        _time = duration;
        _emitting = false;
      }
    }
  }
}

void ParticleSystem::OnFrame() {
  float dt = Time::DeltaTime();
  if (!(dt > 0.0f)) return;
  // Simulating first means particles emitted this frame start at age 0 and are not moved until the
  // next.
  Simulate(dt);
  if (_emitting) EmitOver(dt);
  // A finished cycle plays on until its last particle dies.
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::OnEnabled() {
  if (_settings.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisabled() { StopSelf(ParticleStopBehavior::StopEmittingAndClear); }

std::vector<ParticleBillboard> ParticleSystem::Billboards() const {
  std::vector<ParticleBillboard> out;
  out.reserve(_particles.size());
  const bool local = _settings.simulationSpace == ParticleSimulationSpace::Local;
  const Transform& t = GetTransform();
  for (const Particle& p : _particles) {
    const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    glm::vec4 color = p.color;
    // With endAlpha 0, a particle halfway through its life has its alpha multiplied by 0.5.
    color.a *= 1.0f + (_settings.endAlpha - 1.0f) * life;
    const float size = p.size * (1.0f + (_settings.endSize - 1.0f) * life);
    out.push_back({local ? t.TransformPoint(p.position) : p.position, size, color});
  }
  return out;
}

}  // namespace engine
