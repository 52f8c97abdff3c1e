#pragma once
// Signal checks shared by the clip and the output tests.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace audio_test {

// Sign changes per second over two: the frequency of a clean periodic signal. Samples within
// `threshold` of zero are skipped, so silence and dither count for nothing.
inline double ZeroCrossingFrequency(const std::vector<float>& samples, int sampleRate, float threshold = 1e-3f) {
  int crossings = 0;
  int lastSign = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) <= threshold) continue;
    int sign = samples[i] > 0 ? 1 : -1;
    if (lastSign != 0 && sign != lastSign) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
    lastSign = sign;
  }
  if (crossings < 2) return 0.0;
  double seconds = static_cast<double>(last - first) / sampleRate;
  return (crossings - 1) / 2.0 / seconds;
}

// The amplitude of one frequency in the signal (a single DFT bin).
inline double Magnitude(const std::vector<float>& samples, int sampleRate, double frequency) {
  double re = 0.0, im = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
    re += samples[i] * std::cos(phase);
    im += samples[i] * std::sin(phase);
  }
  return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(samples.size());
}

inline float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

}  // namespace audio_test
