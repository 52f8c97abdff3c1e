/*
 * Plays one main voice and a list of layered one-shots through the audio service, holding only
 * their ids. Changes to volume, mute or group are sent to both kinds as a fresh mix, and pitch
 * goes to both as well, while loop reaches the main voice alone. Being disabled, destroyed or
 * destructed stops everything the source started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

// The voice id and the one-shots keep their empty defaults; if they were copied, destroying the
// copy would stop the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _mute(other._mute),
      _playOnAwake(other._playOnAwake),
      _group(other._group) {}

AudioSource::~AudioSource() {
  // Objects torn down with their engine get no OnDestroyed; their sounds end here.
  Audio::Stop(_voice);
  for (auto& shot : _oneShots) Audio::Stop(shot.id);
}

Audio::VoiceMix AudioSource::Mix(float scale) const { return {_volume * scale, _mute, _group}; }

void AudioSource::ApplyMix() {
  if (_voice) Audio::SetMix(_voice, Mix(1.0f));
  // Each one-shot keeps its own scale so that a later volume change preserves it: scale 0.5 at
  // volume 0.5 gives 0.25, and at volume 1 gives 0.5.
  for (auto& shot : _oneShots) Audio::SetMix(shot.id, Mix(shot.scale));
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyMix();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyMix();
}

void AudioSource::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
  _group = std::move(group);
  ApplyMix();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  Audio::SetPitch(_voice, pitch);
  for (auto& shot : _oneShots) Audio::SetPitch(shot.id, pitch);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  Audio::SetLoop(_voice, loop);
}

// The text passed in completes the warning, so it has to read as a verb phrase.
bool AudioSource::CanPlay(const char* what) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("Cannot {} a disabled audio source on '{}'", what, Object().Name());
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  // The old voice ends before the clip is checked, so playing with no clip set silences the
  // source's main voice. One-shots carry on.
  Audio::Stop(_voice);
  _voice = 0;
  if (!_clip) return;
  _voice = Audio::Play(_clip, _pitch, _loop, false, Mix(1.0f));
}

void AudioSource::Stop() {
  Audio::Stop(_voice);
  _voice = 0;
  for (auto& shot : _oneShots) Audio::Stop(shot.id);
  _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("PlayOneShot on '{}' was given no clip", Object().Name());
    return;
  }
  if (!CanPlay("play a one-shot on")) return;
  // Ended one-shots are dropped here, which keeps the list from growing with every shot fired.
  std::erase_if(_oneShots, [](const OneShot& shot) { return !Audio::IsPlaying(shot.id); });
  float scale = std::max(0.0f, volumeScale);
  // A failed start returns 0 and is not added to the list.
  if (VoiceId id = Audio::Play(clip, _pitch, false, true, Mix(scale))) _oneShots.push_back({id, scale});
}

bool AudioSource::IsPlaying() const {
  if (Audio::IsPlaying(_voice)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(), [](const OneShot& shot) { return Audio::IsPlaying(shot.id); });
}

void AudioSource::OnEnabled() {
  // Applies at each enabling, so turning the source off and on again restarts the clip.
  if (_playOnAwake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() { Stop(); }

}  // namespace engine
