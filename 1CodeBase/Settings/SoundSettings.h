#pragma once
#include <memory>

#include "1CodeBase/Settings/SwitchButtons.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Settings {

// The sound switch: the mixer's "SFX" volume at 0 dB when on, -80 dB when off.
class SoundSettings : public engine::Component {
 public:
  static constexpr const char* MixerParameter = "SFX";
  static inline engine::StaticEvent<SoundSettings> OnSoundSettingsChanged;

  bool SoundOn() const { return _soundOn; }
  void SetSoundOn(bool value);
  void SwitchSound(bool enable);

  engine::Ref<engine::ui::Button> _buttonOn;
  engine::Ref<engine::ui::Button> _buttonOff;
  std::shared_ptr<engine::AudioMixer> _audioMixer;

 protected:
  void OnWake() override;

 private:
  SwitchBindings _bindings;
  bool _soundOn = true;
};

}  // namespace _1CodeBase::Settings
