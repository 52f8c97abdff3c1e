/*
 * Stands in for an output device by recording each start and working out from the engine's
 * unscaled clock whether a voice would still sound. Nothing advances the voices: each stores the
 * clip seconds consumed up to a moment, that moment and its pitch, and the position is computed
 * when asked for. Calls that change pitch or leave a loop must therefore settle the consumed time
 * first.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

double NullAudioBackend::Now() {
  Engine* e = Engine::CurrentOrNull();
  // With no engine the clock stands at 0, so voices started then make no progress.
  return e ? e->Time().unscaledTime : 0.0;
}

// A 2 s clip with 0.5 s consumed, then 0.5 s at pitch 2, has played 1.5 s and still sounds. A
// looping voice ends only by Stop, unless its clip is empty.
bool NullAudioBackend::Playing(const VoiceData& v) const {
  if (v.stopped) return false;
  if (v.loop) return v.length > 0.0f;
  double played = v.consumed + (Now() - v.since) * v.pitch;
  return played < v.length;
}

bool NullAudioBackend::Start(VoiceId id, const VoiceStart& start) {
  if (!start.clip) return false;
  Engine* e = Engine::CurrentOrNull();
  // Trimming waits until the list is twice the limit, so the costly erase at the front is rare;
  // the newest records stay.
  if (_plays.size() >= 2 * kMaxPlayRecords)
    _plays.erase(_plays.begin(), _plays.begin() + static_cast<std::ptrdiff_t>(_plays.size() - kMaxPlayRecords));
  _plays.push_back({id, start.clip->AssetName(), start.clip, start.pitch, start.volume, start.gain, start.group,
                    start.loop, start.oneShot, e ? e->Time().frameCount : 0});
  // Finished voices are forgotten here, so the table stays as small as what is playing.
  std::erase_if(_voices, [&](const auto& entry) { return !Playing(entry.second); });
  VoiceData v;
  v.length = start.clip->Length();
  v.since = Now();
  v.pitch = std::clamp(start.pitch, kMinPlaybackPitch, kMaxPlaybackPitch);
  v.gain = start.gain;
  v.loop = start.loop;
  _voices[id] = v;
  return true;
}

void NullAudioBackend::Stop(VoiceId id) {
  auto it = _voices.find(id);
  // The voice is only marked, so Voice can still report it until the next Start clears it out.
  if (it != _voices.end()) it->second.stopped = true;
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
  auto it = _voices.find(id);
  return it != _voices.end() && Playing(it->second);
}

void NullAudioBackend::SetGain(VoiceId id, float gain) {
  auto it = _voices.find(id);
  if (it != _voices.end()) it->second.gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
  auto it = _voices.find(id);
  if (it == _voices.end()) return;
  VoiceData& v = it->second;
  double now = Now();
  // Time so far is counted at the old pitch before the new one applies; otherwise the new pitch
  // would rescale what was already played.
  v.consumed += (now - v.since) * v.pitch;
  v.since = now;
  v.pitch = std::clamp(pitch, kMinPlaybackPitch, kMaxPlaybackPitch);
}

void NullAudioBackend::SetLoop(VoiceId id, bool loop) {
  auto it = _voices.find(id);
  if (it == _voices.end()) return;
  VoiceData& v = it->second;
  if (v.loop && !loop && v.length > 0.0f) {
    // Leaving a loop finishes the pass in progress.
    double now = Now();
    double played = v.consumed + (now - v.since) * v.pitch;
    // Whole passes are taken off: 5 s played of a 2 s clip leaves 1 s consumed, so the voice ends
    // 1 s of clip later. Without this it would count as finished at once.
    v.consumed = played - std::floor(played / v.length) * v.length;
    v.since = now;
  }
  v.loop = loop;
}

std::size_t NullAudioBackend::PlayingCount() const {
  return static_cast<std::size_t>(
      std::count_if(_voices.begin(), _voices.end(), [&](const auto& entry) { return Playing(entry.second); }));
}

std::optional<NullVoiceState> NullAudioBackend::Voice(VoiceId id) const {
  auto it = _voices.find(id);
  if (it == _voices.end()) return std::nullopt;
  return NullVoiceState{it->second.gain, it->second.pitch, it->second.loop, Playing(it->second)};
}

}  // namespace engine
