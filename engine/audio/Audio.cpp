/*
 * Runs all sound through one process-wide backend and remembers the mix of each voice it starts.
 * Play turns a mix into a gain, starts the voice and records the mix under its id; SetMix and
 * RefreshGains later recompute gains from that record. Replacing the backend empties the record.
 * The state has no lock, so calls must not overlap across threads.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  std::unordered_map<VoiceId, Audio::VoiceMix> voices;
  // Starts at 1 because 0 means no voice. Install leaves it alone, so an id from an earlier
  // backend never names a new voice.
  VoiceId nextId = 1;
};

AudioState& State() {
  static AudioState state;
  return state;
}

void Install(std::unique_ptr<AudioBackend> backend) {
  auto& s = State();
  s.voices.clear();
  s.backend.reset();  // the old device closes before a new one opens
  s.backend = std::move(backend);
}

// Drops finished voices. It dereferences the backend, so callers go through Backend() first, which
// creates one if needed.
void Prune() {
  auto& s = State();
  std::erase_if(s.voices, [&](const auto& entry) { return !s.backend->IsPlaying(entry.first); });
}

}  // namespace

// Negative volume counts as 0: volume 0.5 in a group with effective gain 0.5 gives 0.25, and -1
// gives 0.
float Audio::VoiceMix::Gain() const {
  if (mute) return 0.0f;
  float gain = std::max(0.0f, volume);
  return group ? gain * group->EffectiveGain() : gain;
}

AudioBackend& Audio::Start(AudioBackendChoice choice) {
  std::unique_ptr<AudioBackend> backend;
  if (choice != AudioBackendChoice::Null) {
    // Closes the current device before the attempt to open another.
    Install(nullptr);
    backend = OpenALAudioBackend::TryOpen();
    if (!backend) Log::Info("Audio: no sound device found; the game plays silently");
  }
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  Install(std::move(backend));
  return *State().backend;
}

NullAudioBackend& Audio::UseNullBackend() {
  auto backend = std::make_unique<NullAudioBackend>();
  NullAudioBackend& ref = *backend;
  Install(std::move(backend));
  return ref;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  Install(std::move(backend));
}

AudioBackend& Audio::Backend() {
  auto& s = State();
  if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
  return *s.backend;
}

NullAudioBackend* Audio::Recorder() { return dynamic_cast<NullAudioBackend*>(&Backend()); }

void Audio::Shutdown() { UseNullBackend(); }

VoiceId Audio::Play(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, bool oneShot,
                    const VoiceMix& mix) {
  if (!clip) return 0;
  AudioBackend& backend = Backend();
  // One-shots may end without a Stop call; pruning here keeps the table from growing with each
  // play.
  Prune();
  auto& s = State();
  VoiceId id = s.nextId++;
  VoiceStart start;
  start.clip = std::move(clip);
  start.pitch = pitch;
  start.gain = mix.Gain();
  start.loop = loop;
  start.volume = mix.volume;
  start.group = mix.group ? mix.group->Name() : std::string();
  start.oneShot = oneShot;
  // A failed start uses up its id but leaves no entry.
  if (!backend.Start(id, start)) return 0;
  s.voices[id] = mix;
  return id;
}

void Audio::Stop(VoiceId id) {
  if (!id) return;
  Backend().Stop(id);
  State().voices.erase(id);
}

bool Audio::IsPlaying(VoiceId id) { return id && Backend().IsPlaying(id); }

void Audio::SetMix(VoiceId id, const VoiceMix& mix) {
  auto& s = State();
  auto it = s.voices.find(id);
  if (it == s.voices.end()) return;
  it->second = mix;
  Backend().SetGain(id, mix.Gain());
}

void Audio::SetPitch(VoiceId id, float pitch) {
  if (id) Backend().SetPitch(id, pitch);
}

void Audio::SetLoop(VoiceId id, bool loop) {
  if (id) Backend().SetLoop(id, loop);
}

void Audio::RefreshGains() {
  AudioBackend& backend = Backend();
  Prune();
  for (auto& [id, mix] : State().voices) backend.SetGain(id, mix.Gain());
}

}  // namespace engine
