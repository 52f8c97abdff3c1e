/*
 * Checks generated audio clips by measuring their samples: tones, chords and noise are built, then
 * judged by length, peak, frequency content and fades. The measuring is done by the audio_test
 * helpers, so the tests need no sound device. The envelope that shapes the clips is also tested
 * alone, at chosen points in time.
 */
#include "tests/engine/audio/AudioTestSupport.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::Envelope;
using engine::Waveform;

struct ToneCase {
  const char* name;
  Waveform shape;
  float frequency;
};

void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }

class ToneShapes : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneShapes, SoundAtTheirFrequencyForTheirLengthAndFadeAtBothEnds) {
  const auto& c = GetParam();
  auto clip = AudioClip::Tone(c.frequency, 0.25f, c.shape, Envelope{}, 0.6f);
  EXPECT_EQ(clip->SampleRate(), 44100);
  // 0.25 s at 44100 samples per second.
  EXPECT_EQ(clip->SampleCount(), 11025u);
  EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
  // The allowance is 2 %, so 8.8 Hz for the 440 Hz sine.
  EXPECT_NEAR(audio_test::ZeroCrossingFrequency(clip->Samples(), clip->SampleRate()), c.frequency, c.frequency * 0.02);
  EXPECT_LE(audio_test::Peak(clip->Samples()), 0.6f + 1e-6f);
  EXPECT_GT(audio_test::Peak(clip->Samples()), 0.5f);
  EXPECT_EQ(clip->Samples().front(), 0.0f);
  EXPECT_LT(std::abs(clip->Samples().back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToneShapes,
                         ::testing::Values(ToneCase{"Sine440", Waveform::Sine, 440.0f},
                                           ToneCase{"Square220", Waveform::Square, 220.0f},
                                           ToneCase{"Triangle880", Waveform::Triangle, 880.0f},
                                           ToneCase{"Saw330", Waveform::Saw, 330.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The values are attack time, decay time, sustain level and release time, applied to a sound of 1
// s. At 0.15 s the decay is halfway from 1 to 0.5, giving 0.75. The release starts at 0.8 s, so at
// 0.9 s half of the 0.5 is left.
TEST(EnvelopeTest, RampsDecaysSustainsAndReleases) {
  Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  struct Point {
    float t;
    float gain;
  };
  for (auto p : {Point{0.0f, 0.0f}, Point{0.05f, 0.5f}, Point{0.1f, 1.0f}, Point{0.15f, 0.75f}, Point{0.5f, 0.5f},
                 Point{0.9f, 0.25f}, Point{1.0f, 0.0f}, Point{1.5f, 0.0f}})
    EXPECT_NEAR(e.GainAt(p.t, 1.0f), p.gain, 1e-5f) << p.t;
}

TEST(ChordTest, HoldsEveryNoteAndKeepsTheAmplitude) {
  // The flat envelope keeps the gain at 1, so a fade cannot lower the measured amplitudes. The two
  // notes share 0.8, which gives 0.4 each and keeps their sum within 0.8.
  auto chord = AudioClip::Chord({440.0f, 660.0f}, 0.5f, Waveform::Sine, Envelope{0.0f, 0.0f, 1.0f, 0.0f}, 0.8f);
  const auto& s = chord->Samples();
  EXPECT_NEAR(audio_test::Magnitude(s, 44100, 440.0), 0.4, 0.02);
  EXPECT_NEAR(audio_test::Magnitude(s, 44100, 660.0), 0.4, 0.02);
  // A frequency between the notes, where next to nothing may show up.
  EXPECT_LT(audio_test::Magnitude(s, 44100, 550.0), 0.02);
  EXPECT_LE(audio_test::Peak(s), 0.8f + 1e-6f);
}

TEST(NoiseTest, IsTheSameForASeedAndSpreadsOverTheRange) {
  auto a = AudioClip::Noise(0.1f, Envelope{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f, 7);
  auto b = AudioClip::Noise(0.1f, Envelope{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f, 7);
  auto c = AudioClip::Noise(0.1f, Envelope{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f, 8);
  EXPECT_EQ(a->Samples(), b->Samples());
  EXPECT_NE(a->Samples(), c->Samples());
  // Equal samples do not make the same clip: each one gets its own id.
  EXPECT_NE(a->Id(), b->Id());
  double mean = 0.0;
  for (float x : a->Samples()) mean += x;
  mean /= static_cast<double>(a->SampleCount());
  EXPECT_NEAR(mean, 0.0, 0.05);
  EXPECT_GT(audio_test::Peak(a->Samples()), 0.9f);
}

TEST(ToneTest, NonPositiveLengthsGiveEmptyClips) {
  EXPECT_EQ(AudioClip::Tone(440.0f, 0.0f)->SampleCount(), 0u);
  EXPECT_EQ(AudioClip::Tone(440.0f, -1.0f)->SampleCount(), 0u);
  // Comparisons with NaN are false, so a plain "length <= 0" test would let this one through.
  EXPECT_EQ(AudioClip::Noise(std::nanf(""))->SampleCount(), 0u);
}

}  // namespace
