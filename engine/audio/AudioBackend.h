#pragma once
// Where sounds go: OpenAL on a machine with a device, otherwise a backend that only records.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Given by the audio service, unique for the life of the process (0 means none).
using VoiceId = uint64_t;

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  float pitch = 1.0f;
  float gain = 1.0f;  // what reaches the output: volume, mute and the mixer groups together
  bool loop = false;
  // For the record: the source's volume (times a one-shot's scale), its group and the kind of play.
  float volume = 1.0f;
  std::string group;
  bool oneShot = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;
  // False when the voice could not start; it then never plays.
  virtual bool Start(VoiceId id, const VoiceStart& start) = 0;
  virtual void Stop(VoiceId id) = 0;
  virtual bool IsPlaying(VoiceId id) const = 0;
  virtual void SetGain(VoiceId id, float gain) = 0;
  virtual void SetPitch(VoiceId id, float pitch) = 0;
  virtual void SetLoop(VoiceId id, bool loop) = 0;
};

// Backends play between these pitches; the sources keep whatever they were given.
inline constexpr float kMinPlaybackPitch = 0.01f;
inline constexpr float kMaxPlaybackPitch = 3.0f;

}  // namespace engine
