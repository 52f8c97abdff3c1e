// The books screen and one card template per rarity.
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBookSectionUI.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Operations.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Assets::Meta {

using namespace Assets::Screens;
namespace {

using _1CodeBase::UI::EnchantmentBooksUI::EnchantmentBookSectionUI;
using _1CodeBase::UI::EnchantmentBooksUI::EnchantmentBooksCanvas;

// Sizes the colour table, bounds the clamp in the card template and sets how many card templates
// the canvas builds. A higher count needs another colour too, as a list that is too short still
// compiles.
constexpr int kRarities = 3;
// Common, rare, epic.
const glm::vec4 kRarityColours[kRarities] = {{0.36f, 0.62f, 0.96f, 1.0f}, {0.7f, 0.42f, 1.0f, 1.0f}, {1.0f, 0.62f, 0.2f, 1.0f}};
// Shared by the card's root and the grid's cells. Two columns take 2 x 460 + 30 = 950 units of the
// grid's 960, so a wider card needs a wider grid.
constexpr glm::vec2 kCardSize{460, 500};

// Returns a value only so that a function-local static can run it once. Each template below has
// its own static, so building the canvas first runs this twice: for the canvas, then for its first
// card.
bool RegisterOperations() {
  // Buttons refer to these operations by text: class name, dot, then the name given here. The
  // compiler does not compare the two, so a rename has to be made in both places.
  engine::ui::RegisterOperation("Equip", &EnchantmentBookSectionUI::Equip);
  engine::ui::RegisterOperation("Upgrade", &EnchantmentBookSectionUI::Upgrade);
  engine::ui::RegisterOperation("OnAdUnlockClicked", &EnchantmentBookSectionUI::OnAdUnlockClicked);
  engine::ui::RegisterOperation("EnablePanel", &EnchantmentBooksCanvas::EnablePanel);
  engine::ui::RegisterOperation("DisableNotificationIcon", &EnchantmentBooksCanvas::DisableNotificationIcon);
  return true;
}

// A section: its title over a two-column grid of cards.
engine::SceneObject& Section(engine::SceneObject& content, const std::string& name, const std::string& title,
                             const std::string& gridName, float rowHeight, engine::SceneObject*& grid) {
  engine::SceneObject& section = content.CreateChild(name);
  auto& rect = engine::ui::RectTransform::Ensure(section);
  // Stretched across the content's width and hung from its top edge, so added height goes
  // downward. The height of 400 below is a starting value.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 400});
  Label(section, "Title", Anchor::Top, {0, -70}, {900, 120}, title, Look::FontSize::Heading);
  grid = &section.CreateChild(gridName);
  auto& gridRect = engine::ui::RectTransform::Ensure(*grid);
  gridRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  gridRect.SetPivot({0.5f, 1});
  gridRect.SetAnchoredPosition({0, -150});
  gridRect.SetSizeDelta({960, 250});
  auto& layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  layout.SetCellSize(kCardSize);
  // The vertical gap is what a row has left after its card, so rows repeat at exactly rowHeight. A
  // rowHeight of 530 would give a gap of 30; below 500 the gap turns negative and the rows
  // overlap.
  layout.SetSpacing({30, rowHeight - kCardSize.y});
  layout.SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  layout.SetConstraintCount(2);
  layout.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  return section;
}

}  // namespace

// Builds the parts for a book's different states into one tree, several of them on the same spot,
// and hands the component pointers to them. None is switched off here, so the component has to
// choose which ones show.
std::shared_ptr<engine::ObjectTemplate> EnchantmentBookCardTemplate(int rarity) {
  static const bool registered = RegisterOperations();
  (void)registered;
  // A rarity outside the table takes the nearest end: -1 gives colour 0, and 5 gives colour 2.
  const glm::vec4 colour = kRarityColours[std::clamp(rarity, 0, kRarities - 1)];
  auto root = std::make_unique<engine::SceneObject>("EnchantmentBookCard");
  engine::ui::RectTransform::Ensure(*root).SetSizeDelta(kCardSize);
  Image(*root, glm::mix(colour, Look::Palette::PanelDark, 0.55f));
  auto& card = root->AddComponent<EnchantmentBookSectionUI>();

  engine::SceneObject& frame = Fill(*root, "EquippedFrame");
  Image(frame, glm::vec4(glm::vec3(Look::Palette::Gold), 0.55f));
  card._equippedFrame = &frame;

  engine::SceneObject& icon = Child(*root, "Icon", Anchor::Top, {0, -120}, {170, 170});
  auto& iconImage = Image(icon, glm::vec4(1.0f));
  card._icon = &iconImage;
  card._unlockedSprite = Shape(engine::Sprite::Shape::RoundedRectangle, colour, "B");
  card._lockedSprite = Shape(engine::Sprite::Shape::RoundedRectangle, Look::Palette::ButtonDisabled, "?");
  iconImage.SetSprite(card._lockedSprite);

  engine::SceneObject& stars = Child(*root, "Stars", Anchor::Top, {0, -230}, {400, 60});
  for (int i = 0; i < 5; ++i) {
    // The centres fall at -140, -70, 0, 70 and 140, which leaves 14 units between stars 56 wide.
    // They are stored from left to right, so an index into _stars is also a position.
    engine::SceneObject& star = Child(stars, "Star " + std::to_string(i), Anchor::Centre, {-140.0f + 70.0f * i, 0}, {56, 56});
    Image(star, Look::Palette::Gold, engine::Sprite::Shape::Diamond);
    card._stars.push_back(&star);
  }
  card._effectText = &Label(*root, "EffectText", Anchor::Top, {0, -300}, {440, 60}, "", Look::FontSize::Body);
  card._tooltipText = &Label(*root, "TooltipText", Anchor::Top, {0, -20}, {440, 40}, "New book!", Look::FontSize::Small, Look::Palette::Coin).Object();

  // The action row along the bottom: the price (a coin and its amount) and Equip on an owned book;
  // the equipped badge over Equip; the locked hint or the ad unlock across the whole row.
  auto& upgrade = Button(*root, "UpgradeButton", Anchor::BottomLeft, {120, 60}, {200, 90}, "");
  Image(Child(upgrade.Object(), "CoinIcon", Anchor::Centre, {-58, 0}, {52, 52}), glm::vec4(1.0f), CoinSprite());
  card._upgradePrice = &Label(upgrade.Object(), "UpgradePrice", Anchor::Centre, {26, 0}, {120, 80}, "", Look::FontSize::Caption);
  upgrade.OnClick().AddPersistentCall(*root, "EnchantmentBookSectionUI.Upgrade");
  card._upgradeButton = &upgrade;
  // Takes the same rectangle as the upgrade button, so the two are alternatives and would overlap
  // if shown together.
  card._maxLevelText = &Label(*root, "MaxLevelText", Anchor::BottomLeft, {120, 60}, {200, 90}, "MAX", Look::FontSize::Caption).Object();

  auto& equip = Button(*root, "EquipButton", Anchor::BottomRight, {-120, 60}, {200, 90}, "Equip", Look::Palette::ButtonAlt,
                       Look::FontSize::Body);
  equip.OnClick().AddPersistentCall(*root, "EnchantmentBookSectionUI.Equip");
  card._equipButton = &equip;
  engine::SceneObject& equipped = Child(*root, "EquippedText", Anchor::BottomRight, {-120, 60}, {200, 90});
  Image(equipped, Look::Palette::Gold, engine::Sprite::Shape::RoundedRectangle, true);
  Label(equipped, "EQUIPPED", Look::FontSize::Caption);
  card._equippedText = &equipped;

  // Both strips a little larger than the buttons under them, so no rounded corner shows through.
  engine::SceneObject& hint = Child(*root, "UnlockLevelText", Anchor::Bottom, {0, 60}, {440, 100});
  // The alpha is set to 1 whatever the palette colour holds, because the buttons under the strip
  // would otherwise show through.
  Image(hint, glm::vec4(glm::vec3(Look::Palette::PanelDark), 1.0f), engine::Sprite::Shape::RoundedRectangle, true);
  card._unlockLevelText = &Label(hint, "", Look::FontSize::Small);

  // The buttons beneath reach from 20 to 440 across the 460-wide card, this strip from 10 to 450.
  // It shares its rectangle with the locked hint and, being added later, covers it when both are
  // active.
  auto& ad = Button(*root, "AdUnlockButton", Anchor::Bottom, {0, 60}, {440, 100}, "Unlock (ad)");
  ad.OnClick().AddPersistentCall(*root, "EnchantmentBookSectionUI.OnAdUnlockClicked");
  card._adUnlockButton = &ad;
  card._notificationIcon = &Dot(*root);
  return Template(std::move(root));
}

// Adds the opening button, the dimming background and the panel in that order, so the open panel
// lies over its button. Background and panel are saved inactive and have to be switched as a pair.
std::shared_ptr<engine::ObjectTemplate> EnchantmentBooksCanvasTemplate() {
  static const bool registered = RegisterOperations();
  (void)registered;
  auto root = Root("EnchantmentBooks_Canvas", SortingOrder::EnchantmentBooks);
  auto& canvas = root->AddComponent<EnchantmentBooksCanvas>();
  // Pushed in rarity order, so an index into _cardTemplates is the rarity that card was built for.
  for (int r = 0; r < kRarities; ++r) canvas._cardTemplates.push_back(EnchantmentBookCardTemplate(r));

  // Beside the start button, above the ad banner's strip and below the stack.
  auto& open = Button(*root, "EnchantmentBooksButton", Anchor::BottomLeft, {135, 240}, {200, 130}, "Books",
                      Look::Palette::ButtonAlt, Look::FontSize::Body);
  canvas._enchantmentBooksButton = &open;
  engine::SceneObject& dot = Dot(open.Object());
  dot.SetActive(false);
  canvas._notificationIcon = &dot;

  engine::SceneObject& background = Fill(*root, "Background");
  Image(background, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
  background.SetActive(false);
  canvas._background = &background;
  // Between the coins panel at the top and the ad banner's strip at the bottom.
  engine::SceneObject& panel = Child(*root, "Panel", Anchor::Centre, {0, -10}, {1020, 1600});
  Image(panel, Look::Palette::PanelDark);
  panel.SetActive(false);
  canvas._panel = &panel;
  open.OnClick().AddPersistentCall(*root, "EnchantmentBooksCanvas.EnablePanel");
  open.OnClick().AddPersistentCall(*root, "EnchantmentBooksCanvas.DisableNotificationIcon");

  // Clear of the close button in the corner.
  Label(panel, "Title", Anchor::Top, {0, -80}, {720, 120}, "Enchantment books", Look::FontSize::Counter);
  auto& close = Button(panel, "CloseButton", Anchor::TopRight, {-70, -70}, {110, 110}, "X", Look::Palette::Danger);
  close.OnClick().AddPersistentCall(panel, "GameObject.SetActive", false);
  close.OnClick().AddPersistentCall(background, "GameObject.SetActive", false);
  canvas._closeButton = &close;

  // Reaches from 660 above the panel's centre to 780 below it. With half the panel's height at
  // 800, that leaves 140 for the title and the close button and 20 at the foot.
  engine::SceneObject& view = Child(panel, "ScrollView", Anchor::Centre, {0, -60}, {1000, 1440});
  engine::SceneObject& viewport = Fill(view, "Viewport");
  viewport.AddComponent<engine::ui::RectMask2D>();
  Image(viewport, glm::vec4(0.0f), engine::Sprite::Shape::Rectangle, true);
  engine::SceneObject& content = viewport.CreateChild("VerticalLayoutGroup");
  auto& contentRect = engine::ui::RectTransform::Ensure(content);
  // Pinned to the viewport's top edge with the pivot there too, so the content grows downward and
  // its first section stays at the top.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 0});
  auto& vertical = content.AddComponent<engine::ui::VerticalLayoutGroup>();
  // Sections keep the height set on their own rects, while the group sets their width. A section
  // whose grid gains rows therefore has to be resized itself.
  vertical.SetChildControlHeight(false);
  vertical.SetChildForceExpandHeight(false);
  vertical.SetChildControlWidth(true);
  vertical.SetSpacing(20);
  // The content's height follows its sections, which gives the scroll its range: two at their
  // starting 400 plus the spacing of 20 make 820.
  content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetViewport(engine::ui::RectTransform::Of(viewport));
  scroll.SetContent(&contentRect);
  canvas._scrollRect = &scroll;
  canvas._verticalLayoutGroup = &content;

  // Filled in by the Section calls, so the assignments to the canvas must follow them. The order
  // of those calls also puts the owned books above the locked ones.
  engine::SceneObject* unlockedGrid = nullptr;
  engine::SceneObject* lockedGrid = nullptr;
  canvas._unlockedSection = &Section(content, "UnlockedSection", "Your books", "UnlockedEnchantmentBooksSection",
                                     EnchantmentBooksCanvas::kUnlockedRowHeight, unlockedGrid);
  canvas._lockedSection = &Section(content, "LockedSection", "Locked", "LockedEnchantmentBooksSection",
                                   EnchantmentBooksCanvas::kLockedRowHeight, lockedGrid);
  canvas._unlockedEnchantmentBooksSection = unlockedGrid;
  canvas._lockedEnchantmentBooksSection = lockedGrid;
  return Template(std::move(root));
}

}  // namespace Assets::Meta
