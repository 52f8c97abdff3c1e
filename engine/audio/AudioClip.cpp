/*
 * Builds mono clips in memory by computing each sample from a waveform or a noise generator,
 * shaping it with an envelope and clamping it to [-1, 1]. Tone and Chord share one synthesis
 * routine, a tone being a chord of one frequency, while Noise runs its own loop. Each constructed
 * clip takes the next id from an atomic counter, so clips can be built on several threads without
 * sharing an id.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::atomic<uint64_t> g_nextClipId{1};

std::size_t SampleCountFor(float seconds, int sampleRate) {
  // Written as a negation so that NaN gives an empty clip too, as zero and negative lengths do.
  if (!(seconds > 0.0f)) return 0;
  return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

// Phase counts cycles, not radians; taking off the floor leaves the position within one cycle, for
// negative phases too. The triangle runs from -1 at 0 through 0 at 0.25 to 1 at 0.5, then back
// down.
float Wave(Waveform shape, double phase) {
  double p = phase - std::floor(phase);
  switch (shape) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
    case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
  }
  return 0.0f;
}

std::vector<float> Synthesise(const std::vector<float>& frequencies, float seconds, Waveform shape,
                              const Envelope& envelope, float amplitude, int rate) {
  std::vector<float> samples(SampleCountFor(seconds, rate), 0.0f);
  if (frequencies.empty()) return samples;
  // Splitting the amplitude keeps the sum within it even when all waves peak together: two
  // frequencies at 0.5 get 0.25 each.
  const float perVoice = amplitude / static_cast<float>(frequencies.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    float sum = 0.0f;
    for (float f : frequencies) sum += Wave(shape, f * t);
    samples[i] = std::clamp(sum * perVoice * envelope.GainAt(static_cast<float>(t), seconds), -1.0f, 1.0f);
  }
  return samples;
}

}  // namespace

float Envelope::GainAt(float t, float length) const {
  if (t < 0.0f || t > length) return 0.0f;
  float gain = std::clamp(sustain, 0.0f, 1.0f);
  if (attack > 0.0f && t < attack) {
    gain = t / attack;
  } else if (decay > 0.0f && t < attack + decay) {
    gain = 1.0f - (1.0f - gain) * ((t - attack) / decay);
  }
  if (release > 0.0f && length - t < release) gain *= std::max(0.0f, length - t) / release;
  return gain;
}

// A rate below 1 becomes 1, so Length never divides by zero.
AudioClip::AudioClip(std::vector<float> samples, int sampleRate, std::string name)
    : _samples(std::move(samples)), _sampleRate(std::max(1, sampleRate)), _id(g_nextClipId++) {
  SetAssetName(std::move(name));
}

float AudioClip::Length() const { return static_cast<float>(static_cast<double>(_samples.size()) / _sampleRate); }

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, Waveform shape, const Envelope& envelope,
                                           float amplitude) {
  return std::make_shared<AudioClip>(
      Synthesise({frequency}, seconds, shape, envelope, amplitude, kDefaultSampleRate), kDefaultSampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Chord(const std::vector<float>& frequencies, float seconds, Waveform shape,
                                            const Envelope& envelope, float amplitude) {
  return std::make_shared<AudioClip>(Synthesise(frequencies, seconds, shape, envelope, amplitude, kDefaultSampleRate),
                                     kDefaultSampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Noise(float seconds, const Envelope& envelope, float amplitude, uint32_t seed) {
  std::vector<float> samples(SampleCountFor(seconds, kDefaultSampleRate));
  // Xorshift never leaves a zero state, so seed 0 is swapped for a fixed nonzero one; otherwise
  // every sample would be the same.
  uint32_t state = seed ? seed : 0x9E3779B9u;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // xorshift32: fixed sequence per seed on every platform, unlike the standard distributions.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^32 and stretching maps the state onto -1 to 1; a state of 2^31 gives 0.
    float white = static_cast<float>(state) / 4294967296.0f * 2.0f - 1.0f;
    float t = static_cast<float>(static_cast<double>(i) / kDefaultSampleRate);
    samples[i] = std::clamp(white * amplitude * envelope.GainAt(t, seconds), -1.0f, 1.0f);
  }
  return std::make_shared<AudioClip>(std::move(samples), kDefaultSampleRate);
}

}  // namespace engine
