/*
 * Holds the settings, the prize list and the spin state of the wheel. Construct supplies the
 * wallet and the merge table and has to run before a spin can pay. A spin passes from isSpinning
 * to isSpinningFianl and ends in OnFinishedSpin, which a subclass may override, as it may the
 * click handler. The settings are public and copied with the component; the spin state is private
 * and changes through the methods.
 */
#pragma once
// The reward wheel of a mystery gift box: five equally likely slices, a spin that slows down onto
// the winner, and the payout into the merge table or the wallet.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}
namespace _1CodeBase::GameLogic::MergeTableLogic {
class MergeTable;
}

class SpinWheelManager : public engine::Component {
 public:
  struct SpinItem {
    std::string text;
    std::shared_ptr<engine::Sprite> icon;
    // A weight, not a percentage: weights of 1, 1 and 2 win about 25, 25 and 50 spins in 100.
    // Negative weights are refused by AutoGenerateSpin.
    int chance = 1;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  };

  SpinWheelManager() = default;
  // Run-time state (the game's objects, the subscription) starts empty in a copy.
  SpinWheelManager(const SpinWheelManager& other);

  void Construct(_1CodeBase::Infrastructure::Factories::IGameFactory& gameFactory);

  // Replaces the whole of items, so slices added by other callers are lost on the next call.
  void UpdateRewards();
  void AddSlice(const std::string& text, std::shared_ptr<engine::Sprite> icon, int chance, glm::vec4 color);
  void RemoveSlice(int index);
  void AutoGenerateSpin();
  static void SetRectSize(engine::ui::RectTransform& rect, float newWidth, float newHeight);

  virtual void OnFinishedSpin();
  virtual void OnSpinButtonClick();
  // The two flags stand for the steady and the slowing phase and are not set together.
  bool IsWheelSpinning() const { return isSpinning || isSpinningFianl; }
  void Spin();
  void AdjustHandleRotation();

  // Editor test operations; nothing in the game calls them.
  void AddTestSlice();
  void RemoveLastSlice();

  int SelectedItem() const { return selectedItem; }
  int StrongMaterialLevel() const { return _strongMaterialLevel; }
  int WeakMaterialLevel() const { return _weakMaterialLevel; }
  float ItemDegree() const { return itemDegree; }
  float FinalRotation() const { return finalRotation; }
  int SpinCount() const { return mSpinCount; }

  // Settings (editor values; these are the defaults).
  std::shared_ptr<engine::ui::Font> font;
  std::vector<SpinItem> items;
  std::shared_ptr<engine::Sprite> regularGiftBoxSprite, rareGiftBoxSprite, coinsSprite;
  std::vector<std::shared_ptr<engine::Sprite>> materialSprites;
  engine::Ref<engine::SceneObject> wheel, handle;
  engine::Ref<engine::ui::Button> startButton;
  engine::Ref<engine::SceneObject> closeButton;
  engine::Ref<engine::ParticleSystem> happyParticle;
  engine::Ref<engine::AudioSource> beepAudio, winAudio;
  bool reverseWheelRotation = false;
  bool reverseHandleRotation = false;
  float spinSpeed = 400.0f;
  // Degrees per second that the slowdown tends to. Spin refuses 0 or less, since the wheel could
  // then fail to reach its final angle.
  float minSpinSpeed = 40.0f;
  // At least 3. The last two turns are the slow ones, so 7 means five at full speed, two slowing,
  // then the stretch to the winner.
  int spinRounds = 7;
  engine::Ref<engine::SceneObject> autoGenerateParent;
  std::shared_ptr<engine::Sprite> circleSprite, pinSprite;
  bool randomColor = true;
  bool hasItemSpace = true;
  float spaceSize = 5.0f;
  glm::vec4 spaceColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool generateItemsContent = true, generateItemsText = true, generateItemsIcon = true;
  float itemsTextPosition = 100.0f;
  glm::vec4 itemsTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  int itemsTextSize = 35;
  engine::ui::TextAnchor itemsTextAlignment = engine::ui::TextAnchor::MiddleCenter;
  bool itemsHasOutline = true;
  glm::vec4 itemsOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float itemsIconPosition = 190.0f;
  float itemsIconSize = 45.0f;

 protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SetZRotation(engine::SceneObject& object, float degrees);
  void PayMaterial(int level);

  bool isSpinning = false;
  bool isSpinningFianl = false;
  // 360 divided by the number of items. While it is 0, AdjustHandleRotation does nothing.
  float itemDegree = 0.0f;
  int mSpinCount = 0;
  // Wheel angle in degrees before reverseWheelRotation is applied; it counts down from 0 and is
  // wrapped after a full turn.
  float rotationSpin = 0.0f;
  bool tickSFXPlayed = false;
  float finalRotation = 0.0f;
  float mFinalSpinSpeed = 0.0f;
  int selectedItem = 0;
  // One spin per opening of the popup: one box pays once.
  bool _spinUsed = false;
  // Both pointers are null until Construct, so each use tests them first.
  _1CodeBase::GameLogic::PlayerLogic::Wallet* _wallet = nullptr;
  _1CodeBase::GameLogic::MergeTableLogic::MergeTable* _mergeTable = nullptr;
  int _strongMaterialLevel = 1;
  int _weakMaterialLevel = 1;
  int _coinsReward = 100;
  engine::Subscription _materialLevelUnlocked;
};
