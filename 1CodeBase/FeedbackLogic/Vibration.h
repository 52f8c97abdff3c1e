#pragma once
#include <vector>

#include "1CodeBase/Settings/VibrationSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/platform/Haptics.h"

namespace _1CodeBase::FeedbackLogic {

// Short haptic pulses on game events, while the vibration switch on its own object is on and the
// device has haptics. It listens from its wake to its destruction, disabled or not, so a settings
// object switched off and on again keeps every pulse.
class Vibration : public engine::Component {
 public:
  void VibrateRigid() { Play(engine::platform::HapticPreset::RigidImpact); }
  void VibrateSoft() { Play(engine::platform::HapticPreset::SoftImpact); }
  void VibrateMedium() { Play(engine::platform::HapticPreset::MediumImpact); }
  void VibrateHard() { Play(engine::platform::HapticPreset::HeavyImpact); }

 protected:
  void OnWake() override;

 private:
  void Play(engine::platform::HapticPreset preset);

  engine::Ref<Settings::VibrationSettings> _vibrationSettings;
  bool _hapticsSupported = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::FeedbackLogic
