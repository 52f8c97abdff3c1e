#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "1CodeBase/Settings/VibrationSettings.h"
#include "Assets/Gates/GateTemplates.h"
#include "SettingsCanvasFixture.h"
#include "game/track/TrackTestSupport.h"

namespace {

using namespace _1CodeBase::GameLogic;
using engine::platform::HapticPreset;
using _1CodeBase::Settings::VibrationSettings;

class VibrationTest : public settings_test::SettingsCanvasFixture {
 protected:
  // The settings screen after its first frame, its vibration switch as given.
  void Open(bool vibrationOn) {
    service.SaveSettingsData({true, true, vibrationOn});
    MakeCanvas();
    game.Step();
    played().clear();
  }
  VibrationSettings& Switch() { return *Find("Switches").GetComponent<VibrationSettings>(); }
  std::vector<HapticPreset>& played() { return game.Haptics().played; }
  template <class T>
  T& Bare() {
    return engine::SceneObject::Create("Bare").AddComponent<T>();
  }
};

TEST_F(VibrationTest, EachGameEventPlaysItsPreset) {
  Open(true);
  const std::vector<std::pair<std::string, std::function<void()>>> events = {
      {"drag", [] { MergeTableLogic::MergeInputController::OnItemDragged.Raise(); }},
      {"gift box", [this] { Collectables::GiftBoxPickup::OnPickupCollected.Raise(Bare<Collectables::GiftBoxPickup>()); }},
      {"coins", [this] { Collectables::CoinsPickup::OnCoinsPickupCollected.Raise(Bare<Collectables::CoinsPickup>()); }},
      {"finish coins", [] { FinishLogic::FinishCoins::OnFinishCoinsCollected.Raise(nullptr); }},
      {"hit", [] { SwordLogic::Weapon::OnWeaponHit.Raise(); }},
      {"pickup", [] { PlayerLogic::PlayerWeapons::OnWeaponPickup.Raise(); }},
      {"element gate", [] { Gates::ElementGate::OnGateApplied.Raise(); }},
      {"walkway", [] { SideWalkwayLogic::SideWalkway::OnSideWalkwayEntered.Raise(); }},
      {"level finished", [] { LevelLogic::Level::OnLevelFinished.Raise(nullptr); }},
      {"damage gate", [] { Gates::DamageModifierGate::OnDamageGateEntered.Raise(); }},
      {"death", [] { PlayerLogic::Player::OnPlayerDeath.Raise(); }},
      {"sliced", [this] { MapElements::Sliceable::OnSliced.Raise(Bare<MapElements::Sliceable>()); }},
  };
  using P = HapticPreset;
  const std::vector<P> expected = {P::RigidImpact,  P::MediumImpact, P::SoftImpact,   P::SoftImpact,
                                   P::SoftImpact,   P::SoftImpact,   P::MediumImpact, P::MediumImpact,
                                   P::MediumImpact, P::MediumImpact, P::HeavyImpact,  P::SoftImpact};
  for (std::size_t i = 0; i < events.size(); ++i) {
    played().clear();
    events[i].second();
    EXPECT_EQ(played(), std::vector<P>{expected[i]}) << events[i].first;
  }
}

TEST_F(VibrationTest, PulsesOnlyWithTheSwitchOnAndDeviceSupport) {
  struct Case {
    bool on, supported;
    std::size_t pulses;
  };
  for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
    game.Haptics().supported = c.supported;
    Open(c.on);
    PlayerLogic::Player::OnPlayerDeath.Raise();
    EXPECT_EQ(played().size(), c.pulses) << "on " << c.on << " supported " << c.supported;
    game.Engine().DestroyNow(*canvas);
    game.Step();
  }
}

TEST_F(VibrationTest, TheSwitchIsReadAtEveryPulse) {
  Open(false);
  Gates::DamageModifierGate::OnDamageGateEntered.Raise();
  EXPECT_TRUE(played().empty());
  Click("SettingsPanel/Panel/Vibration/ButtonOff");  // the off button shows while off: a tap turns it on
  ASSERT_TRUE(Switch().VibrationOn());
  Gates::DamageModifierGate::OnDamageGateEntered.Raise();
  EXPECT_EQ(played(), std::vector<HapticPreset>{HapticPreset::MediumImpact});
}

TEST_F(VibrationTest, TenSwordsThroughAnElementGateGiveTenPulses) {
  Open(true);
  auto gateTemplate = Assets::Gates::ElementGate(Gates::ElementType::Fire);
  auto& gate = engine::Instantiate(*gateTemplate);
  auto& crowd = forgerun::testing::track::MakeCrowd(10);
  game.Step();
  played().clear();
  for (auto& sword : crowd.WeaponScripts) gate.GetComponent<Gates::IGate>()->ApplyEffect(sword.Get());
  EXPECT_EQ(played(), std::vector<HapticPreset>(10, HapticPreset::MediumImpact));
}

TEST_F(VibrationTest, ASwitchedOffAndOnScreenStillPulsesOnDragsAndStopsWhenDestroyed) {
  Open(true);
  Find("Switches").SetActive(false);
  game.Step();
  Find("Switches").SetActive(true);
  game.Step();
  MergeTableLogic::MergeInputController::OnItemDragged.Raise();
  EXPECT_EQ(played(), std::vector<HapticPreset>{HapticPreset::RigidImpact});
  game.Engine().DestroyNow(*canvas);
  game.Step();
  played().clear();
  MergeTableLogic::MergeInputController::OnItemDragged.Raise();
  EXPECT_TRUE(played().empty());
}

}  // namespace
