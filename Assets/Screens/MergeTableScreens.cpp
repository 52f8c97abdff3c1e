// The merge-table screen ("MergeTable_Canvas") and the coin counter ("Currency_Canvas").
#include <fmt/format.h>

#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/UI/CoinsCollectedAnim.h"
#include "1CodeBase/UI/CoinsUI.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableButtons.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"
#include "1CodeBase/UI/ScreenWidgets.h"
#include "Assets/Assets.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Screens/ScreenKit.h"
#include "SpinWheel/SpinWheelManager.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Canvas.h"

namespace Assets {
namespace {

using namespace Screens;
using namespace _1CodeBase::UI::MergeTableUI;
namespace Palette = Look::Palette;
namespace FontSize = Look::FontSize;

// Both loops over levels run from 1 to this value inclusive and append in order, so in each list
// level n sits at index n - 1; level 12 is the last, at index 11.
constexpr int kMaterialLevels = 12;
// The bottom strip kept free for the ad banner (a phone's standard banner is 50 dp high).
constexpr float kBannerClearance = 140.0f;

// A material's icon: the colour and the family of its level, as on the table.
std::shared_ptr<engine::Sprite> MaterialIcon(int level, std::string glyph = {}) {
  const Look::MaterialLook look = Look::MaterialLevelLook(level);
  // The colour is part of the sprite, which is why the images that show these icons are given
  // plain white, glm::vec4(1.0f), as their own colour.
  return Shape(look.icon, look.color, std::move(glyph));
}

// A popup's full-screen dimmer: it takes every touch behind the popup.
void AddBlocker(engine::SceneObject& popup) { Image(Fill(popup, "Blocker"), Palette::Dim, engine::Sprite::Shape::Rectangle, true); }

// A close button that hides the popup and puts the screen back at its usual sort order.
void AddCloseButton(engine::SceneObject& popup, engine::SceneObject& box, engine::SceneObject& screenRoot) {
  auto& close = Child(box, "CloseButton", Anchor::Bottom, {0.0f, 110.0f}, {360.0f, 130.0f});
  auto& button = Button(close, Palette::Button, "OK");
  // The call is bound by an operation name in a string, which the compiler can't check, and its
  // target has to be the object that carries MergeTableCanvas, not the popup. That is why the
  // screen's root is passed in beside the popup.
  button.OnClick().AddPersistentCall(screenRoot, "MergeTableCanvas.SetDefaultSortingOrder");
  // The popup is only deactivated, not destroyed, so the same object can be shown again later.
  button.OnClick().AddPersistentCall(popup, "GameObject.SetActive", false);
}

// Builds the screen as one object tree and wires each component by storing pointers to the
// children it drives. The pointers stay good when the root is moved into the template at the end,
// since moving a unique_ptr does not move the objects it owns.
std::shared_ptr<engine::Asset> MergeTableCanvasTemplate() {
  auto root = Root("MergeTable_Canvas", MergeTableCanvas::kDefaultSortingOrder);
  auto& canvas = root->AddComponent<MergeTableCanvas>();

  // Start: the widest button, at the bottom, above the ad banner's strip.
  auto& start = Child(*root, "StartButton", Anchor::Bottom, {0.0f, kBannerClearance + 100.0f}, {540.0f, 170.0f});
  Button(start, Palette::Button, "START", FontSize::Heading);
  start.AddComponent<StartButton>();

  // Buy: price and level of the next material.
  auto& buy = Child(*root, "BuyMaterialButton", Anchor::Bottom, {0.0f, kBannerClearance + 290.0f}, {420.0f, 180.0f});
  Button(buy, Palette::ButtonAlt);
  auto& buyButton = buy.AddComponent<BuyMaterialButton>();
  // Fill the list before the icon image is made below: that image starts with front(), which is
  // undefined on an empty vector.
  for (int level = 1; level <= kMaterialLevels; ++level)
    buyButton._materialIcons.push_back(MaterialIcon(level));
  auto& materialIcon = Child(buy, "MaterialIcon", Anchor::Left, {90.0f, 10.0f}, {120.0f, 120.0f});
  buyButton._materialIcon = &Image(materialIcon, glm::vec4(1.0f), buyButton._materialIcons.front());
  // The number is a child of the icon with the same 120 by 120 size, so it moves and hides
  // together with the icon.
  buyButton._materialLevel = &Label(materialIcon, "MaterialLevel", Anchor::Centre, {0.0f, 0.0f}, {120.0f, 120.0f}, "1", FontSize::Counter);
  auto& coinIcon = Child(buy, "CoinIcon", Anchor::Centre, {40.0f, -50.0f}, {60.0f, 60.0f});
  buyButton._coinIcon = &Image(coinIcon, glm::vec4(1.0f), Shape(engine::Sprite::Shape::Circle, Palette::Coin));
  buyButton._priceText = &Label(buy, "PriceText", Anchor::Centre, {130.0f, -50.0f}, {150.0f, 70.0f}, "15", FontSize::Body);
  Label(buy, "BuyLabel", Anchor::Centre, {70.0f, 40.0f}, {260.0f, 70.0f}, "BUY", FontSize::Button);

  auto& threshold = Child(*root, "NextWeaponLevelUI", Anchor::Bottom, {0.0f, kBannerClearance + 415.0f}, {420.0f, 60.0f});
  auto& next = threshold.AddComponent<NextWeaponLevelUI>();
  // This overload puts the text on the threshold object itself, beside NextWeaponLevelUI, instead
  // of making a child for it.
  next._thresholdText = &Label(threshold, "0 / 3", FontSize::Body, Palette::TextLight);

  // Stack: the newest waiting item's icon.
  auto& stack = Child(*root, "StackButton", Anchor::BottomLeft, {150.0f, kBannerClearance + 290.0f}, {200.0f, 200.0f});
  Button(stack, Palette::PanelDark);
  auto& stackButton = stack.AddComponent<StackButton>();
  // Names and colours are paired by index, and the same index becomes the position in _giftBoxes,
  // so a change of order has to be made in both arrays. The loop's bound of 3 must match their
  // length.
  static const char* boxes[] = {"RegularGiftBoxIcon", "RareGiftBoxIcon", "MysteryGiftBoxIcon"};
  static const glm::vec4 boxColors[] = {Palette::ButtonAlt, Palette::Gem, Palette::Boss};
  for (int i = 0; i < 3; ++i) {
    auto& icon = Child(stack, boxes[i], Anchor::Centre, {0.0f, 0.0f}, {130.0f, 130.0f});
    Image(icon, glm::vec4(1.0f), Shape(engine::Sprite::Shape::RoundedRectangle, boxColors[i], "?"));
    // The gift boxes and the material icon share one spot at the button's centre, so they would
    // overlap if more than one were active. Each starts hidden.
    icon.SetActive(false);
    stackButton._giftBoxes.emplace_back(&icon);
  }
  auto& stackMaterial = Child(stack, "MaterialIcon", Anchor::Centre, {0.0f, 0.0f}, {130.0f, 130.0f});
  Image(stackMaterial, glm::vec4(1.0f), MaterialIcon(1));
  stackMaterial.SetActive(false);
  stackButton._materials.emplace_back(&stackMaterial);
  // The button is saved hidden as well as its icons, so showing an item takes two activations: the
  // button and the one icon wanted.
  stack.SetActive(false);

  // Auto-merge, with its charges beneath.
  auto& autoMerge = Child(*root, "AutoMergeButton", Anchor::BottomRight, {-170.0f, kBannerClearance + 310.0f}, {280.0f, 160.0f});
  Button(autoMerge, Palette::Button);
  auto& autoMergeButton = autoMerge.AddComponent<AutoMergeButton>();
  autoMergeButton._disabledButtonColor = Palette::ButtonDisabled;
  autoMergeButton._buttonLabelText = &Label(autoMerge, "ButtonLabelText", Anchor::Centre, {0.0f, 0.0f}, {270.0f, 160.0f},
                                            "AUTO MERGE", FontSize::Caption);
  auto& watchAd = Child(autoMerge, "WatchAdIcon", Anchor::TopRight, {-10.0f, -10.0f}, {70.0f, 70.0f});
  Image(watchAd, glm::vec4(1.0f), Shape(engine::Sprite::Shape::Triangle, Palette::Danger));
  watchAd.SetActive(false);
  autoMergeButton._watchAdIcon = &watchAd;
  // The counter hangs under the root, not under the button, so hiding the button does not hide it.
  // The canvas therefore keeps a pointer to each of the two.
  auto& autoMergeCount = Child(*root, "AutoMergeCount", Anchor::BottomRight, {-170.0f, kBannerClearance + 200.0f}, {280.0f, 60.0f});
  autoMergeButton._mergeCountText = &Label(autoMergeCount, "MergeCountText", Anchor::Centre, {0.0f, 0.0f}, {240.0f, 60.0f},
                                           "3/50", FontSize::Caption);
  canvas._autoMergeButton = &autoMerge;
  canvas._autoMergeCount = &autoMergeCount;

  auto& home = Child(*root, "HomeButton", Anchor::TopLeft, {110.0f, -110.0f}, {150.0f, 150.0f});
  Button(home, Palette::PanelDark, "HOME", FontSize::Small);
  home.AddComponent<_1CodeBase::UI::HomeButton>();
  canvas._homeButton = &home;

  // Coins for an ad, under the coin counter.
  auto& coinsForAd = root->AddComponent<AddCoinsForRewardedAdButton>();
  auto& adButton = Child(*root, "AdButton", Anchor::TopRight, {-170.0f, -250.0f}, {280.0f, 120.0f});
  coinsForAd._adButton = &Button(adButton, Palette::ButtonAlt);
  coinsForAd._rewardAmountText = &Label(adButton, "RewardAmountText", Anchor::Centre, {20.0f, 0.0f}, {220.0f, 110.0f}, "+60",
                                        FontSize::Body);
  Image(Child(adButton, "AdIcon", Anchor::Left, {40.0f, 0.0f}, {56.0f, 56.0f}), glm::vec4(1.0f),
           Shape(engine::Sprite::Shape::Triangle, Palette::Danger));
  adButton.SetActive(false);

  // The level-unlocked announcement.
  auto& unlocked = root->AddComponent<MaterialLevelUnlockedUI>();
  auto& panel = Fill(*root, "Panel");
  AddBlocker(panel);
  auto& box = Child(panel, "Box", Anchor::Centre, {0.0f, 0.0f}, {860.0f, 900.0f});
  Image(box, Palette::PanelDark, engine::Sprite::Shape::RoundedRectangle);
  unlocked._unlockedText = &Label(box, "UnlockedText", Anchor::Top, {0.0f, -120.0f}, {800.0f, 160.0f},
                                  "LEVEL 3 MATERIAL UNLOCKED!", FontSize::Body);
  auto& pictures = Child(box, "Materials", Anchor::Centre, {0.0f, 30.0f}, {360.0f, 360.0f});
  // The pictures lie on top of each other and start hidden, to be shown one at a time. Level 3,
  // for example, becomes "Material_3" with the glyph "3", stored at index 2 of _materials.
  for (int level = 1; level <= kMaterialLevels; ++level) {
    auto& picture = Child(pictures, fmt::format("Material_{}", level), Anchor::Centre, {0.0f, 0.0f}, {300.0f, 300.0f});
    Image(picture, glm::vec4(1.0f), MaterialIcon(level, fmt::format("{}", level)));
    picture.AddComponent<UnlockedMaterialAnim>();
    picture.SetActive(false);
    unlocked._materials.emplace_back(&picture);
  }
  AddCloseButton(panel, box, *root);
  // Hiding the panel hides the blocker with it, so the closed popup does not hold back touches
  // meant for the table.
  panel.SetActive(false);
  unlocked._panel = &panel;

  // The popup that holds the reward wheel, hidden until a mystery box opens; its close also puts
  // the screen back at its usual sort order.
  auto& wheel = Meta::BuildSpinWheelPopup(*root);
  // The chain is followed without null checks, so the popup returned by BuildSpinWheelPopup must
  // already carry a SpinWheelManager whose closeButton is set and has a Button.
  wheel.GetComponent<SpinWheelManager>()->closeButton->GetComponent<engine::ui::Button>()->OnClick().AddPersistentCall(
      *root, "MergeTableCanvas.SetDefaultSortingOrder");
  canvas._spinWheelPopup = &wheel;
  // Must stay last: Template sets the layer on the objects present at that moment, and root is
  // empty after the move.
  return Template(std::move(root));
}

// Puts both coin components on the root and gives each its own target: CoinsUI gets the number's
// label, CoinsCollectedAnim the rectangle of the icon.
std::shared_ptr<engine::Asset> CurrencyCanvasTemplate() {
  // Above the merge table's screen at rest, below its popups.
  auto root = Root("Currency_Canvas", SortingOrder::Currency);
  auto& coins = root->AddComponent<_1CodeBase::UI::CoinsUI>();
  auto& fly = root->AddComponent<_1CodeBase::UI::CoinsCollectedAnim>();
  // The panel, icon and number are siblings lined up by the same offset of -110 from the top. None
  // follows another, so moving the counter means changing all three positions.
  auto& back = Child(*root, "CoinsPanel", Anchor::Top, {0.0f, -110.0f}, {420.0f, 120.0f});
  Image(back, Palette::PanelDark, engine::Sprite::Shape::RoundedRectangle);
  // Directly under the root, so the flying coins (which fly under the root) end on it.
  auto& icon = Child(*root, "CurrencyIcon", Anchor::Top, {-140.0f, -110.0f}, {90.0f, 90.0f});
  Image(icon, glm::vec4(1.0f), CoinSprite());
  fly._currencyIcon = engine::ui::RectTransform::Of(icon);
  coins._amount = &Label(*root, "Amount", Anchor::Top, {40.0f, -110.0f}, {280.0f, 100.0f}, "0", FontSize::Counter);
  return Template(std::move(root));
}

}  // namespace

// Hands the catalogue the builder functions themselves, so no screen is built by this call. The
// builders return a plain Asset pointer, and the typeid states the concrete type, ObjectTemplate,
// that they produce.
void RegisterMergeTableScreens() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  auto& catalogue = engine::AssetCatalogue::Instance();
  catalogue.RegisterTyped(AssetAddress::MergeTableCanvas, typeid(engine::ObjectTemplate), MergeTableCanvasTemplate, {});
  catalogue.RegisterTyped(AssetAddress::CurrencyCanvas, typeid(engine::ObjectTemplate), CurrencyCanvasTemplate, {});
}

}  // namespace Assets
