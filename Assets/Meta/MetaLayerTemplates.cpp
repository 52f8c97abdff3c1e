// The row of cages and its screen.
#include "1CodeBase/GameLogic/MetaLayerLogic/Cage.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"
#include "Assets/Look/Models.h"
#include "1CodeBase/UI/ScreenWidgets.h"
#include "Assets/Meta/MetaLayerLayout.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Operations.h"

namespace Assets::Meta {

using namespace Assets::Screens;
namespace {

using _1CodeBase::GameLogic::MetaLayerLogic::Cage;
using _1CodeBase::GameLogic::MetaLayerLogic::MetaLayer;
using _1CodeBase::UI::MetaLayerUI::MetaLayerCanvas;

constexpr int kCages = 8;
// A cage is 1.8 wide, so centres 4 apart leave 2.2 clear between neighbours.
constexpr int kCageSpacing = 4;

// A squat horned brute; later bosses are bigger and darker.
std::shared_ptr<engine::ObjectTemplate> BossModel(int index) {
  auto root = std::make_unique<engine::SceneObject>("Boss " + std::to_string(index + 1));
  // Grows from 0.8 at index 0 to 0.8 + 0.35 = 1.15 at index 7. The offsets and sizes below are
  // multiplied by it, so the figure grows upward from y 0 and its parts keep their proportions.
  const float s = 0.8f + 0.05f * static_cast<float>(index);
  // The share of Ink rises from 0 to 0.42 at index 7. From index 17 it would pass 1 and overshoot
  // Ink, so a much longer row needs a smaller step.
  const glm::vec4 body = glm::mix(Look::Palette::Boss, Look::Palette::Ink, 0.06f * static_cast<float>(index));
  // The remainder keeps the index inside the list; with fewer tiers than bosses, the horn colours
  // repeat.
  const glm::vec4 horn = Look::Palette::Tiers[static_cast<size_t>(index) % Look::Palette::Tiers.size()];
  Look::AddPart(*root, "Body", Look::Meshes::Capsule(), Look::Toon(body), {0, 0.75f * s, 0}, {0.7f * s, 0.55f * s, 0.7f * s});
  Look::AddPart(*root, "Head", Look::Meshes::Sphere(), Look::Toon(body), {0, 1.45f * s, 0}, glm::vec3(0.5f * s));
  Look::AddPart(*root, "HornLeft", Look::Meshes::Prism(), Look::Toon(horn), {-0.2f * s, 1.75f * s, 0}, glm::vec3(0.12f * s, 0.3f * s, 0.12f * s), {0, 0, 20});
  Look::AddPart(*root, "HornRight", Look::Meshes::Prism(), Look::Toon(horn), {0.2f * s, 1.75f * s, 0}, glm::vec3(0.12f * s, 0.3f * s, 0.12f * s), {0, 0, -20});
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

// Hangs the roof and the bars under one child, which the component can switch as a whole. The
// base, the spawn point and the sign are the root's own children, so they do not go with it.
std::shared_ptr<engine::ObjectTemplate> CageTemplate() {
  auto root = std::make_unique<engine::SceneObject>("Cage");
  auto& cage = root->AddComponent<Cage>();
  // The floor stays when the cage opens; the bars and the roof go.
  const float width = 1.8f, height = 2.2f, plate = 0.12f, bar = 0.07f, inset = width * 0.5f - bar;
  Look::AddPart(*root, "Base", Look::Meshes::Box(), Look::Toon(Look::Palette::CageBase), {0, plate * 0.5f, 0},
                {width, plate, width});
  engine::SceneObject& bars = root->CreateChild("Cage");
  Look::AddPart(bars, "Roof", Look::Meshes::Box(), Look::Toon(Look::Palette::CageBase), {0, height - plate * 0.5f, 0},
                {width, plate, width});
  // Listed around the square, so neighbours in the list share a side and the % 4 below joins the
  // last corner to the first. The inset of 0.83 keeps the bars inside the plate's edge at 0.9.
  const glm::vec2 corners[4] = {{-inset, -inset}, {inset, -inset}, {inset, inset}, {-inset, inset}};
  int index = 0;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < 4; ++i) {
      // Each side starts on its own corner and stops a quarter short of the next. Side 0 puts bars
      // at x -0.83, -0.415, 0 and 0.415, and side 1 supplies the one at 0.83. Dividing by 3 would
      // double the bar in each corner.
      const glm::vec2 at = glm::mix(corners[side], corners[(side + 1) % 4], static_cast<float>(i) / 4.0f);
      // The length 2.2 - 0.24 = 1.96 around a centre at 1.1 runs from 0.12 to 2.08, from the
      // floor's top to the roof's underside.
      Look::AddPart(bars, "Bar" + std::to_string(index++), Look::Meshes::Cylinder(), Look::Toon(Look::Palette::CageBars),
                    {at.x, height * 0.5f, at.y}, {bar, height - 2.0f * plate, bar});
    }
  cage._cage = &bars;
  cage._bossSpawnPosition = &root->CreateChild("BossSpawnPosition");
  // The 0.12 repeats the plate's thickness, so that a boss stands on the floor and not in it.
  // Change both together.
  cage._bossSpawnPosition->GetTransform().SetLocalPosition({0, 0.12f, 0});

  // A world-space sign above the cage, its text in two lines no wider than the cage, large enough to read from the cage camera.
  engine::SceneObject& sign = root->CreateChild("Sign");
  auto& signRect = engine::ui::RectTransform::Ensure(sign);
  signRect.SetSizeDelta({360, 160});
  signRect.SetLocalPosition({0, 2.95f, 0});
  // At this scale the sign is 160 x 0.0075 = 1.2 units tall. Centred at 2.95 it starts at 2.35,
  // just clear of the roof's top at 2.2, so a larger scale needs a higher position.
  signRect.SetLocalScale(glm::vec3(0.0075f));
  sign.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);
  engine::SceneObject& condition =
      Label(sign, "UnlockConditionText", Anchor::Centre, {0, 0}, {360, 160}, "", Look::FontSize::Body).Object();
  cage.UnlockConditionText = condition.GetComponent<engine::ui::Text>();
  // Covers the whole sign and is added after the condition text, so it hides that text while it is
  // active.
  engine::SceneObject& section = Fill(sign, "IncomeSection");
  Image(section, Look::Palette::PanelDark);
  engine::SceneObject& income =
      Label(section, "IncomeText", Anchor::Centre, {0, 0}, {360, 160}, "", Look::FontSize::Body, Look::Palette::Coin).Object();
  cage.IncomeText = income.GetComponent<engine::ui::Text>();
  cage._incomeSection = &section;
  OnUiLayer(sign);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> MetaLayerTemplate() {
  auto root = std::make_unique<engine::SceneObject>("MetaLayer");
  root->GetTransform().SetPosition(MetaLayerLayout::LayerPosition);
  root->SetActive(false);
  auto& layer = root->AddComponent<MetaLayer>();
  layer._cageTemplate = CageTemplate();
  // Index order runs from the smallest, lightest boss to the largest, darkest one.
  for (int i = 0; i < kCages; ++i) layer._bossTemplates.push_back(BossModel(i));
  layer._xDistance = kCageSpacing;
  auto& sound = root->AddComponent<engine::AudioSource>();
  sound.SetClip(engine::AudioClip::Tone(660.0f, 0.08f));
  // Keeps the tone from playing by itself when the layer is switched on.
  sound.SetPlayOnAwake(false);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> MetaLayerCanvasTemplate() {
  // Registers the operation once, before the collect button below refers to it by text.
  static const bool registered = engine::ui::RegisterOperation("CollectPassiveIncome", &MetaLayerCanvas::CollectPassiveIncome);
  (void)registered;
  auto root = Root("MetaLayer_Canvas", SortingOrder::MetaLayer);
  auto& canvas = root->AddComponent<MetaLayerCanvas>();

  // Saved active with its HomeButton: the screen factory finds it among the active parts, then
  // switches it off (and the screen, until the merge-table state shows it).
  auto& home = Button(*root, "HomeButton", Anchor::TopLeft, {150, -120}, {220, 120}, "Home", Look::Palette::ButtonAlt);
  home.Object().AddComponent<_1CodeBase::UI::HomeButton>();
  canvas._homeButton = &home.Object();

  // Beside the start button, above the ad banner's strip and below the auto-merge charges.
  auto& enter = Button(*root, "MetaLayerButton", Anchor::BottomRight, {-135, 240}, {200, 130}, "Cages",
                       Look::Palette::ButtonAlt, Look::FontSize::Body);
  canvas._metaLayerButton = &enter;
  engine::SceneObject& dot = Dot(enter.Object());
  dot.SetActive(false);
  canvas._notificationIcon = &dot;

  auto& previous = Button(*root, "PreviousCageButton", Anchor::Left, {110, 0}, {150, 150}, "<");
  previous.Object().SetActive(false);
  canvas._previousCageButton = &previous;
  auto& next = Button(*root, "NextCageButton", Anchor::Right, {-110, 0}, {150, 150}, ">");
  next.Object().SetActive(false);
  canvas._nextCageButton = &next;

  // Added after the buttons, so it dims them, and before the panel, so the panel stays clear. The
  // two are switched as a pair.
  engine::SceneObject& bg = Fill(*root, "PassiveIncomeBg");
  Image(bg, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
  bg.SetActive(false);
  canvas._passiveIncomeBg = &bg;
  engine::SceneObject& panel = Child(*root, "PassiveIncomePanel", Anchor::Centre, {0, 0}, {860, 620});
  Image(panel, Look::Palette::PanelDark);
  panel.SetActive(false);
  canvas._passiveIncomePanel = &panel;
  Label(panel, "Title", Anchor::Top, {0, -110}, {820, 120}, "Offline income", Look::FontSize::Heading);
  engine::SceneObject& amount =
      Label(panel, "PassiveIncome", Anchor::Centre, {0, 20}, {820, 160}, "0", Look::FontSize::Title, Look::Palette::Coin).Object();
  canvas._passiveIncome = amount.GetComponent<engine::ui::Text>();
  auto& collect = Button(panel, "CollectButton", Anchor::Bottom, {0, 110}, {420, 130}, "Collect");
  // Collecting and closing are separate calls, and none looks at another's result. The operation
  // therefore need not hide the window, which closes on a press whatever amount was collected.
  collect.OnClick().AddPersistentCall(*root, "MetaLayerCanvas.CollectPassiveIncome");
  collect.OnClick().AddPersistentCall(panel, "GameObject.SetActive", false);
  collect.OnClick().AddPersistentCall(bg, "GameObject.SetActive", false);
  return Template(std::move(root));
}

}  // namespace Assets::Meta
