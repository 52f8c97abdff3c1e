#pragma once
// The engine-wide audio service: one backend for the whole process, chosen at start, and the
// voices that sources play through it. Until something starts it, the null backend is used,
// so tests and headless runs never open a device.
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

class AudioMixerGroup;
class NullAudioBackend;

enum class AudioBackendChoice { Auto, OpenAL, Null };

class Audio {
 public:
  // Auto and OpenAL open the default OpenAL device and fall back to the null backend when none
  // opens. Sounds playing on the previous backend stop.
  static AudioBackend& Start(AudioBackendChoice choice = AudioBackendChoice::Auto);
  // A fresh recording backend (tests force it).
  static NullAudioBackend& UseNullBackend();
  static void UseBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& Backend();
  // The current backend when it is the null one, else null.
  static NullAudioBackend* Recorder();
  // Stops everything and closes the device; the null backend takes over.
  static void Shutdown();

  // ---- voices, for sources
  struct VoiceMix {
    float volume = 1.0f;
    bool mute = false;
    std::shared_ptr<const AudioMixerGroup> group;
    float Gain() const;
  };
  static VoiceId Play(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, bool oneShot, const VoiceMix& mix);
  static void Stop(VoiceId id);
  static bool IsPlaying(VoiceId id);
  static void SetMix(VoiceId id, const VoiceMix& mix);
  static void SetPitch(VoiceId id, float pitch);
  static void SetLoop(VoiceId id, bool loop);
  // Gives every playing voice the gain of its mix again (a mixer parameter changed).
  static void RefreshGains();
};

}  // namespace engine
