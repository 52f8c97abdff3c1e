/*
 * Checks how audio sources and the mixer decide what is heard, by reading the null backend's
 * record of plays and its live voices instead of real sound. A source passes its clip, pitch,
 * volume and group to the backend, and the mixer's group gains are multiplied in. Later changes to
 * source or mixer must reach voices that already play. Time moves only when the driver steps, in
 * frames of 0.05 s, so clip lengths can be checked to the frame.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::NullAudioBackend;
using engine::SceneObject;
using engine_test::EngineTest;

struct DecibelCase {
  float decibels;
  float gain;
};

class MixerDecibels : public ::testing::TestWithParam<DecibelCase> {};

TEST_P(MixerDecibels, GiveTheGainOfTenToTheTwentieth) {
  EXPECT_NEAR(AudioMixer::DecibelsToGain(GetParam().decibels), GetParam().gain, 1e-4f);
}

// The gain is 10^(dB/20): -6 dB gives 10^-0.3, or 0.50119. From -80 dB down the gain is 0 instead,
// while -79.9 dB still follows the formula.
INSTANTIATE_TEST_SUITE_P(Cases, MixerDecibels,
                         ::testing::Values(DecibelCase{0.0f, 1.0f}, DecibelCase{-6.0f, 0.50119f},
                                           DecibelCase{-20.0f, 0.1f}, DecibelCase{6.0f, 1.99526f},
                                           DecibelCase{-79.9f, 1.0116e-4f}, DecibelCase{-80.0f, 0.0f},
                                           DecibelCase{-200.0f, 0.0f}));

TEST(AudioMixerTest, ExposesMusicAndSfxClampsAndRejectsUnknownNames) {
  auto mixer = AudioMixer::CreateDefault();
  // Starts at a value other than the expected 0, so the check below shows that GetFloat wrote to
  // it.
  float db = 1.0f;
  ASSERT_TRUE(mixer->GetFloat("Music", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer->SetFloat("SFX", -80.0f));
  EXPECT_TRUE(mixer->GetFloat("SFX", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_EQ(mixer->FindGroup("SFX")->EffectiveGain(), 0.0f);
  EXPECT_EQ(mixer->FindGroup("Music")->EffectiveGain(), 1.0f);
  // Out of range is not an error: the call succeeds and the value is held at -80. Only an unknown
  // name makes it return false.
  EXPECT_TRUE(mixer->SetFloat("Music", -300.0f));
  EXPECT_TRUE(mixer->GetFloat("Music", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_FALSE(mixer->SetFloat("Voice", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("Voice", db));
  EXPECT_THROW(mixer->AddGroup("Music"), std::invalid_argument);
  // Fails for its parent: no group is called "Ambience".
  EXPECT_THROW(mixer->AddGroup("Steps", "Ambience"), std::invalid_argument);
}

TEST(AudioMixerTest, AGroupSoundsAtTheProductOfEveryGroupAboveIt) {
  auto mixer = AudioMixer::CreateDefault();
  mixer->AddGroup("Footsteps", "SFX");
  mixer->ExposeVolume("Master", "Master");
  mixer->SetFloat("Master", -6.0f);
  mixer->SetFloat("SFX", -6.0f);
  // Footsteps sits under SFX, which sits under Master, so two cuts of -6 dB multiply to about
  // 0.251. Music has only the Master cut.
  EXPECT_NEAR(mixer->FindGroup("Footsteps")->EffectiveGain(), 0.50119f * 0.50119f, 1e-4f);
  EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), 0.50119f, 1e-4f);
}

// Twentieth-second frames; the null backend plays in unscaled time.
class AudioSourceTest : public EngineTest {
 protected:
  // The clips below have their initializers run before this body, so they can be named here. The
  // names are what the backend's records show.
  AudioSourceTest() : recorder(Audio::UseNullBackend()) {
    driver.SetFrameDelta(0.05f);
    hit->SetAssetName("hit");
    coin->SetAssetName("coin");
  }
  ~AudioSourceTest() override { Audio::UseNullBackend(); }

  // Each call makes a new object, so sources from several calls share nothing but the clip and the
  // mixer.
  AudioSource& MakeSource(const std::string& group = "SFX") {
    SceneObject& o = Make("Speaker");
    auto& source = o.AddComponent<AudioSource>(hit);
    if (!group.empty()) source.SetOutputGroup(mixer->FindGroup(group));
    return source;
  }

  NullAudioBackend& recorder;
  std::shared_ptr<AudioMixer> mixer = AudioMixer::CreateDefault();
  // Lasts ten frames at normal pitch; coin lasts four.
  std::shared_ptr<AudioClip> hit = AudioClip::Tone(440.0f, 0.5f);
  std::shared_ptr<AudioClip> coin = AudioClip::Tone(880.0f, 0.2f);
};

TEST_F(AudioSourceTest, TheNullBackendRecordsEveryPlayWithClipPitchVolumeAndGroup) {
  AudioSource& source = MakeSource();
  source.SetPitch(1.2f);
  source.SetVolume(0.5f);
  mixer->SetFloat("SFX", -6.0f);
  driver.Step(2);
  source.Play();
  source.PlayOneShot(coin, 0.5f);
  const auto& plays = recorder.Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "hit");
  EXPECT_EQ(plays[0].clipRef.lock(), hit);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  // The volume field holds the source's own setting, while gain also includes the mixer: 0.5 *
  // 0.50119, or about 0.25.
  EXPECT_NEAR(plays[0].gain, 0.5f * 0.50119f, 1e-4f);
  EXPECT_EQ(plays[0].group, "SFX");
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_EQ(plays[0].frame, 2u);
  EXPECT_EQ(plays[1].clip, "coin");
  EXPECT_FLOAT_EQ(plays[1].pitch, 1.2f);
  // The one-shot's scale multiplies the source's volume: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
  EXPECT_TRUE(plays[1].oneShot);
}

// Hours on a machine without a sound device: the record stays bounded and keeps no clip alive.
TEST_F(AudioSourceTest, TheNullBackendsRecordIsBoundedAndHoldsNoClip) {
  AudioSource& source = MakeSource();
  std::weak_ptr<AudioClip> gone;
  {
    auto once = AudioClip::Tone(220.0f, 0.05f);
    gone = once;
    source.PlayOneShot(once);
  }
  // No frame has run since the play, so neither the record nor the voice may own the clip.
  EXPECT_TRUE(gone.expired()) << "a record kept its clip";
  for (std::size_t i = 0; i < 3 * NullAudioBackend::kMaxPlayRecords; ++i) {
    // Fifteen frames are 0.75 s, well over the coin's 0.2 s, so no more than 64 voices are ever
    // live at once.
    if (i % 64 == 0) driver.Step(15);  // the earlier coins have ended
    source.PlayOneShot(coin);
  }
  EXPECT_GE(recorder.Plays().size(), NullAudioBackend::kMaxPlayRecords);
  // The upper bound is twice the limit, which lets the backend drop old records in batches. The
  // newest must still be there.
  EXPECT_LE(recorder.Plays().size(), 2 * NullAudioBackend::kMaxPlayRecords);
  EXPECT_EQ(recorder.Plays().back().clipRef.lock(), coin);
}

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestartsTheClip) {
  AudioSource& source = MakeSource();
  source.PlayOneShot(hit);
  source.PlayOneShot(hit);
  source.PlayOneShot(coin);
  EXPECT_EQ(recorder.PlayingCount(), 3u);
  source.Play();
  source.Play();
  EXPECT_EQ(recorder.PlayingCount(), 4u);  // the clip once, over three one-shots
  EXPECT_TRUE(source.IsPlaying());
  // Stop ends the one-shots too, not only the clip started by Play. The record still counts all
  // five calls, the restart included.
  source.Stop();
  EXPECT_EQ(recorder.PlayingCount(), 0u);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(recorder.Plays().size(), 5u);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverThePitchInUnscaledTime) {
  struct Case {
    float pitch;
    bool loop;
    int framesStillPlaying;  // it has stopped one frame later (unless it loops)
  };
  // The clip lasts 0.5 s. At pitch 2 it takes 0.25 s, or five frames, so it still plays after
  // four; at pitch 0.5 it takes twenty. The looping case runs 2 s, four times its length.
  for (auto c : {Case{1.0f, false, 9}, Case{2.0f, false, 4}, Case{0.5f, false, 19}, Case{1.0f, true, 40}}) {
    AudioSource& source = MakeSource();
    source.SetPitch(c.pitch);
    source.SetLoop(c.loop);
    // With game time frozen, the clip can only end if it runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    source.Play();
    driver.Step(c.framesStillPlaying);
    EXPECT_TRUE(source.IsPlaying()) << c.pitch;
    driver.Step(1);
    EXPECT_EQ(source.IsPlaying(), c.loop) << c.pitch;
    engine::DestroyNow(source.Object());
  }
}

TEST_F(AudioSourceTest, MixerVolumeMuteAndPitchReachWhatPlaysNow) {
  AudioSource& music = MakeSource("Music");
  music.SetLoop(true);
  music.Play();
  AudioSource& sfx = MakeSource("SFX");
  sfx.PlayOneShot(hit);
  // Goes from a play's index in the record to its live voice: 0 is the music, 1 the effect. No
  // frame is stepped in this test, so both voices are still there to be read.
  auto gain = [&](std::size_t play) { return recorder.Voice(recorder.Plays()[play].voice)->gain; };

  mixer->SetFloat("SFX", -80.0f);
  EXPECT_EQ(gain(1), 0.0f);
  EXPECT_EQ(gain(0), 1.0f);
  mixer->SetFloat("SFX", 0.0f);
  EXPECT_EQ(gain(1), 1.0f);
  music.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(gain(0), 0.25f);
  music.SetMute(true);
  EXPECT_EQ(gain(0), 0.0f);
  // Muting leaves the volume setting alone, so 0.25 comes back.
  music.SetMute(false);
  EXPECT_FLOAT_EQ(gain(0), 0.25f);
  sfx.SetPitch(1.5f);
  EXPECT_FLOAT_EQ(recorder.Voice(recorder.Plays()[1].voice)->pitch, 1.5f);
  EXPECT_EQ(recorder.Voice(recorder.Plays()[0].voice)->pitch, 1.0f);
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
  AudioSource& source = MakeSource();
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot(hit);
  EXPECT_TRUE(recorder.Plays().empty());
  // One warning for each refused call.
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 2u);

  source.SetEnabled(true);
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(coin);
  source.Object().SetActive(false);
  EXPECT_EQ(recorder.PlayingCount(), 0u);

  // Play-on-awake also takes effect when the object is activated again, not just the first time.
  source.SetPlayOnAwake(true);
  source.Object().SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  engine::Destroy(source.Object());
  // Destroy is deferred, so the voice is checked after the next frame.
  driver.Step(1);
  EXPECT_EQ(recorder.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, ATemplateCopiesItsSettingsButNotWhatPlays) {
  auto tpl = engine::ObjectTemplate::Build([&] {
    auto root = std::make_unique<SceneObject>("Pickup");
    auto& s = root->AddComponent<AudioSource>(coin);
    s.SetVolume(0.7f);
    s.SetOutputGroup(mixer->FindGroup("SFX"));
    return root;
  });
  SceneObject& a = eng.Instantiate(*tpl);
  a.GetComponent<AudioSource>()->Play();
  // Copies a live object whose source is playing. The copy shares the clip and the group but has
  // no voice, so stopping it must leave the original playing.
  SceneObject& b = eng.Instantiate(a);
  auto* copy = b.GetComponent<AudioSource>();
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_EQ(copy->Clip(), coin);
  EXPECT_FLOAT_EQ(copy->Volume(), 0.7f);
  EXPECT_EQ(copy->OutputGroup(), mixer->FindGroup("SFX"));
  copy->Stop();
  EXPECT_TRUE(a.GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
