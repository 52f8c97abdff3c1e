/*
 * Builds three screens in code, the level path, the in-run level screen with its finish panel and
 * ad offers, and the tutorial hints, and files them in the asset catalogue under their addresses.
 * Logic components sit on the canvas roots, which stay on, while the panels they control are
 * children that start switched off; the builders fill the components' fields with pointers to
 * those children. Siblings are drawn in the order they are created, so the order of the calls
 * decides what covers what. The reward buttons reach their method by a registered name, which is
 * why the operations are registered before the level screen is built.
 */
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Screens/LevelScreens.h"

#include <fmt/format.h>

#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/Misc/LevelProgressBar.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardMultiplier.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/GameLogic/LevelLogic/MultiplierCoefficient.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/UI/LevelUI/LevelCanvas.h"
#include "1CodeBase/UI/LevelUI/LevelIconUI.h"
#include "1CodeBase/UI/LevelUI/LevelsListUI.h"
#include "1CodeBase/UI/LevelUI/PlayButtonUI.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"
#include "1CodeBase/UI/Tutorials/FinishTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MergeTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MovementTutorialUI.h"
#include "Assets/Assets.h"
#include "Assets/Finish/BossIntroBanner.h"
#include "Assets/Look/Palette.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Look/Typography.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/ui/Operations.h"
#include "engine/ui/RectCollider2D.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Assets::Screens {
namespace {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
namespace LevelUI = _1CodeBase::UI::LevelUI;
namespace Tutorials = _1CodeBase::UI::Tutorials;
using Form = engine::Sprite::Shape;
namespace Palette = Look::Palette;
namespace FontSize = Look::FontSize;

// Used opaque behind a path icon; the finish panel takes its red, green and blue but sets an alpha
// of its own, 0.35.
constexpr glm::vec4 kGlow{1.0f, 0.86f, 0.3f, 1.0f};
constexpr glm::vec4 kLocked{0.52f, 0.5f, 0.58f, 1.0f};
// Picked by the size of the coefficient: blue below 3, green for 3 and 4, orange from 5 up.
constexpr glm::vec4 kTileColors[] = {{0.3f, 0.6f, 1.0f, 1.0f}, {0.3f, 0.82f, 0.45f, 1.0f}, {1.0f, 0.72f, 0.2f, 1.0f}};

// A dark full-screen backdrop that takes the touches meant for the world behind it.
void Backdrop(engine::SceneObject& parent) {
  // Must be created before the panel's other children: it fills the screen and takes touches, so
  // anything made earlier would be dimmed and could not be pressed.
  auto& dim = Fill(parent, "Backdrop");
  Image(dim, Palette::Dim, Shape(Form::Rectangle), true);
}

// ---- the level path ----

LevelUI::LevelIconUI& BuildIcon(engine::SceneObject& content, int i, const std::shared_ptr<engine::Sprite>& purple,
                                const std::shared_ptr<engine::Sprite>& orange) {
  // Icon 2 stands in the middle of the path, and higher levels stand higher: i = 0 gives y = -520,
  // i = 2 gives 0, i = 4 gives 520.
  constexpr float spacing = 260.0f;
  auto& root = Child(content, fmt::format("LevelIcon_{0}", i), Anchor::Centre, {0.0f, (i - 2) * spacing}, {170.0f, 170.0f});
  auto& icon = root.AddComponent<LevelUI::LevelIconUI>();

  // Centred halfway to the next icon, 130 up, and 110 long. Two icons 170 across and 260 apart
  // leave a gap of 90, so the line runs 10 under each rim. It is created before the icon's image,
  // which therefore hides its end.
  auto& connection = Child(root, "ConnectionImageAfter", Anchor::Centre, {0.0f, spacing / 2.0f}, {26.0f, spacing - 150.0f});
  Image(connection, Palette::TrackEdge, Shape(Form::Rectangle));
  // The last icon of the path has no next one to be joined to.
  connection.SetActive(i + 1 < LevelPathIcons);

  // Created before the icon image so that it lies behind it; being 250 across against 170, it
  // shows as a ring 40 wide.
  auto& glow = Child(root, "LevelIconGlow", Anchor::Centre, {0.0f, 0.0f}, {250.0f, 250.0f});
  Image(glow, glm::vec4(kGlow.r, kGlow.g, kGlow.b, 1.0f), Shape(Form::Circle));
  glow.SetActive(false);

  auto& image = Child(root, "LevelIcon", Anchor::Centre, {0.0f, 0.0f}, {170.0f, 170.0f});
  // White is a neutral tint: the sprite set later keeps its own colours.
  icon.LevelIcon = &Image(image, glm::vec4(1.0f), Shape(Form::Circle));
  icon.LevelIndex = &Label(root, "LevelIndex", Anchor::Centre, {0.0f, 0.0f}, {160.0f, 110.0f}, fmt::format("{0}", i + 1), FontSize::Body + 8);

  auto& pointer = Child(root, "CurrentLevelPointer", Anchor::Centre, {-170.0f, 0.0f}, {70.0f, 80.0f});
  Image(pointer, Palette::ButtonAlt, Shape(Form::Triangle));
  // The triangle points up by default; a quarter turn clockwise aims it to the right, at the icon
  // it stands beside.
  pointer.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
  pointer.SetActive(false);

  // The boss badge sits at the upper right and the bonus badge at the upper left, so they don't
  // overlap if both are switched on.
  auto& boss = Child(root, "BossLevelIcon", Anchor::Centre, {105.0f, 75.0f}, {90.0f, 90.0f});
  Image(boss, glm::vec4(1.0f), purple);
  boss.SetActive(false);

  auto& bonus = Child(root, "BonusLevelIcon", Anchor::Centre, {-105.0f, 75.0f}, {80.0f, 80.0f});
  Image(bonus, glm::vec4(1.0f), Shape(Form::Diamond, Palette::Gem));
  bonus.SetActive(false);

  icon.LevelIconGlow = &glow;
  icon.ConnectionImageAfter = &connection;
  icon.CurrentLevelPointer = engine::ui::RectTransform::Of(pointer);
  icon.BossLevelIcon = &boss;
  // Both boss sprites are handed over so the badge can change its look; the same two sprites are
  // shared by all icons of the path.
  icon.PurpleBossLevelSprite = purple;
  icon.OrangeBossLevelSprite = orange;
  icon.BonusLevelIcon = &bonus;
  return icon;
}

// Puts the path inside a scroll view and gives the list component its icons, its sprites and the
// scroll parts. The icons have no state of their own at this point: glow, pointer and badges are
// off.
std::shared_ptr<engine::Asset> BuildLevelManagerCanvas() {
  auto root = Root(_1CodeBase::Infrastructure::AssetManagement::AssetAddress::LevelManagerCanvas, SortingOrder::LevelManager);
  auto& list = root->AddComponent<LevelUI::LevelsListUI>();
  auto& play = root->AddComponent<LevelUI::PlayButtonUI>();

  // Below the coins panel at the top; the list of levels scrolls between it and the play button.
  auto& title = Child(*root, "Title", {0.5f, 1.0f}, {0.0f, -240.0f}, {900.0f, 110.0f});
  Label(title, "LEVELS", FontSize::Heading, Palette::TextLight);

  auto& scrollObject = Child(*root, "ScrollRect", Anchor::Centre, {0.0f, 50.0f}, {1080.0f, 1200.0f});
  auto& scroll = scrollObject.AddComponent<engine::ui::ScrollRect>();
  scroll.SetHorizontal(false);
  auto& viewport = Fill(scrollObject, "Viewport");
  auto& viewportRect = *engine::ui::RectTransform::Of(viewport);
  // Clips the icons to the viewport, so that scrolled ones don't run over the title or the play
  // button.
  viewport.AddComponent<engine::ui::RectMask2D>();
  // The content is 200 taller than the 1200 window, and that difference is the scrolling range.
  // The outermost glows reach 645 from the centre (520 + 125), inside the content's half height of
  // 700; a longer path or wider spacing needs a taller content.
  auto& content = Child(viewport, "ContentPanel", Anchor::Centre, {0.0f, 0.0f}, {1080.0f, 1400.0f});
  scroll.SetViewport(&viewportRect);
  scroll.SetContent(engine::ui::RectTransform::Of(content));

  auto purple = Shape(Form::Diamond, Palette::Boss, "!");
  auto orange = Shape(Form::Diamond, Palette::ButtonAlt, "!!");
  // An icon's place in the list is its index on the path, so the list runs from the bottom up.
  for (int i = 0; i < LevelPathIcons; ++i) list._levelIcons.emplace_back(&BuildIcon(content, i, purple, orange));
  list._scrollRect = &scroll;
  list._contentPanel = engine::ui::RectTransform::Of(content);
  list._completedLevelIcon = Shape(Form::Circle, Palette::Button, "");
  list._currentLevelIcon = Shape(Form::Circle, Palette::ButtonAlt);
  list._nextLevelIcon = Shape(Form::Circle, Palette::ButtonDisabled);

  // Clear of the ad banner's strip at the bottom.
  auto& button = Child(*root, "Button", Anchor::Bottom, {0.0f, 260.0f}, {560.0f, 170.0f});
  play._button = &Button(button, Palette::Button, "PLAY", FontSize::Heading);

  return Template(std::move(root));
}

// ---- the level screen ----

void BuildMultiplierBar(engine::SceneObject& panel, engine::SceneObject*& pointerOut) {
  // The pitch is 4 more than a tile's width, which leaves a thin gap between neighbours.
  constexpr float tileWidth = 176.0f, pitch = 180.0f, height = 110.0f;
  const int tiles = static_cast<int>(std::size(MultiplierCoefficients));
  // A fixed width: the pointer's sweep is the bar's size delta.
  auto& bar = Child(panel, "MultiplierBar", Anchor::Centre, {0.0f, -40.0f}, {pitch * tiles, height});
  Image(bar, Palette::BarBack, Shape(Form::RoundedRectangle));
  std::vector<engine::Ref<engine::ui::RectTransform>> rects;
  // Tiles are placed from the bar's left edge at 90 + 180 * i, so their centres are at 90, 270,
  // 450 and so on, and the last one ends at the bar's right edge. The index in the name keeps
  // tiles with equal coefficients apart.
  for (int i = 0; i < tiles; ++i) {
    const int k = MultiplierCoefficients[i];
    auto& tile = Child(bar, fmt::format("Multiplier_x{0}_{1}", k, i), {0.0f, 0.5f}, {pitch / 2.0f + pitch * i, 0.0f}, {tileWidth, height});
    Image(tile, kTileColors[k >= 5 ? 2 : k >= 3 ? 1 : 0], Shape(Form::RoundedRectangle));
    tile.AddComponent<LevelLogic::MultiplierCoefficient>()._coefficient = k;
    // The tile's collider is what the pointer's needle overlaps; the coefficient component on the
    // same object tells which multiplier was hit.
    tile.AddComponent<engine::ui::RectCollider2D>();
    Label(Fill(tile, "Text"), fmt::format("x{0}", k), FontSize::Counter, Palette::TextLight);
    rects.emplace_back(engine::ui::RectTransform::Of(tile));
  }
  // Last, so it is drawn over the tiles; anchored to the bar's left edge. Its collider is a
  // thin needle reaching down through the tiles.
  auto& pointer = Child(bar, "Pointer", {0.0f, 0.5f}, {30.0f, 100.0f}, {56.0f, 64.0f});
  Image(pointer, Palette::TextLight, Shape(Form::Triangle));
  // The half turn makes the triangle point down and turns the needle's upward offset of 75
  // downwards too. The needle then runs from the pointer's centre, 100 above the bar's middle, to
  // 50 below it, while the tiles span 55 either way.
  pointer.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  auto& needle = pointer.AddComponent<engine::ui::RectCollider2D>();
  // At 6 wide the needle is broader than the gap of 4, so between two tiles it still touches at
  // least one, and it can touch both.
  needle.SetSize({6.0f, 150.0f});
  needle.SetOffset({0.0f, 75.0f});
  // The rectangles are in tile order, left to right, matching the coefficients they were made
  // from.
  pointer.AddComponent<LevelLogic::LevelRewardMultiplier>()._multiplierRects = rects;
  // The caller needs the pointer object, because the reward buttons aim their stored calls at the
  // component on it.
  pointerOut = &pointer;
}

// Builds two separately switched parts: the short banner, and the full panel with the book, the
// multiplier bar and the buttons. Both hang from the canvas root, where the finish component
// lives, so it can keep working while both are off.
void BuildFinishPanel(engine::SceneObject& root, LevelLogic::LevelFinishUI& finish, LevelLogic::LevelRewardUI& reward) {
  auto& banner = Child(root, "StageCompletedPanel", Anchor::Centre, {0.0f, 250.0f}, {1080.0f, 300.0f});
  Image(banner, Palette::PanelDark, Shape(Form::Rectangle));
  Label(banner, "Text", Anchor::Centre, {0.0f, 0.0f}, {1000.0f, 200.0f}, "STAGE COMPLETED!", FontSize::Heading);
  banner.SetActive(false);

  auto& panel = Fill(root, "Panel");
  Backdrop(panel);
  // Clear of the coins panel at the top.
  auto& card = Child(panel, "Card", Anchor::Centre, {0.0f, -40.0f}, {1000.0f, 1600.0f});
  Image(card, Palette::PanelDark, Shape(Form::RoundedRectangle), true);

  finish._levelResultText = &Label(panel, "LevelResultText", Anchor::Centre, {0.0f, 680.0f}, {960.0f, 130.0f}, "Level 1 completed!", FontSize::Heading - 8);

  // Drawn before the two books, so it shines out from behind them.
  auto& shining = Child(panel, "Shining", Anchor::Centre, {0.0f, 390.0f}, {470.0f, 470.0f});
  Image(shining, glm::vec4(kGlow.r, kGlow.g, kGlow.b, 0.35f), Shape(Form::Circle));
  auto& locked = Child(panel, "LockedEnchantmentBook", Anchor::Centre, {0.0f, 390.0f}, {280.0f, 340.0f});
  finish._lockedEnchantmentBook = &Image(locked, glm::vec4(1.0f), Shape(Form::RoundedRectangle, kLocked, "?"));
  auto& unlocked = Child(panel, "UnlockedEnchantmentBook", Anchor::Centre, {0.0f, 390.0f}, {280.0f, 340.0f});
  // No mark of its own: a glyph is drawn whole whatever the fill, over the locked book's "?".
  auto& fill = Image(unlocked, glm::vec4(1.0f), Shape(Form::RoundedRectangle, Palette::Boss));
  // The unlocked book lies exactly over the locked one and is uncovered from the bottom by its
  // fill amount. At 0 just the locked book is seen; at 0.4 the lower 136 of its 340 units are
  // covered. Place and size of the two must be changed together.
  fill.SetType(engine::ui::Image::Type::Filled);
  fill.SetFillMethod(engine::ui::Image::FillMethod::Vertical);
  fill.SetFillOrigin(static_cast<int>(engine::ui::Image::OriginVertical::Bottom));
  fill.SetFillAmount(0.0f);
  finish._unlockedEnchantmentBook = &fill;
  finish._shining = &shining;
  finish._percentageText = &Label(panel, "PercentageText", Anchor::Centre, {0.0f, 170.0f}, {400.0f, 90.0f}, "0%", FontSize::Counter);
  auto& effect = Label(panel, "BookEffectText", Anchor::Centre, {0.0f, 170.0f}, {900.0f, 90.0f}, "Grants 1.5X Income", FontSize::Body + 6, Palette::Gold);
  // Stands at the same spot as the percentage, so it begins switched off to keep the two texts
  // from overlapping.
  effect.Object().SetActive(false);
  finish._bookEffectText = &effect;

  // Filled by the next call and dereferenced when the buttons are wired, so the bar has to be
  // built before them.
  engine::SceneObject* pointer = nullptr;
  BuildMultiplierBar(panel, pointer);

  auto& amount = Child(panel, "Reward", Anchor::Centre, {0.0f, -220.0f}, {700.0f, 120.0f});
  auto& coin = Child(amount, "Coin", Anchor::Centre, {-150.0f, 0.0f}, {90.0f, 90.0f});
  Image(coin, glm::vec4(1.0f), CoinSprite());
  reward.AmountText = &Label(amount, "AmountText", Anchor::Centre, {60.0f, 0.0f}, {300.0f, 110.0f}, "0", FontSize::Counter);

  finish._adRewardText = &Label(panel, "AdRewardText", Anchor::Centre, {0.0f, -390.0f}, {960.0f, 130.0f}, "Multiply level reward:", FontSize::Body);

  auto& adButton = Child(panel, "AdButton", Anchor::Centre, {0.0f, -550.0f}, {660.0f, 150.0f});
  finish._adButton = &Button(adButton, Palette::Button);
  finish._adButtonText = &Label(Fill(adButton, "AdButtonText"), "MULTIPLY", FontSize::Button);
  // Same place and size as the ad button. Being created later, this one covers the other whenever
  // both are on.
  auto& freeButton = Child(panel, "FreeClaimButton", Anchor::Centre, {0.0f, -550.0f}, {660.0f, 150.0f});
  finish._freeClaimButton = &Button(freeButton, Palette::ButtonAlt, "CLAIM");
  // Whichever button is pressed, the same method runs on the pointer's component. The target is
  // the pointer object, not the canvas root.
  for (auto* b : {finish._adButton.Get(), finish._freeClaimButton.Get()})
    b->OnClick().AddPersistentCall(*pointer, "LevelRewardMultiplier.MultiplyReward");

  auto& noThanks = Child(panel, "NoThanksButton", Anchor::Centre, {0.0f, -720.0f}, {440.0f, 100.0f});
  finish._noThanksButton = &Button(noThanks, Palette::ButtonDisabled, "No, thanks", FontSize::Body);
  // Begins hidden; the finish component holds the button and can bring it in later.
  noThanks.SetActive(false);

  // The switch is on the panel, so the active states set on its children above are kept for when
  // it is shown.
  panel.SetActive(false);
  finish._panel = &panel;
  finish._stageCompletedPanel = &banner;
  finish._levelRewardUI = &reward;
}

// Builds what both ad offers share: backdrop, card and the two buttons. The holder stays on and
// the "Popup" object inside it is the one switched, which is what the component is given.
void BuildPopupCard(engine::SceneObject& holder, LevelUI::RewardedPopup& popup, engine::SceneObject*& cardOut) {
  auto& root = Fill(holder, "Popup");
  Backdrop(root);
  auto& card = Child(root, "Card", Anchor::Centre, {0.0f, 0.0f}, {900.0f, 1000.0f});
  // Opaque: the track's gates would show through behind the offer.
  Image(card, glm::vec4(glm::vec3(Palette::Panel), 1.0f), Shape(Form::RoundedRectangle), true);
  auto& watch = Child(root, "WatchAdButton", Anchor::Centre, {0.0f, -250.0f}, {580.0f, 150.0f});
  popup._watchAdButton = &Button(watch, Palette::Button, "WATCH AD");
  auto& noThanks = Child(root, "NoThanksButton", Anchor::Centre, {0.0f, -410.0f}, {440.0f, 100.0f});
  popup._noThanksButton = &Button(noThanks, Palette::ButtonDisabled, "No, thanks", FontSize::Body);
  noThanks.SetActive(false);
  root.SetActive(false);
  popup.Popup = &root;
  // Despite the name, this hands back the full-screen popup object, not the card. The card is
  // centred on it, so positions measured from either centre are the same, and what the caller adds
  // is drawn over the card.
  cardOut = &root;
}

// Both popup components go on the canvas root, out of the objects they switch. The shared builder
// fills the fields of their common base, and the code here adds the texts and the picture that
// differ.
void BuildPopups(engine::SceneObject& root) {
  auto& add = root.AddComponent<LevelUI::WatchAdForSwordsAddPopup>();
  auto& upgrade = root.AddComponent<LevelUI::WatchAdForSwordUpgradePopup>();
  {
    auto& holder = Fill(root, "WatchAdForSwordsAddPopup");
    engine::SceneObject* popup = nullptr;
    BuildPopupCard(holder, add, popup);
    add._addSwordsText = &Label(*popup, "AddSwordsText", Anchor::Centre, {0.0f, 330.0f}, {800.0f, 130.0f}, "ADD 5 SWORDS!", FontSize::Heading, Palette::TextDark);
    auto& sword = Child(*popup, "SwordIcon", Anchor::Centre, {-60.0f, 70.0f}, {220.0f, 260.0f});
    Image(sword, glm::vec4(1.0f), Shape(Form::Diamond, Palette::CageBars));
    add._xText = &Label(*popup, "XText", Anchor::Centre, {150.0f, 40.0f}, {220.0f, 130.0f}, "X5", FontSize::Title, Palette::Gold);
  }
  {
    auto& holder = Fill(root, "WatchAdForSwordUpgradePopup");
    engine::SceneObject* popup = nullptr;
    BuildPopupCard(holder, upgrade, popup);
    upgrade._upgradeSwordsText = &Label(*popup, "UpgradeSwordsText", Anchor::Centre, {0.0f, 320.0f}, {820.0f, 220.0f}, "UPGRADE SWORD\n+2 LEVELS", FontSize::Heading, Palette::TextDark);
    auto& sword = Child(*popup, "SwordIcon", Anchor::Centre, {-60.0f, 40.0f}, {220.0f, 260.0f});
    Image(sword, glm::vec4(1.0f), Shape(Form::Diamond, Palette::Gold));
    upgrade._plusText =
        &Label(*popup, "PlusText", Anchor::Centre, {150.0f, 20.0f}, {220.0f, 130.0f}, "+2", FontSize::Title, Palette::Button);
  }
}

// Creates the parts from back to front: progress bar, boss banner, finish panel, ad offers. An
// offer therefore covers everything else on this canvas. The reward component is passed on to the
// finish panel's builder, which links it to the finish component.
std::shared_ptr<engine::Asset> BuildLevelCanvas() {
  auto root = Root(_1CodeBase::Infrastructure::AssetManagement::AssetAddress::LevelCanvas, SortingOrder::Level);
  auto& reward = root->AddComponent<LevelLogic::LevelRewardUI>();
  auto& finish = root->AddComponent<LevelLogic::LevelFinishUI>();
  auto& levelCanvas = root->AddComponent<LevelUI::LevelCanvas>();

  // In the top left corner, clear of the track ahead: the icon of this part of the level map
  // and the next one's, a short path between them.
  auto& bar = Child(*root, "LevelProgressBar", Anchor::TopLeft, {30.0f, -40.0f}, {250.0f, 96.0f});
  // With the pivot in the top left corner, the position means that corner: 30 in from the left
  // edge and 40 down from the top.
  engine::ui::RectTransform::Of(bar)->SetPivot({0.0f, 1.0f});
  Image(bar, Palette::PanelDark, Shape(Form::RoundedRectangle));
  auto& progress = bar.AddComponent<_1CodeBase::Misc::LevelProgressBar>();
  progress._progressBar = &bar;
  // Has to run before the two icon images are made, since they take entries 0 and 1 of this list.
  for (glm::vec4 color : {Palette::Button, Palette::ButtonAlt, Palette::Gem, Palette::Boss})
    progress._levelIcons.push_back(Shape(Form::Circle, color, "\xE2\x9A\x94"));
  auto& path = Child(bar, "Path", Anchor::Centre, {0.0f, 0.0f}, {70.0f, 12.0f});
  Image(path, Palette::TextLight, Shape(Form::RoundedRectangle));
  progress._currentLevelIcon = &Image(Child(bar, "CurrentLevelIcon", Anchor::Centre, {-72.0f, 0.0f}, {80.0f, 80.0f}),
                                      glm::vec4(1.0f), progress._levelIcons[0]);
  // Smaller and a little transparent next to the current icon (66 against 80), so the part being
  // played stands out.
  progress._nextLevelIcon = &Image(Child(bar, "NextLevelIcon", Anchor::Centre, {72.0f, 0.0f}, {66.0f, 66.0f}),
                                   glm::vec4(1.0f, 1.0f, 1.0f, 0.75f), progress._levelIcons[1]);
  // Shown with the run. The icons are those its operation picks for the first map index, the
  // one a fresh game has.
  bar.SetActive(false);
  levelCanvas._levelProgressBar = &bar;

  Finish::BuildBossIntroBanner(*root);
  BuildFinishPanel(*root, finish, reward);
  BuildPopups(*root);
  return Template(std::move(root));
}

// ---- the tutorial hints ----

// Where a hint's text stands: a band across the screen, or a smaller box.
struct HintBox {
  // The defaults describe the wide band; the steering and aiming hints give just an anchor and a
  // position and take the size and font from here.
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{940.0f, 150.0f};
  int fontSize = FontSize::Body + 6;
};

// Makes a holder that stays on and a "Tutorial" object inside it that starts off, and writes that
// object and the hand straight into the component's fields through the two reference parameters.
// The returned hint lets the caller look up the text parts by name.
engine::SceneObject& BuildHint(engine::SceneObject& root, const std::string& holderName, const std::string& text,
                               glm::vec2 handPosition, HintBox box, engine::Ref<engine::SceneObject>& tutorial,
                               engine::Ref<engine::ui::RectTransform>& hand, glm::vec2 handAnchor = {0.5f, 0.5f}) {
  auto& holder = Fill(root, holderName);
  auto& hint = Fill(holder, "Tutorial");
  auto& textHolder = Child(hint, "TutorialTextHolder", box.anchor, box.position, box.size);
  Image(textHolder, Palette::PanelDark, Shape(Form::RoundedRectangle));
  // The text is 40 narrower and 20 lower than its box, a margin of 20 at the sides and 10 above
  // and below: 940 by 150 leaves 900 by 130.
  Label(textHolder, "TutorialText", Anchor::Centre, {0.0f, 0.0f}, box.size - glm::vec2(40.0f, 20.0f), text, box.fontSize);
  auto& handObject = Child(hint, "HandIcon", handAnchor, handPosition, {150.0f, 150.0f});
  Image(handObject, glm::vec4(1.0f), Shape(Form::Circle, glm::vec4(1.0f, 0.93f, 0.84f, 1.0f), "\xE2\x98\x9D"));
  hint.SetActive(false);
  tutorial = &hint;
  hand = engine::ui::RectTransform::Of(handObject);
  return hint;
}

// Puts the three hint components on the root and builds a hint for each, then adds the rate-us
// panel last, so it is drawn over the hints.
std::shared_ptr<engine::Asset> BuildTutorialCanvas() {
  // Above the merge table and the coins, below the merge table's popups.
  auto root = Root(_1CodeBase::Infrastructure::AssetManagement::AssetAddress::TutorialCanvas, SortingOrder::Tutorial);
  auto& merge = root->AddComponent<Tutorials::MergeTutorialUI>();
  auto& movement = root->AddComponent<Tutorials::MovementTutorialUI>();
  auto& finish = root->AddComponent<Tutorials::FinishTutorialUI>();
  // The merge hint's hand is placed from screen points: it hangs at the lower-left corner, and its
  // pivot is its own lower-left corner, which puts the fingertip on the point it is placed for.
  // Its text stands beside the sword being built, below the home button, clear of the table.
  auto& hint = BuildHint(*root, "MergeTutorial", "Follow the hand!", {540.0f, 600.0f},
                         {Anchor::TopLeft, {235.0f, -330.0f}, {400.0f, 130.0f}, FontSize::Caption}, merge._tutorial,
                         merge._handIcon, {0.0f, 0.0f});
  // Possible from here on because BuildHint has just set the hand field. The anchor passed above
  // and this pivot belong together: with both at the lower left corner, a position is the plain
  // distance from the screen's corner.
  merge._handIcon->SetPivot({0.0f, 0.0f});
  // The lookups go by the names BuildHint gives its children and their results are dereferenced at
  // once, so renaming a child there means renaming it here. The merge hint alone needs this, as
  // its component also holds the text and its box.
  merge._tutorialTextHolder = engine::ui::RectTransform::Of(*hint.FindChild("TutorialTextHolder"));
  merge._tutorialText = hint.FindChild("TutorialTextHolder")->FindChild("TutorialText")->GetComponent<engine::ui::Text>();
  // The steering hand swings below the crowd, the aiming hint stays below the boss.
  BuildHint(*root, "MovementTutorial", "SWIPE TO STEER", {-190.0f, -720.0f}, {Anchor::Centre, {0.0f, -320.0f}},
            movement._tutorial, movement._handIcon);
  // Its text sits 200 lower than the steering hint's (-520 against -320), and its hand is at
  // nearly the same height as that one's.
  BuildHint(*root, "FinishTutorial", "AIM AT THE BOSS", {-190.0f, -700.0f}, {Anchor::Centre, {0.0f, -520.0f}},
            finish._tutorial, finish._handIcon);
  // The rate-us prompt lives on this screen too.
  Meta::BuildRateUsPanel(*root);
  return Template(std::move(root));
}

}  // namespace

// The cast is not checked at run time. It holds because the builder returns what Template makes,
// and it must go on doing so.
std::shared_ptr<engine::ObjectTemplate> LevelManagerCanvasTemplate() {
  return std::static_pointer_cast<engine::ObjectTemplate>(BuildLevelManagerCanvas());
}
std::shared_ptr<engine::ObjectTemplate> LevelCanvasTemplate() {
  // Done here as well as in RegisterLevelScreens, so the name the reward buttons call is known
  // even when this template is asked for directly.
  RegisterScreenOperations();
  return std::static_pointer_cast<engine::ObjectTemplate>(BuildLevelCanvas());
}
std::shared_ptr<engine::ObjectTemplate> TutorialCanvasTemplate() {
  return std::static_pointer_cast<engine::ObjectTemplate>(BuildTutorialCanvas());
}

// May be called any number of times: the check skips the registration once the name is there. The
// name checked is the class name, a dot and the method name, while the registration is given just
// the method name, so a renamed method has to be changed in both places.
void RegisterScreenOperations() {
  if (!engine::ui::Operations::Has("LevelRewardMultiplier.MultiplyReward"))
    engine::ui::RegisterOperation<LevelLogic::LevelRewardMultiplier>("MultiplyReward",
                                                                     &LevelLogic::LevelRewardMultiplier::MultiplyReward);
}

}  // namespace Assets::Screens

namespace Assets {

void RegisterLevelScreens() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  Screens::RegisterScreenOperations();
  auto& catalogue = engine::AssetCatalogue::Instance();
  // The canvases are built when the catalogue runs these lambdas, not now. Each key is also the
  // name its builder gives the canvas root.
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::LevelManagerCanvas, [] { return Screens::LevelManagerCanvasTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::LevelCanvas, [] { return Screens::LevelCanvasTemplate(); });
  catalogue.Register<engine::ObjectTemplate>(AssetAddress::TutorialCanvas, [] { return Screens::TutorialCanvasTemplate(); });
}

}  // namespace Assets
