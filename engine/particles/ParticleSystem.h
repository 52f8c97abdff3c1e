#pragma once
// A particle effect: emits particles by rate and bursts while it plays, ages and moves them in
// scaled time, and describes them as billboards for the renderer. Settings are authored on the
// template and copied with it; the particles themselves are not.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleSystemSettings {
  float duration = 5.0f;  // one cycle, seconds
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object or the component is enabled
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts{};
  // Particles leave a disc of this radius around the object, within a cone of this half-angle
  // (degrees) around its forward (+Z) axis.
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;
  // What a particle's alpha and size are multiplied by at the end of its life, eased from 1 at
  // its start: 0 fades it out.
  float endAlpha = 1.0f;
  float endSize = 1.0f;
  uint32_t randomSeed = 1;
};

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  glm::vec4 color{1.0f};
};

// What a renderer draws for one particle: a camera-facing square.
struct ParticleBillboard {
  glm::vec3 position{0.0f};  // world
  float size = 1.0f;
  glm::vec4 color{1.0f};
};

class ParticleSystem : public Component {
 public:
  ParticleSystem() : _random(Seed()) {}
  explicit ParticleSystem(ParticleSystemSettings settings) : _settings(std::move(settings)), _random(Seed()) {}
  ParticleSystem(const ParticleSystem& other) : Component(other), _settings(other._settings), _random(Seed()) {}

  ParticleSystemSettings& Settings() { return _settings; }
  const ParticleSystemSettings& Settings() const { return _settings; }

  // A stopped system starts its cycle again; a playing one carries on. With children: every
  // active particle system under this object too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a non-looping cycle has ended and its particles have died.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  // Playing, or particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  // Seconds into the current cycle.
  float SystemTime() const { return _time; }
  std::size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  std::vector<ParticleBillboard> Billboards() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  uint32_t Seed() const { return _settings.randomSeed ? _settings.randomSeed : 0x9E3779B9u; }
  float NextRandom();  // [0, 1)
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void Simulate(float deltaTime);
  void EmitOver(float deltaTime);
  void EmitOne();

  ParticleSystemSettings _settings;
  uint32_t _random;
  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  bool _fresh = false;  // no time has passed in this cycle yet: bursts at 0 are still due
  float _time = 0.0f;
  float _rateCarry = 0.0f;
};

}  // namespace engine
