// What reaches the speakers: OpenAL Soft's wave-file writer stands in for a sound card, and the
// file it writes is read back. Skipped where OpenAL cannot open that device.
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace {

using engine_test::EngineTest;

struct Wave {
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // the first channel
};

uint32_t Le32(const std::vector<char>& b, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}
uint16_t Le16(const std::vector<char>& b, std::size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// 16-bit PCM, plain or extensible; the data size comes from the file when the header lacks it.
std::optional<Wave> ReadWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Wave w;
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = Le32(b, at + 4);
    std::size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && body + 16 <= b.size()) {
      w.channels = Le16(b, body + 2);
      w.sampleRate = static_cast<int>(Le32(b, body + 4));
      bits = Le16(b, body + 14);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (bits != 16 || w.channels < 1) return std::nullopt;
      std::size_t end = std::min<std::size_t>(b.size(), size ? body + size : b.size());
      std::size_t frame = 2u * static_cast<std::size_t>(w.channels);
      for (std::size_t i = body; i + frame <= end; i += frame)
        w.samples.push_back(static_cast<int16_t>(Le16(b, i)) / 32768.0f);
      return w;
    }
    at = body + size + (size & 1u);
  }
  return std::nullopt;
}

class OpenALWaveOutput : public EngineTest {
 protected:
  OpenALWaveOutput() {
    std::string pattern = (std::filesystem::temp_directory_path() / "forgerun-openal-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    wav = dir / "speakers.wav";
    std::ofstream conf(dir / "alsoft.conf");
    conf << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
         << "[wave]\nfile = " << wav.string() << "\n";
  }
  ~OpenALWaveOutput() override {
    engine::Audio::UseNullBackend();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::filesystem::path dir;
  std::filesystem::path wav;
};

TEST_F(OpenALWaveOutput, APlayedToneReachesTheDeviceAtItsFrequency) {
  setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  auto backend = engine::OpenALAudioBackend::TryOpen();
  if (!backend) GTEST_SKIP() << "OpenAL opened no device";
  // OpenAL reads its configuration once per process: another device may have opened instead.
  if (!std::filesystem::exists(wav)) GTEST_SKIP() << "OpenAL did not open the wave-file writer";
  engine::Audio::UseBackend(std::move(backend));

  auto& source = Make("Speaker").AddComponent<engine::AudioSource>(engine::AudioClip::Tone(440.0f, 0.3f));
  source.SetVolume(0.8f);
  source.Play();
  ASSERT_TRUE(source.IsPlaying());
  // The writer mixes in real time; wait (bounded) for the tone to play out, then a little more.
  for (int i = 0; i < 300 && source.IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(source.IsPlaying());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  engine::Audio::UseNullBackend();  // closing the device completes the file

  auto wave = ReadWave(wav);
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->channels, 1);
  EXPECT_EQ(wave->sampleRate, 44100);
  ASSERT_GT(wave->samples.size(), 44100u * 3 / 10);
  EXPECT_GT(audio_test::Peak(wave->samples), 0.1f);
  EXPECT_NEAR(audio_test::ZeroCrossingFrequency(wave->samples, wave->sampleRate, 0.01f), 440.0, 440.0 * 0.05);
}

// Probing for a device writes nothing of the sound library's or the audio library's to the console
// (on a machine without a sound device they would report every step that failed).
TEST(OpenALProbe, WritesNothingOfTheLibrariesToTheConsole) {
  setenv("ALSOFT_DRIVERS", "alsa", 1);
  std::fflush(stderr);
  std::string pattern = (std::filesystem::temp_directory_path() / "forgerun-stderr-XXXXXX").string();
  const int captured = mkstemp(pattern.data());
  ASSERT_GE(captured, 0);
  const int saved = dup(2);
  dup2(captured, 2);
  auto backend = engine::OpenALAudioBackend::TryOpen();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(captured);
  std::ifstream in(pattern);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(pattern);
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
  EXPECT_EQ(text.find("AL lib"), std::string::npos) << text;
}

}  // namespace
