#pragma once
// Output through OpenAL: one source per voice, one buffer per clip (made on its first play).
#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace engine {

class OpenALAudioBackend : public AudioBackend {
 public:
  // Null when no device opens (a machine without a sound card). deviceName null: the default.
  static std::unique_ptr<OpenALAudioBackend> TryOpen(const char* deviceName = nullptr);
  ~OpenALAudioBackend() override;
  OpenALAudioBackend(const OpenALAudioBackend&) = delete;
  OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

  std::string Name() const override { return "openal"; }
  bool Start(VoiceId id, const VoiceStart& start) override;
  void Stop(VoiceId id) override;
  bool IsPlaying(VoiceId id) const override;
  void SetGain(VoiceId id, float gain) override;
  void SetPitch(VoiceId id, float pitch) override;
  void SetLoop(VoiceId id, bool loop) override;

 private:
  struct Handles;
  explicit OpenALAudioBackend(std::unique_ptr<Handles> handles);
  unsigned BufferFor(const AudioClip& clip);
  void ReleaseFinished();

  std::unique_ptr<Handles> _al;
  std::unordered_map<uint64_t, unsigned> _buffers;  // by clip id
  std::map<VoiceId, unsigned> _sources;
};

}  // namespace engine
