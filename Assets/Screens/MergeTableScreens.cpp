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
#include "Assets/Screens/ScreenBuilders.h"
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

constexpr int kMaterialLevels = 12;
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
// The bottom strip kept free for the ad banner (a phone's standard banner is 50 dp high).
constexpr float kBannerClearance = 140.0f;
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

std::shared_ptr<engine::Sprite> Icon(engine::Sprite::Shape shape, glm::vec4 color, std::string glyph = {}) {
  return std::make_shared<engine::Sprite>(shape, color, 64, 64, std::move(glyph));
}

// A material's icon: the colour and the family of its level, as on the table.
std::shared_ptr<engine::Sprite> MaterialIcon(int level, std::string glyph = {}) {
  const Look::MaterialLook look = Look::MaterialLevelLook(level);
  return Icon(look.icon, look.color, std::move(glyph));
}

// A popup's full-screen dimmer: it takes every touch behind the popup.
void AddBlocker(engine::SceneObject& popup) { AddImage(FullScreen(popup, "Blocker"), Palette::Dim, {}, true); }

// A close button that hides the popup and puts the screen back at its usual sort order.
void AddCloseButton(engine::SceneObject& popup, engine::SceneObject& box, engine::SceneObject& screenRoot) {
  auto& close = Element(box, "CloseButton", {0.5f, 0.0f}, {0.0f, 110.0f}, {360.0f, 130.0f});
  auto& button = AddButton(close, Palette::Button);
  AddLabel(FullScreen(close, "Label"), "OK", FontSize::Button, Palette::TextLight);
  button.OnClick().AddPersistentCall(screenRoot, "MergeTableCanvas.SetDefaultSortingOrder");
  button.OnClick().AddPersistentCall(popup, "GameObject.SetActive", false);
}

std::shared_ptr<engine::Asset> MergeTableCanvasTemplate() {
  auto root = std::make_unique<engine::SceneObject>("MergeTable_Canvas");
  MakeScreenRoot(*root, MergeTableCanvas::kDefaultSortingOrder);
  auto& canvas = root->AddComponent<MergeTableCanvas>();

  // Start: the widest button, at the bottom, above the ad banner's strip.
  auto& start = Element(*root, "StartButton", kBottom, {0.0f, kBannerClearance + 100.0f}, {540.0f, 170.0f});
  AddButton(start, Palette::Button);
  start.AddComponent<StartButton>();
  AddLabel(FullScreen(start, "Label"), "START", FontSize::Heading, Palette::TextLight);

  // Buy: price and level of the next material.
  auto& buy = Element(*root, "BuyMaterialButton", kBottom, {0.0f, kBannerClearance + 290.0f}, {420.0f, 180.0f});
  AddButton(buy, Palette::ButtonAlt);
  auto& buyButton = buy.AddComponent<BuyMaterialButton>();
  for (int level = 1; level <= kMaterialLevels; ++level)
    buyButton._materialIcons.push_back(MaterialIcon(level));
  auto& materialIcon = Element(buy, "MaterialIcon", {0.0f, 0.5f}, {90.0f, 10.0f}, {120.0f, 120.0f});
  buyButton._materialIcon = &AddImage(materialIcon, glm::vec4(1.0f), buyButton._materialIcons.front());
  buyButton._materialLevel = &Label(materialIcon, "MaterialLevel", kCentre, {0.0f, 0.0f}, {120.0f, 120.0f}, "1", FontSize::Counter);
  auto& coinIcon = Element(buy, "CoinIcon", {0.5f, 0.5f}, {40.0f, -50.0f}, {60.0f, 60.0f});
  buyButton._coinIcon = &AddImage(coinIcon, glm::vec4(1.0f), Icon(engine::Sprite::Shape::Circle, Palette::Coin));
  buyButton._priceText = &Label(buy, "PriceText", {0.5f, 0.5f}, {130.0f, -50.0f}, {150.0f, 70.0f}, "15", FontSize::Body);
  Label(buy, "BuyLabel", {0.5f, 0.5f}, {70.0f, 40.0f}, {260.0f, 70.0f}, "BUY", FontSize::Button);

  auto& threshold = Element(*root, "NextWeaponLevelUI", kBottom, {0.0f, kBannerClearance + 415.0f}, {420.0f, 60.0f});
  auto& next = threshold.AddComponent<NextWeaponLevelUI>();
  next._thresholdText = &AddLabel(threshold, "0 / 3", FontSize::Body, Palette::TextLight);

  // Stack: the newest waiting item's icon.
  auto& stack = Element(*root, "StackButton", kBottomLeft, {150.0f, kBannerClearance + 290.0f}, {200.0f, 200.0f});
  AddButton(stack, Palette::PanelDark);
  auto& stackButton = stack.AddComponent<StackButton>();
  static const char* boxes[] = {"RegularGiftBoxIcon", "RareGiftBoxIcon", "MysteryGiftBoxIcon"};
  static const glm::vec4 boxColors[] = {Palette::ButtonAlt, Palette::Gem, Palette::Boss};
  for (int i = 0; i < 3; ++i) {
    auto& icon = Element(stack, boxes[i], kCentre, {0.0f, 0.0f}, {130.0f, 130.0f});
    AddImage(icon, glm::vec4(1.0f), Icon(engine::Sprite::Shape::RoundedRectangle, boxColors[i], "?"));
    icon.SetActive(false);
    stackButton._giftBoxes.emplace_back(&icon);
  }
  auto& stackMaterial = Element(stack, "MaterialIcon", kCentre, {0.0f, 0.0f}, {130.0f, 130.0f});
  AddImage(stackMaterial, glm::vec4(1.0f), MaterialIcon(1));
  stackMaterial.SetActive(false);
  stackButton._materials.emplace_back(&stackMaterial);
  stack.SetActive(false);

  // Auto-merge, with its charges beneath.
  auto& autoMerge = Element(*root, "AutoMergeButton", kBottomRight, {-160.0f, kBannerClearance + 310.0f}, {240.0f, 160.0f});
  AddButton(autoMerge, Palette::Button);
  auto& autoMergeButton = autoMerge.AddComponent<AutoMergeButton>();
  autoMergeButton._disabledButtonColor = Palette::ButtonDisabled;
  autoMergeButton._buttonLabelText = &Label(autoMerge, "ButtonLabelText", kCentre, {0.0f, 0.0f}, {230.0f, 160.0f},
                                            "AUTO MERGE", FontSize::Caption);
  auto& watchAd = Element(autoMerge, "WatchAdIcon", {1.0f, 1.0f}, {-10.0f, -10.0f}, {70.0f, 70.0f});
  AddImage(watchAd, glm::vec4(1.0f), Icon(engine::Sprite::Shape::Triangle, Palette::Danger));
  watchAd.SetActive(false);
  autoMergeButton._watchAdIcon = &watchAd;
  auto& autoMergeCount = Element(*root, "AutoMergeCount", kBottomRight, {-150.0f, kBannerClearance + 200.0f}, {240.0f, 60.0f});
  autoMergeButton._mergeCountText = &Label(autoMergeCount, "MergeCountText", kCentre, {0.0f, 0.0f}, {240.0f, 60.0f},
                                           "3/50", FontSize::Caption);
  canvas._autoMergeButton = &autoMerge;
  canvas._autoMergeCount = &autoMergeCount;

  auto& home = Element(*root, "HomeButton", kTopLeft, {110.0f, -110.0f}, {150.0f, 150.0f});
  AddButton(home, Palette::PanelDark);
  home.AddComponent<_1CodeBase::UI::HomeButton>();
  AddLabel(FullScreen(home, "Label"), "HOME", FontSize::Small, Palette::TextLight);
  canvas._homeButton = &home;

  // Coins for an ad, under the coin counter.
  auto& coinsForAd = root->AddComponent<AddCoinsForRewardedAdButton>();
  auto& adButton = Element(*root, "AdButton", kTopRight, {-170.0f, -250.0f}, {280.0f, 120.0f});
  coinsForAd._adButton = &AddButton(adButton, Palette::ButtonAlt);
  coinsForAd._rewardAmountText = &Label(adButton, "RewardAmountText", kCentre, {20.0f, 0.0f}, {220.0f, 110.0f}, "+60",
                                        FontSize::Body);
  AddImage(Element(adButton, "AdIcon", {0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f}), glm::vec4(1.0f),
           Icon(engine::Sprite::Shape::Triangle, Palette::Danger));
  adButton.SetActive(false);

  // The level-unlocked announcement.
  auto& unlocked = root->AddComponent<MaterialLevelUnlockedUI>();
  auto& panel = FullScreen(*root, "Panel");
  AddBlocker(panel);
  auto& box = Element(panel, "Box", kCentre, {0.0f, 0.0f}, {860.0f, 900.0f});
  AddImage(box, Palette::PanelDark, std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, glm::vec4(1.0f)));
  unlocked._unlockedText = &Label(box, "UnlockedText", kTop, {0.0f, -120.0f}, {800.0f, 160.0f},
                                  "LEVEL 3 MATERIAL UNLOCKED!", FontSize::Body);
  auto& pictures = Element(box, "Materials", kCentre, {0.0f, 30.0f}, {360.0f, 360.0f});
  for (int level = 1; level <= kMaterialLevels; ++level) {
    auto& picture = Element(pictures, fmt::format("Material_{}", level), kCentre, {0.0f, 0.0f}, {300.0f, 300.0f});
    AddImage(picture, glm::vec4(1.0f), MaterialIcon(level, fmt::format("{}", level)));
    picture.AddComponent<UnlockedMaterialAnim>();
    picture.SetActive(false);
    unlocked._materials.emplace_back(&picture);
  }
  AddCloseButton(panel, box, *root);
  panel.SetActive(false);
  unlocked._panel = &panel;

  // The popup that holds the reward wheel, hidden until a mystery box opens; its close also puts
  // the screen back at its usual sort order.
  auto& wheel = Meta::BuildSpinWheelPopup(*root);
  SetUiLayer(wheel);
  wheel.GetComponent<SpinWheelManager>()->closeButton->GetComponent<engine::ui::Button>()->OnClick().AddPersistentCall(
      *root, "MergeTableCanvas.SetDefaultSortingOrder");
  canvas._spinWheelPopup = &wheel;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::Asset> CurrencyCanvasTemplate() {
  auto root = std::make_unique<engine::SceneObject>("Currency_Canvas");
  // Above the merge table's screen at rest, below its popups.
  MakeScreenRoot(*root, 30);
  auto& coins = root->AddComponent<_1CodeBase::UI::CoinsUI>();
  auto& fly = root->AddComponent<_1CodeBase::UI::CoinsCollectedAnim>();
  auto& back = Element(*root, "CoinsPanel", kTop, {0.0f, -110.0f}, {420.0f, 120.0f});
  AddImage(back, Palette::PanelDark, std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, glm::vec4(1.0f)));
  // Directly under the root, so the flying coins (which fly under the root) end on it.
  auto& icon = Element(*root, "CurrencyIcon", kTop, {-140.0f, -110.0f}, {90.0f, 90.0f});
  AddImage(icon, glm::vec4(1.0f), Icon(engine::Sprite::Shape::Circle, Palette::Coin, "$"));
  fly._currencyIcon = engine::ui::RectTransform::Of(icon);
  coins._amount = &Label(*root, "Amount", kTop, {40.0f, -110.0f}, {280.0f, 100.0f}, "0", FontSize::Counter);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

void RegisterMergeTableScreens() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  auto& catalogue = engine::AssetCatalogue::Instance();
  catalogue.RegisterTyped(AssetAddress::MergeTableCanvas, typeid(engine::ObjectTemplate), MergeTableCanvasTemplate, {});
  catalogue.RegisterTyped(AssetAddress::CurrencyCanvas, typeid(engine::ObjectTemplate), CurrencyCanvasTemplate, {});
}

}  // namespace Assets
