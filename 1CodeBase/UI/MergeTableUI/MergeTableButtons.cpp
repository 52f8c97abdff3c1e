/*
 * Implements the widgets of the merge table screen. Those with a Construct store their
 * collaborators there, subscribe to events and, where they show table state, draw it once straight
 * away. Clicks are forwarded to the table, the ads service or the state machine, and the widgets
 * are redrawn from events of the table, the wallet or the auto-merge. The two rewarded-ad buttons
 * grant their reward in the ad's callback, and only if it reports one.
 */
#include "1CodeBase/UI/MergeTableUI/MergeTableButtons.h"

#include <fmt/format.h>

#include <stdexcept>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/AutoMerge.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/StaticData/MergeTableStaticData.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Operations.h"

namespace _1CodeBase::UI::MergeTableUI {

using GameLogic::MergeTableLogic::SlotItemType;
using _1CodeBase::Services::Ads::RewardedAdTypes;

namespace {
constexpr glm::vec4 kWhite{1.0f};
// The call is made for its effect: it binds the name to the canvas method during static
// initialisation. The constant gives the call a place at namespace scope, and the cast to void in
// StackButton::Construct marks it as used.
const bool kOperations = engine::ui::RegisterOperation("SetDefaultSortingOrder", &MergeTableCanvas::SetDefaultSortingOrder);

// Together with SetText below, this lets a template leave a part out: an unset reference is
// skipped.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (auto* p = o.Get()) p->SetActive(active);
}
void SetText(const engine::Ref<engine::ui::Text>& t, std::string text) {
  if (auto* p = t.Get()) p->SetText(std::move(text));
}
}  // namespace

// ---------------------------------------------------------------- stack button

void StackButton::Construct(MergeTable& mergeTable) {
  (void)kOperations;
  _mergeTable = &mergeTable;
  _button = GetComponent<engine::ui::Button>();
  _image = GetComponent<engine::ui::Image>();
  if (auto* button = _button.Get()) _subscriptions.push_back(Tie(button->OnClick().AddListener([this] { PullItemFromStack(); })));
  _subscriptions.push_back(Tie(mergeTable.OnStackItemsChanged.Subscribe([this](const auto& items) { UpdateStack(items); })));
  // This event carries no items, so the stack is read from the table again. It matters even when
  // the stack is unchanged, because a full table disables the button.
  _subscriptions.push_back(Tie(mergeTable.OnTableSpaceChanged.Subscribe([this] {
    if (auto* table = _mergeTable.Get()) UpdateStack(table->SlotItemsStack);
  })));
  // Draws the present stack at once, since the subscriptions above report only later changes.
  UpdateStack(mergeTable.SlotItemsStack);
}

void StackButton::PullItemFromStack() {
  if (auto* table = _mergeTable.Get()) table->PullItemFromStack();
}

void StackButton::DisableAllIcons() {
  for (auto& icon : _giftBoxes) SetActive(icon, false);
  for (auto& icon : _materials) SetActive(icon, false);
}

// Hides the button for an empty stack; the next call with items shows it again. Otherwise it sets
// the look by table space and pictures the last item of the list.
void StackButton::UpdateStack(const std::vector<std::shared_ptr<IStackItem>>& items) {
  if (items.empty()) {
    Object().SetActive(false);
    return;
  }
  Object().SetActive(true);
  // With a full table the button stays visible but disabled, as an item taken from the stack would
  // find no free slot.
  const bool full = _mergeTable && _mergeTable->IsTableFull();
  if (auto* button = _button.Get()) button->SetEnabled(!full);
  if (auto* image = _image.Get()) image->SetColor(full ? _disabledButtonColor : kWhite);
  DisableAllIcons();
  const auto& newest = items.back();
  if (!newest) return;
  switch (newest->SlotItemType()) {
    // These two kinds are accepted but have no picture here, so the button shows with all icons
    // off.
    case SlotItemType::TableMaterial:
    case SlotItemType::TableSecretBox: break;
    case SlotItemType::TableMaterialBox:
      // The kind alone does not prove the class, so the cast is tested. A box type beyond the icon
      // list shows no picture.
      if (auto* box = dynamic_cast<GameLogic::MergeTableLogic::TableGiftBoxConfig*>(newest.get())) {
        const auto type = static_cast<std::size_t>(box->GiftBoxType());
        if (type < _giftBoxes.size()) SetActive(_giftBoxes[type], true);
      }
      break;
    // A kind not listed above ends in an exception instead of a button without a picture.
    default: throw std::out_of_range("SlotItemType");
  }
}

// ---------------------------------------------------------------- buy button

void BuyMaterialButton::Construct(MergeTable& mergeTable, GameLogic::PlayerLogic::Wallet& wallet) {
  _mergeTable = &mergeTable;
  _wallet = &wallet;
  _buyButton = GetComponent<engine::ui::Button>();
  if (auto* button = _buyButton.Get()) _subscriptions.push_back(Tie(button->OnClick().AddListener([this] { BuyWeapon(); })));
  UpdatePrice(mergeTable.MaterialPrice());
  UpdateMaterialIcon();
  UpdateButton();
  _subscriptions.push_back(Tie(mergeTable.OnMaterialPriceChanged.Subscribe([this](int32_t price) {
    UpdatePrice(price);
    // The look follows the new price at once, not only the next balance change.
    UpdateButton();
  })));
  _subscriptions.push_back(Tie(mergeTable.OnCurrentMaterialLevelChanged.Subscribe([this] { UpdateMaterialIcon(); })));
  // The event's two numbers are ignored, because UpdateButton reads the balance from the wallet
  // itself.
  _subscriptions.push_back(Tie(GameLogic::PlayerLogic::Wallet::OnMoneyAmountChanged.Subscribe([this](int32_t, int32_t) { UpdateButton(); })));
}

// Makes no price check of its own. The button is not interactable while the balance is short, and
// the new price and look come back through the events subscribed to above.
void BuyMaterialButton::BuyWeapon() {
  if (auto* table = _mergeTable.Get()) table->BuyMaterial();
}

void BuyMaterialButton::UpdatePrice(int32_t price) { SetText(_priceText, fmt::format("{}", price)); }

void BuyMaterialButton::UpdateMaterialIcon() {
  if (!_mergeTable) return;
  const int32_t level = _mergeTable->CurrentMaterialLevel();
  // Levels count from 1 and icons from 0, so level 3 takes _materialIcons[2]. A level beyond the
  // list keeps the previous picture, while the text below still shows its number.
  if (auto* icon = _materialIcon.Get(); icon && level >= 1 && static_cast<std::size_t>(level) <= _materialIcons.size())
    icon->SetSprite(_materialIcons[static_cast<std::size_t>(level - 1)]);
  SetText(_materialLevel, fmt::format("{}", level));
}

void BuyMaterialButton::UpdateButton() {
  if (!_mergeTable || !_wallet) return;
  // A balance equal to the price is enough.
  const bool canPay = _wallet->CoinsAmount() >= _mergeTable->MaterialPrice();
  if (auto* button = _buyButton.Get()) button->SetInteractable(canPay);
  for (auto* image : {_materialIcon.Get(), _coinIcon.Get()})
    if (image) image->SetColor(canPay ? _enabledButtonColor : _disabledButtonColor);
}

// ---------------------------------------------------------------- counter

void NextWeaponLevelUI::Construct(MergeTable& mergeTable) {
  _mergeTable = &mergeTable;
  UpdateThresholdText();
  _bought = mergeTable.OnMaterialBought.Subscribe([this] { UpdateThresholdText(); });
}

void NextWeaponLevelUI::UpdateThresholdText() {
  auto* table = _mergeTable.Get();
  if (!table || !table->MergeTableConfig) return;
  const auto& thresholds = table->MergeTableConfig->NextLevelThreshold;
  const int32_t level = table->CurrentMaterialLevel();
  // Level n uses entry n - 1: at level 2 with 7 bought and thresholds 10 and 25, the text is "7 /
  // 25". Past the last entry the text is left as it was.
  if (level < 1 || static_cast<std::size_t>(level) > thresholds.size()) return;
  SetText(_thresholdText, fmt::format("{} / {}", table->MaterialsBought(), thresholds[static_cast<std::size_t>(level - 1)]));
}

// ---------------------------------------------------------------- auto-merge button

void AutoMergeButton::Construct(MergeTable& mergeTable, _1CodeBase::Services::Ads::IAdsService& adsService) {
  _mergeTable = &mergeTable;
  _adsService = &adsService;
  // Read from the table once, so it must be set there before this call. Otherwise there is no
  // count subscription and the button treats the charges as 0.
  _autoMerge = mergeTable.AutoMerge;
  _button = GetComponent<engine::ui::Button>();
  _buttonImage = GetComponent<engine::ui::Image>();
  if (auto* autoMerge = _autoMerge.Get())
    _subscriptions.push_back(Tie(autoMerge->OnMergeCountChanged.Subscribe([this](auto* a) { UpdateUI(a); })));
  _subscriptions.push_back(Tie(mergeTable.OnTableSpaceChanged.Subscribe([this] { UpdateButton(); })));
  if (auto* button = _button.Get()) _subscriptions.push_back(Tie(button->OnClick().AddListener([this] { OnButtonClicked(); })));
  UpdateUI(_autoMerge.Get());
  UpdateButton();
}

// Without charges the same button turns into an ad offer, which matches the branch taken in
// OnButtonClicked. A missing auto-merge counts as 0 charges.
void AutoMergeButton::UpdateUI(GameLogic::MergeTableLogic::AutoMerge* autoMerge) {
  const int32_t count = autoMerge ? autoMerge->AvailableMergeCount() : 0;
  SetText(_buttonLabelText, count <= 0 ? "+50 CHARGES" : "AUTO MERGE");
  SetActive(_watchAdIcon, count <= 0);
  SetText(_mergeCountText, fmt::format("{}/50", count));
  UpdateButton();
}

void AutoMergeButton::UpdateButton() {
  auto* autoMerge = _autoMerge.Get();
  // Decides the tint only and leaves the button clickable, because at 0 charges a click still has
  // to open the ad.
  const bool ready = autoMerge && autoMerge->AvailableMergeCount() > 0 && autoMerge->CanMerge() && _mergeTable &&
                     !_mergeTable->IsTableEmpty();
  if (auto* image = _buttonImage.Get()) image->SetColor(ready ? kWhite : _disabledButtonColor);
}

void AutoMergeButton::OnButtonClicked() {
  auto* autoMerge = _autoMerge.Get();
  if (!autoMerge) return;
  if (autoMerge->AvailableMergeCount() <= 0) OnWatchAdButton();
  else autoMerge->AutoMergeMaterials();
}

void AutoMergeButton::OnWatchAdButton() {
  if (!_adsService) return;
  // The ad can end after this button is gone, so the callback captures a Ref and tests it instead
  // of relying on this.
  engine::Ref<AutoMergeButton> self = this;
  _adsService->ShowRewardedAd(
      [self](bool rewarded) {
        if (rewarded && self) self->OnRewardAdWatched();
      },
      RewardedAdTypes::AddAutoMergeCharges);
}

// Does not touch the label or the count here; redrawing is left to the OnMergeCountChanged
// listener.
void AutoMergeButton::OnRewardAdWatched() {
  if (auto* autoMerge = _autoMerge.Get()) autoMerge->AddAdMergeCharges();
}

// ---------------------------------------------------------------- start button

void StartButton::Construct(Infrastructure::StateManagement::GameStateMachine& gameStateMachine, MergeTable& mergeTable,
                            _1CodeBase::Services::Ads::IAdsService& adsService) {
  _gameStateMachine = &gameStateMachine;
  _mergeTable = &mergeTable;
  _adsService = &adsService;
  _button = GetComponent<engine::ui::Button>();
  // The click handler cannot await the task, so it is let go and runs on by itself.
  if (auto* button = _button.Get()) _click = button->OnClick().AddListener([this] { StartLevel().Forget(); });
}

// Uses both pointers without a test. That holds because Construct sets them from references before
// it attaches the click.
engine::Task<> StartButton::StartLevel() {
  // Passes an empty callback, so entering the level does not wait for the ad to report back.
  _adsService->ShowInterstitial({});
  co_await _gameStateMachine->Enter<Infrastructure::StateManagement::States::LevelState>();
}

// ---------------------------------------------------------------- level-unlocked panel

void MaterialLevelUnlockedUI::Construct(MergeTable& mergeTable) {
  _mergeTable = &mergeTable;
  _canvas = GetComponent<engine::ui::Canvas>();
  _unlocked = mergeTable.OnNewMaterialLevelUnlocked.Subscribe([this] { EnablePanel(); });
}

void MaterialLevelUnlockedUI::EnablePanel() {
  auto* table = _mergeTable.Get();
  if (!table) return;
  const int32_t level = table->MaxUnlockedMaterialLevel();
  // Levels 1 and 2 are not announced; level 3 is the first to open the panel.
  if (level < 3) return;
  if (auto* canvas = _canvas.Get()) canvas->SetSortingOrder(MergeTableCanvas::kPopupSortingOrder);
  // The panel may have been shown for an earlier level, so its picture is switched off before the
  // new one is chosen.
  for (auto& m : _materials) SetActive(m, false);
  SetText(_unlockedText, fmt::format("LEVEL {} MATERIAL UNLOCKED!", level));
  // Level 3 takes _materials[2]. A level beyond the list still opens the panel, with the text
  // alone.
  if (static_cast<std::size_t>(level) <= _materials.size()) SetActive(_materials[static_cast<std::size_t>(level - 1)], true);
  SetActive(_panel, true);
}

// ---------------------------------------------------------------- coins for an ad

void AddCoinsForRewardedAdButton::Construct(MergeTable& mergeTable, _1CodeBase::Services::Ads::IAdsService& adsService,
                                            GameLogic::PlayerLogic::Wallet& wallet,
                                            GameLogic::LevelLogic::LevelManager* levelManager) {
  _mergeTable = &mergeTable;
  _adsService = &adsService;
  _wallet = &wallet;
  // May be null; the completed runs then count as 0 and the button stays hidden.
  _levelManager = levelManager;
  if (auto* button = _adButton.Get()) _subscriptions.push_back(Tie(button->OnClick().AddListener([this] { WatchAd(); })));
  _subscriptions.push_back(Tie(mergeTable.OnMaterialPriceChanged.Subscribe([this](int32_t price) {
    UpdateRewardAmount(price);
    CheckForEnable();
  })));
  _subscriptions.push_back(Tie(GameLogic::PlayerLogic::Wallet::OnMoneyAmountChanged.Subscribe([this](int32_t, int32_t) { CheckForEnable(); })));
  UpdateRewardAmount(mergeTable.MaterialPrice());
  CheckForEnable();
}

void AddCoinsForRewardedAdButton::UpdateRewardAmount(int32_t newMaterialPrice) {
  // Four times the price, multiplied in 64 bits so that it cannot overflow. A price of 600,000,000
  // would give 2,400,000,000 and is capped at 2,147,483,647.
  _rewardAmount = static_cast<int32_t>(std::min<int64_t>(int64_t{4} * newMaterialPrice, INT32_MAX));
  SetText(_rewardAmountText, fmt::format("+{}", _rewardAmount));
}

void AddCoinsForRewardedAdButton::CheckForEnable() {
  auto* button = _adButton.Get();
  if (!button || !_mergeTable || !_wallet) return;
  const int32_t runs = _levelManager ? _levelManager->RunsCompleted() : 0;
  // Offered only when the next purchase cannot be paid and at least one run is complete. At a
  // price of 100 and after one run, 99 coins show the button and 100 hide it.
  button->Object().SetActive(_wallet->CoinsAmount() < _mergeTable->MaterialPrice() && runs != 0);
}

void AddCoinsForRewardedAdButton::WatchAd() {
  if (!_adsService) return;
  engine::Ref<AddCoinsForRewardedAdButton> self = this;
  _adsService->ShowRewardedAd(
      [self](bool rewarded) {
        // The amount is read when the ad ends, so a price change in the meantime also changes what
        // is paid out.
        if (rewarded && self && self->_wallet) self->_wallet->AddCoins(self->_rewardAmount);
      },
      RewardedAdTypes::AddCoinsMergeTable);
}

// ---------------------------------------------------------------- material label

void TableWeaponLevelUI::OnWake() {
  if (auto* canvas = _canvas.Get())
    canvas->SetEventCamera([](glm::vec2 point) {
      engine::ui::ScreenRay ray;
      if (auto* camera = engine::Camera::Main()) {
        const engine::Ray r = camera->RayFromScreen(point);
        ray.origin = r.origin;
        ray.direction = r.direction;
      }
      return ray;
    });
  _tableMaterial = GetComponent<GameLogic::MergeTableLogic::TableMaterial>();
  UpdateLevel();
}

void TableWeaponLevelUI::UpdateLevel() {
  auto* material = _tableMaterial.Get();
  // An object without the material component gets an empty label instead of a leftover number.
  SetText(_tableWeaponLvl, material ? fmt::format("{}", material->Level) : std::string());
}

// ---------------------------------------------------------------- spinning picture

void UnlockedMaterialAnim::OnEnabled() {
  // The loop has no end, so OnDisabled must kill it through the same target, the transform.
  // Without that, enabling the object again would add a second rotation on top of the first.
  engine::Tween::Rotate(GetTransform(), _endVector, _spinTime, engine::RotateMode::WorldAxisAdd)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

void UnlockedMaterialAnim::OnDisabled() { engine::Tween::Kill(GetTransform()); }

}  // namespace _1CodeBase::UI::MergeTableUI
