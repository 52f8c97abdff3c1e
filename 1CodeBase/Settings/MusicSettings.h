#pragma once
#include <memory>

#include "1CodeBase/Settings/SwitchButtons.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Settings {

// The music switch: the mixer's "Music" volume at 0 dB when on, -80 dB when off.
class MusicSettings : public engine::Component {
 public:
  static constexpr const char* MixerParameter = "Music";
  static inline engine::StaticEvent<MusicSettings> OnMusicSettingsChanged;

  bool MusicOn() const { return _musicOn; }
  void SetMusicOn(bool value);
  void SwitchMusic(bool enable);

  engine::Ref<engine::ui::Button> _buttonOn;
  engine::Ref<engine::ui::Button> _buttonOff;
  std::shared_ptr<engine::AudioMixer> _audioMixer;

 protected:
  void OnWake() override;

 private:
  SwitchBindings _bindings;
  bool _musicOn = true;
};

}  // namespace _1CodeBase::Settings
