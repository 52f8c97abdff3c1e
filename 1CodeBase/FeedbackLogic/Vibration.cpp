/*
 * Maps twelve game events to four strengths of haptic pulse. The handlers ignore what the events
 * carry and call a Vibrate method, which passes its preset to Play, the one place that decides
 * whether the device pulses. The subscriptions are stored together in a member vector, since the
 * handlers capture this component.
 */
#include "1CodeBase/FeedbackLogic/Vibration.h"

#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/Gates/DamageModifierGate.h"
#include "1CodeBase/GameLogic/Gates/ElementGate.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeInputController.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::FeedbackLogic {

using namespace GameLogic;

void Vibration::OnWake() {
  // Without the settings component on this object the reference stays empty and Play drops each
  // pulse.
  _vibrationSettings = Object().GetComponent<Settings::VibrationSettings>();
  auto& s = _subscriptions;
  s.push_back(Tie(MergeTableLogic::MergeInputController::OnItemDragged.Subscribe([this] { VibrateRigid(); })));
  // The generic parameter accepts the event's argument without naming its type; handlers of events
  // that pass nothing take no parameter.
  s.push_back(Tie(Collectables::GiftBoxPickup::OnPickupCollected.Subscribe([this](auto&) { VibrateMedium(); })));
  s.push_back(Tie(Collectables::CoinsPickup::OnCoinsPickupCollected.Subscribe([this](auto&) { VibrateSoft(); })));
  s.push_back(Tie(FinishLogic::FinishCoins::OnFinishCoinsCollected.Subscribe([this](auto*) { VibrateSoft(); })));
  s.push_back(Tie(SwordLogic::Weapon::OnWeaponHit.Subscribe([this] { VibrateSoft(); })));
  s.push_back(Tie(PlayerLogic::PlayerWeapons::OnWeaponPickup.Subscribe([this] { VibrateSoft(); })));
  s.push_back(Tie(Gates::ElementGate::OnGateApplied.Subscribe([this] { VibrateMedium(); })));
  s.push_back(Tie(SideWalkwayLogic::SideWalkway::OnSideWalkwayEntered.Subscribe([this] { VibrateMedium(); })));
  s.push_back(Tie(LevelLogic::Level::OnLevelFinished.Subscribe([this](auto*) { VibrateMedium(); })));
  s.push_back(Tie(Gates::DamageModifierGate::OnDamageGateEntered.Subscribe([this] { VibrateMedium(); })));
  // The player's death is the only event given the heavy pulse, as dragging is the only one given
  // the rigid pulse.
  s.push_back(Tie(PlayerLogic::Player::OnPlayerDeath.Subscribe([this] { VibrateHard(); })));
  s.push_back(Tie(MapElements::Sliceable::OnSliced.Subscribe([this](auto&) { VibrateSoft(); })));
  // Asked once; until this line runs the flag is false and Play stays silent.
  _hapticsSupported = engine::platform::Haptics().DeviceSupportsHaptics();
}

void Vibration::Play(engine::platform::HapticPreset preset) {
  // The switch is read again for each pulse, so turning it on or off takes effect from the next
  // event.
  if (!_vibrationSettings || !_vibrationSettings->VibrationOn() || !_hapticsSupported) return;
  engine::platform::Haptics().PlayPreset(preset);
}

}  // namespace _1CodeBase::FeedbackLogic
