/*
 * Checks which haptic preset each game event plays and when pulses are held back. The settings
 * screen carries the vibration switch, and the events come from real touches on the merge table,
 * direct calls, or swords meeting track elements through physics. The harness records played
 * presets in a list. A test opens the screen first, triggers an event, steps enough frames for
 * physics to report the contact, and compares the list as a whole, so a doubled pulse fails like a
 * missing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "1CodeBase/FeedbackLogic/Vibration.h"
#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/Enemies/IDamageable.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/Gates/DamageModifierGate.h"
#include "1CodeBase/GameLogic/Gates/ElementGate.h"
#include "1CodeBase/GameLogic/Gates/OperationTypes.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/Settings/SettingsSerialization.h"
#include "1CodeBase/Settings/VibrationSettings.h"
#include "Assets/Gates/GateTemplates.h"
#include "Assets/Infrastructure/PhysicsLayers.h"
#include "Assets/Track/TrackTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "game/track/TrackTestSupport.h"
#include "tests/game/MergeTableTestSupport.h"

namespace {

using namespace _1CodeBase::GameLogic;
using engine::platform::HapticPreset;
using _1CodeBase::Settings::VibrationSettings;

// Something a sword strikes.
class Target : public engine::Component, public Enemies::IDamageable {
 public:
  int32_t Health() const override { return health; }
  void SetHealth(int32_t v) override { health = v; }
  void ReceiveHit(int32_t damage) override { health -= damage; }
  int32_t health = 100;
};

// The settings screen over a merge table with its drag controller, for real touches, and swords
// that meet real track elements through physics.
class VibrationTest : public merge_test::TableFixture {
 protected:
  VibrationTest() {
    // Physics settings are global, so they are reset before the layers are registered and again in
    // the destructor, to keep tests from affecting each other.
    engine::Physics::ResetSettings();
    Assets::PhysicsLayers::Register();
    merge_test::TableFixture::BuildAndInitialize();
    BuildInput();
    levelManager->SetRunsCompleted(1);
  }
  ~VibrationTest() override { engine::Physics::ResetSettings(); }

  // The settings screen after its first frame, its vibration switch as given.
  void Open(bool vibrationOn) {
    // Saved before the canvas is made, because the screen takes its switches from the stored
    // record in its first frame.
    saves.SaveSettingsData({true, true, vibrationOn});
    auto* prototype = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
        _1CodeBase::Infrastructure::AssetManagement::AssetAddress::SettingsCanvas));
    // A failure returns only from this method and leaves the canvas null, which the path lookup
    // then reports by throwing.
    ASSERT_NE(prototype, nullptr);
    engine::InstantiateOptions options;
    // The components need the save service before they wake, so it is handed over here and not
    // after instantiation.
    options.beforeWake = [this](engine::SceneObject& root) {
      for (auto* s : root.FindComponentsInChildren<_1CodeBase::Settings::SettingsSerialization>(true))
        s->Construct(saves);
    };
    canvas = &game.Engine().Instantiate(*prototype, options);
    game.Step();
    // Drops whatever was played during opening, so tests start from an empty list.
    played().clear();
  }
  engine::SceneObject& Find(const std::string& path) const {
    engine::SceneObject* o = canvas;
    std::stringstream parts(path);
    // Once a part is not found the pointer stays null for the rest of the path, and the check
    // after the loop throws. Callers can therefore use the returned reference without testing it.
    for (std::string name; std::getline(parts, name, '/');) o = o ? o->FindChild(name) : nullptr;
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  void Click(const std::string& path) const {
    auto* button = Find(path).GetComponent<engine::ui::Button>();
    // Catches clicks on buttons the player could not press. The click is still sent afterwards, so
    // later checks run too.
    EXPECT_TRUE(button->IsInteractable()) << path << " is not shown";
    engine::ui::PointerEventData left;
    button->OnPointerClick(left);
  }
  VibrationSettings& Switch() { return *Find("Switches").GetComponent<VibrationSettings>(); }
  // Returns the harness's own list by reference, so clearing it here really empties the record.
  std::vector<HapticPreset>& played() { return game.Haptics().played; }

  // A sword of the player's template standing alone far from the table.
  SwordLogic::Weapon& LoneSword() {
    // Swords stand 20 units apart at x = 100, 120, 140 and so on, so an element placed over one
    // does not touch the next.
    const glm::vec3 at(100.0f + 20.0f * static_cast<float>(swords++), 0.0f, 0.0f);
    return *engine::Instantiate(*Assets::Player::SwordTemplate(), at, glm::quat(1, 0, 0, 0))
                .GetComponent<SwordLogic::Weapon>();
  }
  // World position of the collider's centre, which can lie away from the object's origin; without
  // a collider the origin itself is used.
  static glm::vec3 TriggerCentre(const engine::SceneObject& o) {
    if (auto* collider = o.GetComponent<engine::Collider>()) return o.GetTransform().TransformPoint(collider->Center());
    return o.GetTransform().Position();
  }
  // Puts `o`'s trigger over the point, for physics to see them meet.
  static void Over(engine::SceneObject& o, glm::vec3 point) {
    // Shifts by the gap between point and trigger centre. With the origin at 0 and the centre at
    // height 1, moving to (100, 0, 0) puts the origin at (100, -1, 0) and the centre exactly on
    // the point.
    o.GetTransform().SetPosition(o.GetTransform().Position() + point - TriggerCentre(o));
  }
  static void Over(engine::SceneObject& o, const SwordLogic::Weapon& sword) { Over(o, sword.GetTransform().Position()); }
  engine::SceneObject& Meet(const std::shared_ptr<engine::ObjectTemplate>& t, SwordLogic::Weapon& sword) {
    auto& o = engine::Instantiate(*t);
    Over(o, sword);
    game.Step(3);
    return o;
  }
  // A sword on a new element with a trigger of its own.
  template <class T>
  T& MeetBare(SwordLogic::Weapon& sword, const std::function<void(T&)>& edit = {}) {
    auto& o = engine::SceneObject::Create("Element");
    o.AddComponent<engine::BoxCollider>(glm::vec3(1.0f)).SetIsTrigger(true);
    T& element = o.AddComponent<T>();
    // Edits come before the move, so the element is already set up when the sword touches it.
    if (edit) edit(element);
    Over(o, sword);
    game.Step(3);
    return element;
  }
  // Places count from 1: filling the table with a single item puts it in place 1.
  glm::vec2 AtPlace(int index) { return ScreenOf(Place(index).Object()); }

  engine::SceneObject* canvas = nullptr;
  int swords = 0;
};

TEST_F(VibrationTest, EachGameEventPlaysItsPreset) {
  Open(true);
  Fill({1});
  auto& crowd = forgerun::testing::track::MakeCrowd(1);
  auto& player = engine::SceneObject::Create("Player").AddComponent<PlayerLogic::Player>();
  auto& level = engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
  game.Step();
  const std::vector<std::pair<std::string, std::function<void()>>> events = {
      {"drag", [this] { Press(AtPlace(1)); }},
      {"gift box", [this] { Meet(Assets::Track::GiftBoxPickupTemplate(Collectables::GiftBoxType::Rare), LoneSword()); }},
      {"coins", [this] { Meet(Assets::Track::CoinsPickupTemplate(5), LoneSword()); }},
      {"finish coins",
       [this] { MeetBare<FinishLogic::FinishCoins>(LoneSword(), [](auto& c) { c.CanBeCollected = true; }); }},
      {"hit", [this] { MeetBare<Target>(LoneSword()); }},
      {"pickup", [&crowd] { ASSERT_NE(crowd.AddWeapon(), nullptr); }},
      {"element gate", [this] { Meet(Assets::Gates::ElementGate(Gates::ElementType::Fire), LoneSword()); }},
      {"walkway",
       [this] {
         // Set at z = 200, clear of the table and of the row of swords.
         auto& walkwayObject =
             engine::Instantiate(*Assets::Track::SideWalkwayTemplate(), glm::vec3(0, 0, 200), glm::quat(1, 0, 0, 0));
         auto& walkway = *walkwayObject.GetComponent<SideWalkwayLogic::SideWalkway>();
         auto& anvil = engine::Instantiate(*Assets::Track::AnvilTemplate(3));
         walkway.Anvils.emplace_back(&anvil);
         Over(anvil, TriggerCentre(walkwayObject));
         game.Step(3);
         ASSERT_EQ(walkway.AccumulatedDamage(), 3) << "the anvil is delivered";
         // Delivering the anvil must stay silent, so that the pulse counted for this event can
         // only come from the sword moved in below.
         ASSERT_TRUE(played().empty());
         auto& sword = LoneSword();
         Over(sword.Object(), TriggerCentre(walkwayObject));
         game.Step(3);
       }},
      {"level finished", [&level] { level.OnLevelFinish(); }},
      {"damage gate", [this] { Meet(Assets::Gates::DamageGate(Gates::OperationTypes::Add, 2), LoneSword()); }},
      {"death", [&player] { player.OnDeath(); }},
      {"sliced",
       [this] {
         auto& sword = LoneSword();
         auto& o = engine::Instantiate(*Assets::Track::SliceableTemplate());
         o.GetComponent<MapElements::Sliceable>()->SetActiveModel(1);
         Over(o, sword);
         game.Step(3);
         EXPECT_TRUE(o.GetComponent<MapElements::Sliceable>()->IsSliced);
       }},
  };
  using P = HapticPreset;
  // Matched to the events by index, twelve of each; a new event needs its preset at the same
  // position.
  const std::vector<P> expected = {P::RigidImpact,  P::MediumImpact, P::SoftImpact,   P::SoftImpact,
                                   P::SoftImpact,   P::SoftImpact,   P::MediumImpact, P::MediumImpact,
                                   P::MediumImpact, P::MediumImpact, P::HeavyImpact,  P::SoftImpact};
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Clears pulses from setup and earlier events, so exactly one preset is expected per event
    // even though contacts last several frames.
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
  auto& player = engine::SceneObject::Create("Player").AddComponent<PlayerLogic::Player>();
  for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
    game.Haptics().supported = c.supported;
    Open(c.on);
    player.OnDeath();
    EXPECT_EQ(played().size(), c.pulses) << "on " << c.on << " supported " << c.supported;
    // The player lives through all four cases but the screen does not: one left over from the
    // first case, with its switch on, could still answer the next death.
    game.Engine().DestroyNow(*canvas);
    game.Step();
  }
}

TEST_F(VibrationTest, TheSwitchIsReadAtEveryPulse) {
  Open(false);
  Meet(Assets::Gates::DamageGate(Gates::OperationTypes::Add, 2), LoneSword());
  EXPECT_TRUE(played().empty());
  // The panel has to be opened first, or the switch button inside it would not be interactable.
  Click("OpenButton");
  Click("SettingsPanel/Panel/Vibration/ButtonOff");  // the off button shows while off: a tap turns it on
  ASSERT_TRUE(Switch().VibrationOn());
  Meet(Assets::Gates::DamageGate(Gates::OperationTypes::Add, 2), LoneSword());
  // The list is not cleared after the taps, so a single entry also shows that using the switch
  // does not pulse.
  EXPECT_EQ(played(), std::vector<HapticPreset>{HapticPreset::MediumImpact});
}

TEST_F(VibrationTest, TenSwordsThroughAnElementGateGiveTenPulses) {
  Open(true);
  std::vector<SwordLogic::Weapon*> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(&LoneSword());
  // One gate is carried from sword to sword, so it has to answer every new sword and not just its
  // first contact.
  auto& gate = engine::Instantiate(*Assets::Gates::ElementGate(Gates::ElementType::Fire));
  game.Step();
  // The gate has spent a frame at its starting position; anything played there is dropped before
  // counting.
  played().clear();
  for (auto* sword : ten) {
    Over(gate, *sword);
    game.Step(3);
  }
  EXPECT_EQ(played(), std::vector<HapticPreset>(10, HapticPreset::MediumImpact));
}

TEST_F(VibrationTest, ASwitchedOffAndOnScreenStillPulsesOnDragsAndStopsWhenDestroyed) {
  Open(true);
  Fill({1});
  Find("Switches").SetActive(false);
  game.Step();
  // Switching the object back on must connect it to game events exactly once: a leftover
  // connection would give two pulses for the drag below, and a lost one none.
  Find("Switches").SetActive(true);
  game.Step();
  Press(AtPlace(1));
  ASSERT_NE(input->DraggedTableMaterial(), nullptr);
  EXPECT_EQ(played(), std::vector<HapticPreset>{HapticPreset::RigidImpact});
  game.Engine().DestroyNow(*canvas);
  game.Step();
  // Emptied after the screen is gone, so any pulse found at the end would come from a listener
  // that outlived it.
  played().clear();
  Release(AtPlace(1));
  EXPECT_EQ(input->DraggedTableMaterial(), nullptr) << "the release was a drag";
  EXPECT_TRUE(played().empty());
}

}  // namespace
