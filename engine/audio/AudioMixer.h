#pragma once
// A mixer: a tree of groups under "Master", each with a volume in dB, and exposed parameters
// that name a group's volume. 0 dB is unity gain; -80 dB is silence.
#include "engine/core/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : _name(std::move(name)), _parent(std::move(parent)) {}

  const std::string& Name() const { return _name; }
  const std::shared_ptr<AudioMixerGroup>& Parent() const { return _parent; }
  float VolumeDecibels() const { return _volumeDb; }
  // The gain of this group times that of every group above it.
  float EffectiveGain() const;

 private:
  friend class AudioMixer;
  std::string _name;
  std::shared_ptr<AudioMixerGroup> _parent;
  float _volumeDb = 0.0f;
};

class AudioMixer : public Asset {
 public:
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  AudioMixer();
  // The game's mixer: "Music" and "SFX" under "Master", each exposed under its own name.
  static std::shared_ptr<AudioMixer> CreateDefault();

  // 10^(dB/20); -80 dB and below give exactly 0.
  static float DecibelsToGain(float decibels);

  // A new group under parent (default "Master"); an existing name or an unknown parent throws.
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parent = "Master");
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  const std::shared_ptr<AudioMixerGroup>& Master() const { return _master; }
  // Exposes the volume of a group under a parameter name; an unknown group throws.
  void ExposeVolume(const std::string& parameter, const std::string& group);

  // Clamped to [-80, 20] dB; playing sounds take the new gain at once. False for an unknown name.
  bool SetFloat(const std::string& parameter, float decibels);
  bool GetFloat(const std::string& parameter, float& decibels) const;

 private:
  std::shared_ptr<AudioMixerGroup> _master;
  std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>> _exposed;
};

}  // namespace engine
