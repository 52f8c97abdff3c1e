/*
 * Declares the components that put the merge table on screen: the buttons that act on it and the
 * labels and panels that follow it. Those with a Construct receive the MergeTable there, along
 * with the services they need, and keep their event subscriptions as members. The hand-written
 * copy constructors carry over the public fields alone, so a copy starts without table, services
 * or subscriptions and needs its own Construct call. TableWeaponLevelUI and UnlockedMaterialAnim
 * have no Construct and hook into the component's wake, enable and disable callbacks instead.
 */
#pragma once
// The controls of the merge-table screen.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "1CodeBase/GameLogic/MergeTableLogic/SlotTypes.h"
#include "engine/assets/Sprite.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/AutoMerge.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
// Forward declarations are enough for the wallet, state machine and ads service, because this
// header holds them only as pointers and references; code that calls into them needs the full
// headers.
class Wallet;
}
namespace _1CodeBase::Infrastructure::StateManagement {
class GameStateMachine;
}
namespace _1CodeBase::Services::Ads {
class IAdsService;
}

namespace _1CodeBase::UI::MergeTableUI {

using GameLogic::MergeTableLogic::IStackItem;
using GameLogic::MergeTableLogic::MergeTable;

// Brings the newest waiting item back; shows its kind.
class StackButton : public engine::Component {
 public:
  StackButton() = default;
  // The private members are left at their defaults on purpose: a copied subscription or table
  // reference would tie the new button to the original's wiring.
  StackButton(const StackButton& o)
      : engine::Component(o), _materials(o._materials), _giftBoxes(o._giftBoxes), _disabledButtonColor(o._disabledButtonColor) {}

  std::vector<engine::Ref<engine::SceneObject>> _materials;
  std::vector<engine::Ref<engine::SceneObject>> _giftBoxes;
  // White with an alpha of 0.5, so the tint lowers the opacity and leaves the hue alone.
  glm::vec4 _disabledButtonColor{1.0f, 1.0f, 1.0f, 0.5f};

  // Comes before the other methods, since a new or copied button has no table until then.
  void Construct(MergeTable& mergeTable);
  void UpdateStack(const std::vector<std::shared_ptr<IStackItem>>& items);
  void PullItemFromStack();
  void DisableAllIcons();

 private:
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<MergeTable> _mergeTable;
  std::vector<engine::Subscription> _subscriptions;
};

// Buys the next material; shows its price and level.
class BuyMaterialButton : public engine::Component {
 public:
  BuyMaterialButton() = default;
  // Icons, labels and colours come along; the table, the wallet pointer, the button and the
  // subscriptions do not.
  BuyMaterialButton(const BuyMaterialButton& o)
      : engine::Component(o),
        _materialIcons(o._materialIcons),
        _materialIcon(o._materialIcon),
        _coinIcon(o._coinIcon),
        _materialLevel(o._materialLevel),
        _priceText(o._priceText),
        _enabledButtonColor(o._enabledButtonColor),
        _disabledButtonColor(o._disabledButtonColor) {}

  // Copying this vector copies shared pointers, so all copies of the button use the same sprites
  // and keep them alive together.
  std::vector<std::shared_ptr<engine::Sprite>> _materialIcons;
  engine::Ref<engine::ui::Image> _materialIcon;
  engine::Ref<engine::ui::Image> _coinIcon;
  engine::Ref<engine::ui::Text> _materialLevel;
  engine::Ref<engine::ui::Text> _priceText;
  glm::vec4 _enabledButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
  // The alpha is 200 of 255, about 0.78, which is fainter than the enabled 1.0 but stronger than
  // the 0.5 of the stack button. The float suffixes matter: an integer 200 / 255 would give 0 and
  // make the tint fully transparent.
  glm::vec4 _disabledButtonColor{1.0f, 1.0f, 1.0f, 200.0f / 255.0f};

  void Construct(MergeTable& mergeTable, GameLogic::PlayerLogic::Wallet& wallet);
  void UpdatePrice(int32_t price);
  void UpdateMaterialIcon();
  void UpdateButton();
  void BuyWeapon();

 private:
  engine::Ref<MergeTable> _mergeTable;
  // Not owned, and null until Construct; the wallet has to outlive this button.
  GameLogic::PlayerLogic::Wallet* _wallet = nullptr;
  engine::Ref<engine::ui::Button> _buyButton;
  std::vector<engine::Subscription> _subscriptions;
};

// "bought / needed" towards the next material level.
class NextWeaponLevelUI : public engine::Component {
 public:
  NextWeaponLevelUI() = default;
  // Only the label is taken over, so the copy shows no progress of its own before Construct gives
  // it a table.
  NextWeaponLevelUI(const NextWeaponLevelUI& o) : engine::Component(o), _thresholdText(o._thresholdText) {}

  engine::Ref<engine::ui::Text> _thresholdText;

  void Construct(MergeTable& mergeTable);
  void UpdateThresholdText();

 private:
  engine::Ref<MergeTable> _mergeTable;
  engine::Subscription _bought;
};

// Ties one button to the table's AutoMerge and to the ads service, with separate handlers for a
// plain click, for a press that asks for an ad and for the reward that follows it.
class AutoMergeButton : public engine::Component {
 public:
  AutoMergeButton() = default;
  // _autoMerge is left out together with the table, so that a copy cannot go on working with the
  // AutoMerge of the original.
  AutoMergeButton(const AutoMergeButton& o)
      : engine::Component(o),
        _buttonLabelText(o._buttonLabelText),
        _mergeCountText(o._mergeCountText),
        _disabledButtonColor(o._disabledButtonColor),
        _watchAdIcon(o._watchAdIcon) {}

  engine::Ref<engine::ui::Text> _buttonLabelText;
  engine::Ref<engine::ui::Text> _mergeCountText;
  glm::vec4 _disabledButtonColor{1.0f, 1.0f, 1.0f, 0.5f};
  engine::Ref<engine::SceneObject> _watchAdIcon;

  void Construct(MergeTable& mergeTable, _1CodeBase::Services::Ads::IAdsService& adsService);
  void UpdateUI(GameLogic::MergeTableLogic::AutoMerge* autoMerge);
  void UpdateButton();
  void OnButtonClicked();
  void OnWatchAdButton();
  void OnRewardAdWatched();

 private:
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::Image> _buttonImage;
  engine::Ref<MergeTable> _mergeTable;
  engine::Ref<GameLogic::MergeTableLogic::AutoMerge> _autoMerge;
  // Borrowed from the caller of Construct and null before it, so the ad path depends on that call.
  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  std::vector<engine::Subscription> _subscriptions;
};

// Starts the next run.
class StartButton : public engine::Component {
 public:
  StartButton() = default;
  // There are no public fields here, so only the base part is copied; even the button reference
  // has to be found again.
  StartButton(const StartButton& o) : engine::Component(o) {}

  void Construct(Infrastructure::StateManagement::GameStateMachine& gameStateMachine, MergeTable& mergeTable,
                 _1CodeBase::Services::Ads::IAdsService& adsService);
  // The caller must await the returned task or let it go with Forget, as MetaLayerCanvas does with
  // EnterMetaLayer. As a member task it works on this component, which must stay alive until the
  // task ends.
  engine::Task<> StartLevel();
  // Hands out a pointer without ownership; there is no button to return while _button is unset.
  engine::ui::Button* Button() const { return _button.Get(); }

 private:
  // Not owned; the state machine must live at least as long as this button can start a level.
  Infrastructure::StateManagement::GameStateMachine* _gameStateMachine = nullptr;
  engine::Ref<MergeTable> _mergeTable;
  engine::Ref<engine::ui::Button> _button;
  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  engine::Subscription _click;
};

// Announces a newly reached material level from level 3 on.
class MaterialLevelUnlockedUI : public engine::Component {
 public:
  MaterialLevelUnlockedUI() = default;
  // The panel and its pictures are copied as references, while the canvas, the table and the
  // subscription are left for Construct.
  MaterialLevelUnlockedUI(const MaterialLevelUnlockedUI& o)
      : engine::Component(o), _unlockedText(o._unlockedText), _panel(o._panel), _materials(o._materials) {}

  engine::Ref<engine::ui::Text> _unlockedText;
  engine::Ref<engine::SceneObject> _panel;
  std::vector<engine::Ref<engine::SceneObject>> _materials;

  void Construct(MergeTable& mergeTable);
  void EnablePanel();

 private:
  engine::Ref<MergeTable> _mergeTable;
  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Subscription _unlocked;
};

// Coins for a rewarded ad while the balance cannot pay the next material.
class AddCoinsForRewardedAdButton : public engine::Component {
 public:
  AddCoinsForRewardedAdButton() = default;
  AddCoinsForRewardedAdButton(const AddCoinsForRewardedAdButton& o)
      : engine::Component(o), _adButton(o._adButton), _rewardAmountText(o._rewardAmountText) {}

  engine::Ref<engine::ui::Button> _adButton;
  engine::Ref<engine::ui::Text> _rewardAmountText;

  // The level manager comes as a pointer and may therefore be absent, whereas the table, the ads
  // service and the wallet are references and have to exist.
  void Construct(MergeTable& mergeTable, _1CodeBase::Services::Ads::IAdsService& adsService, GameLogic::PlayerLogic::Wallet& wallet,
                 GameLogic::LevelLogic::LevelManager* levelManager);
  void UpdateRewardAmount(int32_t newMaterialPrice);
  void CheckForEnable();
  void WatchAd();
  int32_t RewardAmount() const { return _rewardAmount; }

 private:
  engine::Ref<MergeTable> _mergeTable;
  _1CodeBase::Services::Ads::IAdsService* _adsService = nullptr;
  GameLogic::PlayerLogic::Wallet* _wallet = nullptr;
  engine::Ref<GameLogic::LevelLogic::LevelManager> _levelManager;
  // Reads as 0 through RewardAmount() until a reward has been set.
  int32_t _rewardAmount = 0;
  std::vector<engine::Subscription> _subscriptions;
};

// The level label on a material.
class TableWeaponLevelUI : public engine::Component {
 public:
  TableWeaponLevelUI() = default;
  // The material reference stays behind, so a copied label does not keep following the material of
  // the original.
  TableWeaponLevelUI(const TableWeaponLevelUI& o) : engine::Component(o), _canvas(o._canvas), _tableWeaponLvl(o._tableWeaponLvl) {}

  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Ref<engine::ui::Text> _tableWeaponLvl;

  void UpdateLevel();

 protected:
  void OnWake() override;

 private:
  engine::Ref<GameLogic::MergeTableLogic::TableMaterial> _tableMaterial;
};

// The spinning picture of the unlocked panel.
class UnlockedMaterialAnim : public engine::Component {
 public:
  // Both settings are plain values and the class has no private state, so the implicit copy
  // constructor is enough here.
  glm::vec3 _endVector{0.0f, 0.0f, 20.0f};
  float _spinTime = 1.5f;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace _1CodeBase::UI::MergeTableUI
