#pragma once
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace Assets {

// The game's one mixer, "Music" and "SFX" under "Master", each exposed under its own name; the
// settings switches and every audio source share it.
std::shared_ptr<engine::AudioMixer> GameMixer();

}  // namespace Assets
