#pragma once
// A sound source on an object: a clip with volume, pitch and loop, routed to a mixer group.
// Play restarts the clip; PlayOneShot layers a clip over whatever plays. Disabling the source
// (or its object) stops everything it plays.
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> clip) : _clip(std::move(clip)) {}
  // The authored settings copy; what plays stays with the original.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
  float Volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);  // applies to what plays now, one-shots too
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return _group; }
  void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // The clip or any one-shot still sounds.
  bool IsPlaying() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  struct OneShot {
    VoiceId id;
    float scale;
  };
  Audio::VoiceMix Mix(float scale) const;
  void ApplyMix();
  bool CanPlay(const char* what) const;

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = false;
  std::shared_ptr<AudioMixerGroup> _group;
  VoiceId _voice = 0;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
