/*
 * Plays clips through OpenAL on one device and one context, which stays current from a successful
 * open until destruction. Starting a voice first sweeps out sources that have ended, then fetches
 * or builds the clip's sample buffer, and finally creates a source that plays it. The later calls
 * look that source up by voice id and do nothing, or answer false, once it is gone. Buffers are
 * shared between voices and outlive them, staying until the backend is destroyed.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include "engine/log/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Probing for a device on a machine without sound makes the sound library report every step that
// failed; the outcome is the one line the caller writes. The library reports as usual afterwards.
ALCdevice* OpenDeviceQuietly(const char* deviceName) {
  // The audio library's own log stays off unless asked for (ALSOFT_LOGLEVEL set by the user).
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // The handler is global to the process, so it is replaced only around the open call; nullptr
  // brings back ALSA's default one.
  snd_lib_error_set_handler(&IgnoreAlsaError);
  ALCdevice* device = alcOpenDevice(deviceName);
  snd_lib_error_set_handler(nullptr);
  return device;
}

}  // namespace

struct OpenALAudioBackend::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::TryOpen(const char* deviceName) {
  ALCdevice* device = OpenDeviceQuietly(deviceName);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // A failure here unwinds in reverse: the context, if one was made, goes before the device it
  // belongs to.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  auto handles = std::make_unique<Handles>();
  handles->device = device;
  handles->context = context;
  Log::Info("Audio output: {}", alcGetString(device, ALC_DEVICE_SPECIFIER));
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(handles)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Handles> handles) : _al(std::move(handles)) {}

OpenALAudioBackend::~OpenALAudioBackend() {
  // The al* calls below act on the current context, so this backend's own must be current. Sources
  // go before buffers because OpenAL refuses to delete a buffer still attached to a source.
  alcMakeContextCurrent(_al->context);
  for (auto& [id, source] : _sources) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer);
  // A context must not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_al->context);
  // Closing the device flushes what it wrote (the wave-file writer finishes its header here).
  alcCloseDevice(_al->device);
}

unsigned OpenALAudioBackend::BufferFor(const AudioClip& clip) {
  auto it = _buffers.find(clip.Id());
  if (it != _buffers.end()) return it->second;
  std::vector<int16_t> pcm(clip.SampleCount());
  const auto& samples = clip.Samples();
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  ALuint buffer = 0;
  // Clears any older error, so the check below covers only these two calls.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip.SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  _buffers[clip.Id()] = buffer;
  return buffer;
}

// Ended sources stay allocated until the next start runs this sweep. Looping sources never reach
// AL_STOPPED by themselves and are kept.
void OpenALAudioBackend::ReleaseFinished() {
  for (auto it = _sources.begin(); it != _sources.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      alDeleteSources(1, &it->second);
      it = _sources.erase(it);
    } else {
      ++it;
    }
  }
}

bool OpenALAudioBackend::Start(VoiceId id, const VoiceStart& start) {
  if (!start.clip || start.clip->SampleCount() == 0) return false;
  // Implementations limit the number of sources, so ended ones are freed before a new one is
  // requested.
  ReleaseFinished();
  ALuint buffer = BufferFor(*start.clip);
  if (!buffer) return false;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Audio: no free source for '{}'", start.clip->AssetName());
    return false;
  }
  // The game's sounds are not placed in space: every source sits on the listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Relative to the listener, a zero position means no offset from it.
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, std::max(0.0f, start.gain));
  alSourcef(source, AL_PITCH, std::clamp(start.pitch, kMinPlaybackPitch, kMaxPlaybackPitch));
  alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
  _sources[id] = source;
  return true;
}

void OpenALAudioBackend::Stop(VoiceId id) {
  auto it = _sources.find(id);
  if (it == _sources.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  _sources.erase(it);
}

bool OpenALAudioBackend::IsPlaying(VoiceId id) const {
  auto it = _sources.find(id);
  if (it == _sources.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  // A source that ended but has not been swept yet reports AL_STOPPED, so it counts as not
  // playing.
  return state == AL_PLAYING || state == AL_INITIAL;
}

void OpenALAudioBackend::SetGain(VoiceId id, float gain) {
  auto it = _sources.find(id);
  if (it != _sources.end()) alSourcef(it->second, AL_GAIN, std::max(0.0f, gain));
}

void OpenALAudioBackend::SetPitch(VoiceId id, float pitch) {
  auto it = _sources.find(id);
  if (it != _sources.end()) alSourcef(it->second, AL_PITCH, std::clamp(pitch, kMinPlaybackPitch, kMaxPlaybackPitch));
}

// Turning looping off lets the current pass run to its end, after which the source stops and can
// be swept.
void OpenALAudioBackend::SetLoop(VoiceId id, bool loop) {
  auto it = _sources.find(id);
  if (it != _sources.end()) alSourcei(it->second, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace engine
