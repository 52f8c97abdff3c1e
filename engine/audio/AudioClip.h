#pragma once
// A sound as mono PCM samples in [-1, 1]. The game's sounds are synthesised at start from tones,
// noises and chords, so they exist on every machine and in every test.
#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is a level in [0, 1]. The release ends the clip,
// so a clip fades to silence instead of clicking off.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;

  // The gain at time t of a clip that lasts `length` seconds.
  float GainAt(float t, float length) const;
};

class AudioClip : public Asset {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  AudioClip(std::vector<float> samples, int sampleRate = kDefaultSampleRate, std::string name = {});

  static std::shared_ptr<AudioClip> Tone(float frequency, float seconds, Waveform shape = Waveform::Sine,
                                         const Envelope& envelope = {}, float amplitude = 0.5f);
  // White noise from its own seeded generator: the same seed gives the same samples.
  static std::shared_ptr<AudioClip> Noise(float seconds, const Envelope& envelope = {}, float amplitude = 0.5f,
                                          uint32_t seed = 1);
  // The tones of every frequency together, scaled so the sum keeps the amplitude.
  static std::shared_ptr<AudioClip> Chord(const std::vector<float>& frequencies, float seconds,
                                          Waveform shape = Waveform::Sine, const Envelope& envelope = {},
                                          float amplitude = 0.5f);

  const std::vector<float>& Samples() const { return _samples; }
  int SampleRate() const { return _sampleRate; }
  std::size_t SampleCount() const { return _samples.size(); }
  float Length() const;  // seconds
  // Unique for the life of the process; backends key their buffers on it.
  uint64_t Id() const { return _id; }

 private:
  std::vector<float> _samples;
  int _sampleRate;
  uint64_t _id;
};

}  // namespace engine
