/*
 * Creates the mixer on the first call and returns that same one afterwards.
 */
#include "Assets/Settings/GameMixer.h"

namespace Assets {

std::shared_ptr<engine::AudioMixer> GameMixer() {
  static const auto mixer = engine::AudioMixer::CreateDefault();
  return mixer;
}

}  // namespace Assets
