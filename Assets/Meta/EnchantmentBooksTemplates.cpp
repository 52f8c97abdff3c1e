// The books screen and one card template per rarity.
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBookSectionUI.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Meta/MetaUi.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Operations.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Assets::Meta {
namespace {

using _1CodeBase::UI::EnchantmentBooksUI::EnchantmentBookSectionUI;
using _1CodeBase::UI::EnchantmentBooksUI::EnchantmentBooksCanvas;

constexpr int kRarities = 3;
// Common, rare, epic.
const glm::vec4 kRarityColours[kRarities] = {{0.36f, 0.62f, 0.96f, 1.0f}, {0.7f, 0.42f, 1.0f, 1.0f}, {1.0f, 0.62f, 0.2f, 1.0f}};
constexpr glm::vec2 kCardSize{460, 500};

bool RegisterOperations() {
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
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 400});
  Ui::TextChild(section, "Title", title, Look::FontSize::Heading, {0.5f, 1}, {0, -70}, {900, 120});
  grid = &section.CreateChild(gridName);
  auto& gridRect = engine::ui::RectTransform::Ensure(*grid);
  gridRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  gridRect.SetPivot({0.5f, 1});
  gridRect.SetAnchoredPosition({0, -150});
  gridRect.SetSizeDelta({960, 250});
  auto& layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  layout.SetCellSize(kCardSize);
  layout.SetSpacing({30, rowHeight - kCardSize.y});
  layout.SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  layout.SetConstraintCount(2);
  layout.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  return section;
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> EnchantmentBookCardTemplate(int rarity) {
  static const bool registered = RegisterOperations();
  (void)registered;
  const glm::vec4 colour = kRarityColours[std::clamp(rarity, 0, kRarities - 1)];
  auto root = std::make_unique<engine::SceneObject>("EnchantmentBookCard");
  engine::ui::RectTransform::Ensure(*root).SetSizeDelta(kCardSize);
  Ui::Picture(*root, glm::mix(colour, Look::Palette::PanelDark, 0.55f));
  auto& card = root->AddComponent<EnchantmentBookSectionUI>();

  engine::SceneObject& frame = Ui::Fill(*root, "EquippedFrame");
  Ui::Picture(frame, glm::vec4(glm::vec3(Look::Palette::Gold), 0.55f));
  card._equippedFrame = &frame;

  engine::SceneObject& icon = Ui::Child(*root, "Icon", {0.5f, 1}, {0, -120}, {170, 170});
  auto& iconImage = Ui::Picture(icon, glm::vec4(1.0f));
  card._icon = &iconImage;
  card._unlockedSprite = Ui::Shape(engine::Sprite::Shape::RoundedRectangle, colour, "B");
  card._lockedSprite = Ui::Shape(engine::Sprite::Shape::RoundedRectangle, Look::Palette::ButtonDisabled, "?");
  iconImage.SetSprite(card._lockedSprite);

  engine::SceneObject& stars = Ui::Child(*root, "Stars", {0.5f, 1}, {0, -230}, {400, 60});
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& star = Ui::Child(stars, "Star " + std::to_string(i), {0.5f, 0.5f}, {-140.0f + 70.0f * i, 0}, {56, 56});
    Ui::Picture(star, Look::Palette::Gold, engine::Sprite::Shape::Diamond);
    card._stars.push_back(&star);
  }
  card._effectText = Ui::TextChild(*root, "EffectText", "", Look::FontSize::Body, {0.5f, 1}, {0, -300}, {440, 60})
                         .GetComponent<engine::ui::Text>();
  card._unlockLevelText = Ui::TextChild(*root, "UnlockLevelText", "", Look::FontSize::Small, {0.5f, 0}, {0, 140}, {440, 60})
                              .GetComponent<engine::ui::Text>();
  card._tooltipText = &Ui::TextChild(*root, "TooltipText", "New book!", Look::FontSize::Small, {0.5f, 1}, {0, -20}, {440, 40},
                                     Look::Palette::Coin);

  auto& upgrade = Ui::ButtonChild(*root, "UpgradeButton", "", {0, 0}, {120, 60}, {200, 90});
  card._upgradePrice = Ui::TextChild(upgrade.Object(), "UpgradePrice", "", Look::FontSize::Caption, {0.5f, 0.5f}, {0, 0}, {190, 80})
                           .GetComponent<engine::ui::Text>();
  upgrade.OnClick().AddPersistentCall(*root, "EnchantmentBookSectionUI.Upgrade");
  card._upgradeButton = &upgrade;
  card._maxLevelText = &Ui::TextChild(*root, "MaxLevelText", "MAX", Look::FontSize::Caption, {0, 0}, {120, 60}, {200, 90});

  auto& equip = Ui::ButtonChild(*root, "EquipButton", "Equip", {1, 0}, {-120, 60}, {200, 90}, Look::Palette::ButtonAlt);
  equip.OnClick().AddPersistentCall(*root, "EnchantmentBookSectionUI.Equip");
  card._equipButton = &equip;
  card._equippedText = &Ui::TextChild(*root, "EquippedText", "Equipped", Look::FontSize::Caption, {1, 0}, {-120, 130}, {220, 50},
                                      Look::Palette::Gold);

  auto& ad = Ui::ButtonChild(*root, "AdUnlockButton", "Unlock (ad)", {0.5f, 0}, {0, 60}, {400, 90});
  ad.OnClick().AddPersistentCall(*root, "EnchantmentBookSectionUI.OnAdUnlockClicked");
  card._adUnlockButton = &ad;
  card._notificationIcon = &Ui::Dot(*root);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> EnchantmentBooksCanvasTemplate() {
  static const bool registered = RegisterOperations();
  (void)registered;
  auto root = Ui::CanvasRoot("EnchantmentBooks_Canvas", 20);
  auto& canvas = root->AddComponent<EnchantmentBooksCanvas>();
  for (int r = 0; r < kRarities; ++r) canvas._cardTemplates.push_back(EnchantmentBookCardTemplate(r));

  auto& open = Ui::ButtonChild(*root, "EnchantmentBooksButton", "Books", {0, 0}, {150, 300}, {240, 140}, Look::Palette::ButtonAlt);
  canvas._enchantmentBooksButton = &open;
  engine::SceneObject& dot = Ui::Dot(open.Object());
  dot.SetActive(false);
  canvas._notificationIcon = &dot;

  engine::SceneObject& background = Ui::Fill(*root, "Background");
  Ui::Picture(background, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
  background.SetActive(false);
  canvas._background = &background;
  // Between the coins panel at the top and the ad banner's strip at the bottom.
  engine::SceneObject& panel = Ui::Child(*root, "Panel", {0.5f, 0.5f}, {0, -10}, {1020, 1600});
  Ui::Picture(panel, Look::Palette::PanelDark);
  panel.SetActive(false);
  canvas._panel = &panel;
  open.OnClick().AddPersistentCall(*root, "EnchantmentBooksCanvas.EnablePanel");
  open.OnClick().AddPersistentCall(*root, "EnchantmentBooksCanvas.DisableNotificationIcon");

  Ui::TextChild(panel, "Title", "Enchantment books", Look::FontSize::Heading, {0.5f, 1}, {0, -80}, {900, 120});
  auto& close = Ui::ButtonChild(panel, "CloseButton", "X", {1, 1}, {-70, -70}, {110, 110}, Look::Palette::Danger);
  close.OnClick().AddPersistentCall(panel, "GameObject.SetActive", false);
  close.OnClick().AddPersistentCall(background, "GameObject.SetActive", false);
  canvas._closeButton = &close;

  engine::SceneObject& view = Ui::Child(panel, "ScrollView", {0.5f, 0.5f}, {0, -60}, {1000, 1440});
  engine::SceneObject& viewport = Ui::Fill(view, "Viewport");
  viewport.AddComponent<engine::ui::RectMask2D>();
  Ui::Picture(viewport, glm::vec4(0.0f), engine::Sprite::Shape::Rectangle, true);
  engine::SceneObject& content = viewport.CreateChild("VerticalLayoutGroup");
  auto& contentRect = engine::ui::RectTransform::Ensure(content);
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 0});
  auto& vertical = content.AddComponent<engine::ui::VerticalLayoutGroup>();
  vertical.SetChildControlHeight(false);
  vertical.SetChildForceExpandHeight(false);
  vertical.SetChildControlWidth(true);
  vertical.SetSpacing(20);
  content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetViewport(engine::ui::RectTransform::Of(viewport));
  scroll.SetContent(&contentRect);
  canvas._scrollRect = &scroll;
  canvas._verticalLayoutGroup = &content;

  engine::SceneObject* unlockedGrid = nullptr;
  engine::SceneObject* lockedGrid = nullptr;
  canvas._unlockedSection = &Section(content, "UnlockedSection", "Your books", "UnlockedEnchantmentBooksSection",
                                     EnchantmentBooksCanvas::kUnlockedRowHeight, unlockedGrid);
  canvas._lockedSection = &Section(content, "LockedSection", "Locked", "LockedEnchantmentBooksSection",
                                   EnchantmentBooksCanvas::kLockedRowHeight, lockedGrid);
  canvas._unlockedEnchantmentBooksSection = unlockedGrid;
  canvas._lockedEnchantmentBooksSection = lockedGrid;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Meta
