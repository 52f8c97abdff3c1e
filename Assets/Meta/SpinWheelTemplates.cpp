// The reward-wheel popup of the merge-table screen.
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Screens/ScreenKit.h"
#include "SpinWheel/SpinWheelManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Operations.h"

namespace Assets::Meta {

using namespace Assets::Screens;

// Hangs the manager on the popup object itself, builds the parts as its children and hands them
// over at the end. Both buttons' stored calls target that same object, so the manager has to stay
// on it.
engine::SceneObject& BuildSpinWheelPopup(engine::SceneObject& parent) {
  // The local static makes the registration run once, on the first build, however many popups
  // follow. It comes ahead of the Spin button's stored call, which finds the method by the text
  // "SpinWheelManager.OnSpinButtonClick".
  static const bool registered = engine::ui::RegisterOperation("OnSpinButtonClick", &SpinWheelManager::OnSpinButtonClick);
  (void)registered;
  engine::SceneObject& popup = Fill(parent, "SpinWheelPopup");
  Image(popup, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
  auto& manager = popup.AddComponent<SpinWheelManager>();

  Label(popup, "Title", Anchor::Centre, {0, 620}, {1000, 160}, "Mystery box!", Look::FontSize::Title);
  engine::SceneObject& rim = Child(popup, "Rim", Anchor::Centre, {0, 60}, {560, 560});
  Image(rim, Look::Palette::Ink, engine::Sprite::Shape::Circle);
  engine::SceneObject& wheel = Child(popup, "Wheel", Anchor::Centre, {0, 60}, {470, 470});
  // A sizeless point at the wheel's centre. As a child of the wheel it turns with it, and so does
  // whatever is put under it.
  engine::SceneObject& slices = Child(wheel, "AutoGenerateParent", Anchor::Centre, {0, 0}, {0, 0});
  // Rim and hub are siblings of the wheel, not children, so they stay still while it spins. Build
  // order is drawing order: the rim lies behind, the hub on top. The rim is 560 across and the
  // wheel 470, which leaves a border of 45 all round.
  engine::SceneObject& hub = Child(popup, "Hub", Anchor::Centre, {0, 60}, {90, 90});
  Image(hub, Look::Palette::Gold, engine::Sprite::Shape::Circle);
  // The pointer hangs over the top of the wheel, pivoting on its upper end.
  engine::SceneObject& handle = Child(popup, "Handle", Anchor::Centre, {0, 380}, {70, 90});
  engine::ui::RectTransform::Of(handle)->SetPivot({0.5f, 1.0f});
  // Its own rotation belongs to the swing; the arrow inside points down at the wheel.
  engine::SceneObject& arrow = Fill(handle, "Arrow");
  arrow.GetTransform().SetLocalEulerAngles({0, 0, 180});
  Image(arrow, Look::Palette::Danger, engine::Sprite::Shape::Triangle);

  auto& start = Button(popup, "StartButton", Anchor::Centre, {0, -380}, {420, 140}, "Spin");
  start.OnClick().AddPersistentCall(popup, "SpinWheelManager.OnSpinButtonClick");
  auto& close = Button(popup, "CloseButton", Anchor::Centre, {0, -560}, {360, 120}, "Close", Look::Palette::ButtonAlt);
  // Closing switches the popup off and does not destroy it, so it can be shown again. The button
  // starts switched off, so there is no way out through it until it is switched on.
  close.OnClick().AddPersistentCall(popup, "GameObject.SetActive", false);
  close.Object().SetActive(false);

  engine::SceneObject& happy = Child(popup, "HappyParticle", Anchor::Centre, {0, 60}, {10, 10});
  engine::ParticleSystemSettings burst;
  burst.playOnAwake = false;
  burst.looping = false;
  burst.duration = 1.0f;
  burst.rateOverTime = 0.0f;
  // With the steady rate at zero, this burst of 60 particles at time 0 is all that is emitted, and
  // nothing plays until the system is started.
  burst.bursts.push_back({0.0f, 60});
  burst.startLifetime = 1.2f;
  burst.startSpeed = 600.0f;
  burst.startSize = 24.0f;
  burst.startColor = Look::Palette::Coin;
  burst.shapeAngle = 180.0f;
  burst.endAlpha = 0.0f;
  burst.endSize = 0.4f;
  auto& particles = happy.AddComponent<engine::ParticleSystem>(burst);
  engine::SceneObject& sounds = popup.CreateChild("Sounds");
  auto& beep = sounds.AddComponent<engine::AudioSource>();
  beep.SetClip(engine::AudioClip::Tone(1200.0f, 0.03f));
  beep.SetPlayOnAwake(false);
  auto& win = sounds.AddComponent<engine::AudioSource>();
  win.SetClip(engine::AudioClip::Chord({523.25f, 659.25f, 783.99f}, 0.6f));
  win.SetPlayOnAwake(false);

  manager.wheel = &wheel;
  manager.handle = &handle;
  manager.startButton = &start;
  manager.closeButton = &close.Object();
  manager.happyParticle = &particles;
  manager.beepAudio = &beep;
  manager.winAudio = &win;
  manager.autoGenerateParent = &slices;
  manager.circleSprite = Shape(engine::Sprite::Shape::Circle, glm::vec4(1.0f));
  manager.pinSprite = Shape(engine::Sprite::Shape::Circle, Look::Palette::GateFrame);
  manager.rareGiftBoxSprite = Shape(engine::Sprite::Shape::RoundedRectangle, Look::Palette::Boss, "R");
  manager.regularGiftBoxSprite = Shape(engine::Sprite::Shape::RoundedRectangle, Look::Palette::Gem, "G");
  manager.coinsSprite = CoinSprite();
  // The position in the list is the level counted from zero, while the mark on the sprite counts
  // from one: entry 0 shows "1". The order must stay that of the tiers.
  for (size_t level = 0; level < Look::Palette::Tiers.size(); ++level)
    manager.materialSprites.push_back(
        Shape(engine::Sprite::Shape::Diamond, Look::Palette::Tiers[level], std::to_string(level + 1)));
  // Colours of their own per slice, so the five rewards read apart.
  manager.randomColor = false;
  manager.font = engine::ui::Font::Default();
  // Switched off after everything is wired, so the popup is complete the first time it is shown.
  popup.SetActive(false);
  return popup;
}

std::shared_ptr<engine::ObjectTemplate> SpinWheelPopupCanvasTemplate() {
  auto root = Root("SpinWheel_Canvas", SortingOrder::SpinWheel);
  BuildSpinWheelPopup(*root);
  return Template(std::move(root));
}

}  // namespace Assets::Meta
