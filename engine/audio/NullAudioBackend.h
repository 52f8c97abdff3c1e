#pragma once
// The backend of machines without a sound device and of tests: it records every play, and a
// voice "plays" for its clip's length over the pitch in unscaled engine time.
#include "engine/audio/AudioBackend.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {

struct AudioPlayRecord {
  VoiceId voice = 0;
  std::string clip;  // the clip's asset name
  // Weak: a record of a play never keeps its clip (and the template that holds it) alive.
  std::weak_ptr<const AudioClip> clipRef;
  float pitch = 1.0f;
  float volume = 1.0f;
  float gain = 1.0f;
  std::string group;
  bool loop = false;
  bool oneShot = false;
  uint64_t frame = 0;  // the engine's frame count at the play
};

struct NullVoiceState {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playing = false;
};

class NullAudioBackend : public AudioBackend {
 public:
  std::string Name() const override { return "null"; }
  bool Start(VoiceId id, const VoiceStart& start) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id) const override;
  void SetGain(VoiceId id, float gain) override;
  void SetPitch(VoiceId id, float pitch) override;
  void SetLoop(VoiceId id, bool loop) override;

  // The most recent plays, oldest first: a machine without a sound device plays on for hours, so
  // the record keeps the last kMaxPlayRecords (at least) and forgets older ones.
  static constexpr std::size_t kMaxPlayRecords = 4096;
  const std::vector<AudioPlayRecord>& Plays() const { return _plays; }
  std::size_t PlayingCount() const;
  std::optional<NullVoiceState> Voice(VoiceId id) const;

 private:
  struct VoiceData {
    float length = 0.0f;
    double since = 0.0;       // unscaled time of the last pitch change
    double consumed = 0.0;    // clip seconds played before `since`
    float pitch = 1.0f;
    float gain = 1.0f;
    bool loop = false;
    bool stopped = false;
  };
  static double Now();
  bool Playing(const VoiceData& v) const;

  std::vector<AudioPlayRecord> _plays;
  std::map<VoiceId, VoiceData> _voices;
};

}  // namespace engine
