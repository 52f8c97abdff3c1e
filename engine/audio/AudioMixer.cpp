/*
 * Keeps a tree of volume groups and turns their decibel settings into linear gains. Groups point
 * up to their parents, so an effective gain is found by walking to the root. SetFloat changes a
 * group through its exposed parameter and then has the audio service recompute the gains of
 * playing voices, because those were fixed when last sent to the backend.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// Adding decibels is multiplying gains: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
// The walk ends early once the gain is 0, since no parent can raise it again.
float AudioMixerGroup::EffectiveGain() const {
  float gain = AudioMixer::DecibelsToGain(_volumeDb);
  for (const AudioMixerGroup* g = _parent.get(); g && gain > 0.0f; g = g->_parent.get())
    gain *= AudioMixer::DecibelsToGain(g->_volumeDb);
  return gain;
}

AudioMixer::AudioMixer() : _master(std::make_shared<AudioMixerGroup>("Master", nullptr)) {
  // The root has to be in the list as well, because AddGroup looks up its default parent by name.
  _groups.push_back(_master);
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
  auto mixer = std::make_shared<AudioMixer>();
  mixer->SetAssetName("AudioMixer");
  mixer->AddGroup("Music");
  mixer->AddGroup("SFX");
  mixer->ExposeVolume("Music", "Music");
  mixer->ExposeVolume("SFX", "SFX");
  return mixer;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // The formula alone would give 0.0001 at -80 dB, not silence.
  if (std::isnan(decibels) || decibels <= kMinDecibels) return 0.0f;
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
  if (FindGroup(name)) throw std::invalid_argument("mixer group '" + name + "' exists already");
  auto above = FindGroup(parent);
  if (!above) throw std::invalid_argument("mixer group '" + parent + "' does not exist");
  auto group = std::make_shared<AudioMixerGroup>(name, above);
  _groups.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (auto& g : _groups)
    if (g->Name() == name) return g;
  return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, const std::string& group) {
  auto g = FindGroup(group);
  if (!g) throw std::invalid_argument("mixer group '" + group + "' does not exist");
  // Exposing a parameter name again points it at the new group.
  _exposed[parameter] = g;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  auto it = _exposed.find(parameter);
  // NaN is refused here because clamp would let it through into the stored volume.
  if (it == _exposed.end() || std::isnan(decibels)) return false;
  it->second->_volumeDb = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  Audio::RefreshGains();
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  auto it = _exposed.find(parameter);
  if (it == _exposed.end()) return false;
  decibels = it->second->_volumeDb;
  return true;
}

}  // namespace engine
