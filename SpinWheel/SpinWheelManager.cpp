/*
 * Builds a prize wheel out of UI objects, spins it onto a slice drawn by weighted chance and pays
 * out by that slice's index. UpdateRewards refills items from the merge table's unlocked level and
 * has AutoGenerateSpin redraw the wheel. A click leads to Spin, which picks the winner before
 * anything moves; OnFrame then animates towards finalRotation and calls OnFinishedSpin on arrival.
 * The order in which UpdateRewards adds slices must match the payout switch, which never looks at
 * a slice's text or icon.
 */
#include "SpinWheel/SpinWheelManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

using _1CodeBase::GameLogic::Collectables::GiftBoxType;

// Settings are listed by hand and the private fields take their in-class defaults. A new setting
// has to be added here too, or copies silently get its default.
SpinWheelManager::SpinWheelManager(const SpinWheelManager& o)
    : engine::Component(o),
      font(o.font),
      items(o.items),
      regularGiftBoxSprite(o.regularGiftBoxSprite),
      rareGiftBoxSprite(o.rareGiftBoxSprite),
      coinsSprite(o.coinsSprite),
      materialSprites(o.materialSprites),
      wheel(o.wheel),
      handle(o.handle),
      startButton(o.startButton),
      closeButton(o.closeButton),
      happyParticle(o.happyParticle),
      beepAudio(o.beepAudio),
      winAudio(o.winAudio),
      reverseWheelRotation(o.reverseWheelRotation),
      reverseHandleRotation(o.reverseHandleRotation),
      spinSpeed(o.spinSpeed),
      minSpinSpeed(o.minSpinSpeed),
      spinRounds(o.spinRounds),
      autoGenerateParent(o.autoGenerateParent),
      circleSprite(o.circleSprite),
      pinSprite(o.pinSprite),
      randomColor(o.randomColor),
      hasItemSpace(o.hasItemSpace),
      spaceSize(o.spaceSize),
      spaceColor(o.spaceColor),
      generateItemsContent(o.generateItemsContent),
      generateItemsText(o.generateItemsText),
      generateItemsIcon(o.generateItemsIcon),
      itemsTextPosition(o.itemsTextPosition),
      itemsTextColor(o.itemsTextColor),
      itemsTextSize(o.itemsTextSize),
      itemsTextAlignment(o.itemsTextAlignment),
      itemsHasOutline(o.itemsHasOutline),
      itemsOutlineColor(o.itemsOutlineColor),
      itemsIconPosition(o.itemsIconPosition),
      itemsIconSize(o.itemsIconSize) {}

void SpinWheelManager::Construct(_1CodeBase::Infrastructure::Factories::IGameFactory& gameFactory) {
  _wallet = gameFactory.Wallet();
  _mergeTable = gameFactory.MergeTable();
  if (_mergeTable) _materialLevelUnlocked = _mergeTable->OnNewMaterialLevelUnlocked.Subscribe([this] { UpdateRewards(); });
  UpdateRewards();
}

void SpinWheelManager::OnEnabled() {
  // A new opening: a new box to spin for.
  _spinUsed = false;
  // _spinUsed has to be cleared before this, because UpdateRewards turns the button back on only
  // then. Until Construct has supplied a table this is skipped; Construct fills the rewards
  // itself.
  if (_mergeTable) UpdateRewards();
}

void SpinWheelManager::OnFirstFrame() {
  if (!items.empty()) itemDegree = 360.0f / static_cast<float>(items.size());
}

void SpinWheelManager::UpdateRewards() {
  // A level unlocked after the spin also leads here; the _spinUsed test keeps that refresh from
  // offering a second spin.
  if (startButton && !_spinUsed) {
    startButton->Object().SetActive(true);
    startButton->SetInteractable(true);
  }
  items.clear();
  const int level = std::max(_mergeTable ? _mergeTable->MaxUnlockedMaterialLevel() : 0, 1);
  _coinsReward = 100;
  // The strong prize trails the highest unlocked level by two and the weak one is half of that,
  // rounded down, neither below 1. Level 9 gives 7 and 3, level 4 gives 2 and 1.
  _strongMaterialLevel = level >= 3 ? level - 2 : 1;
  _weakMaterialLevel = _strongMaterialLevel > 1 ? _strongMaterialLevel / 2 : 1;
  const int count = static_cast<int>(materialSprites.size());
  // A position outside materialSprites gives null, for which AutoGenerateSpin draws circleSprite.
  // The clamping below changes the picture only: PayMaterial still gets the unclamped level.
  auto sprite = [&](int position) -> std::shared_ptr<engine::Sprite> {
    return position >= 0 && position < count ? materialSprites[static_cast<size_t>(position)] : nullptr;
  };
  // The index decides the payout: 0 rare box, 1 regular box, 2 strong material, 3 weak material, 4
  // coins. The text is a space because an empty one would be replaced by an "item 0" style label.
  AddSlice(" ", rareGiftBoxSprite, 1, {0.8f, 0.2f, 1.0f, 1.0f});
  AddSlice(" ", regularGiftBoxSprite, 1, {0.2f, 0.9f, 1.0f, 1.0f});
  AddSlice(" ", sprite(std::min(count, _strongMaterialLevel) - 1), 1, {1.0f, 0.85f, 0.0f, 1.0f});
  AddSlice(" ", sprite(count < _weakMaterialLevel ? count - 3 : _weakMaterialLevel - 1), 1, {0.5f, 1.0f, 0.2f, 1.0f});
  AddSlice(fmt::format("{0}", _coinsReward), coinsSprite, 1, {1.0f, 0.9f, 0.3f, 1.0f});
  AutoGenerateSpin();
}

// Changes just the list and the angle; itemDegree and the drawn parts stay as they were until
// AutoGenerateSpin runs on the finished list.
void SpinWheelManager::AddSlice(const std::string& text, std::shared_ptr<engine::Sprite> icon, int chance,
                                glm::vec4 color) {
  items.push_back({text, std::move(icon), chance, color});
  rotationSpin = 0.0f;
  if (wheel) SetZRotation(*wheel, 0.0f);
}

void SpinWheelManager::RemoveSlice(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  items.erase(items.begin() + index);
  rotationSpin = 0.0f;
  if (wheel) SetZRotation(*wheel, 0.0f);
}

void SpinWheelManager::AddTestSlice() {
  std::shared_ptr<engine::Sprite> icon;
  if (!items.empty()) icon = items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))].icon;
  const glm::vec4 color{engine::Random::Value(), engine::Random::Value(), engine::Random::Value(), 1.0f};
  AddSlice("test" + std::to_string(engine::Random::Range(0, 1000)), icon, 1, color);
}

void SpinWheelManager::RemoveLastSlice() { RemoveSlice(static_cast<int>(items.size()) - 1); }

void SpinWheelManager::SetRectSize(engine::ui::RectTransform& rect, float newWidth, float newHeight) {
  rect.SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, newWidth);
  rect.SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, newHeight);
}

void SpinWheelManager::SetZRotation(engine::SceneObject& object, float degrees) {
  object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

// Checks and repairs items, then rebuilds the drawn parts from scratch. Angles count
// counterclockwise from the top: with five slices itemDegree is 72 and slice 0 covers 0 to 72,
// with its middle at 36.
void SpinWheelManager::AutoGenerateSpin() {
  if (items.size() < 3) {
    engine::Log::Error("Minimum Items Count Is 3.");
    return;
  }
  for (const auto& item : items)
    if (item.chance < 0) {
      engine::Log::Error("Items chance can't be negative.");
      return;
    }
  if (!randomColor)
    for (auto& item : items)
      if (item.color.a == 0.0f) item.color.a = 1.0f;
  // Weights that are all zero would leave Spin dividing by a total of 0, so they become equal
  // chances.
  if (std::all_of(items.begin(), items.end(), [](const SpinItem& i) { return i.chance == 0; }))
    for (auto& item : items) item.chance = 1;
  if (!autoGenerateParent) return;

  // Old parts go first, or each refresh would stack a new wheel on the last. The loop relies on
  // DestroyNow taking the child out of the list at once.
  engine::SceneObject& parent = *autoGenerateParent;
  while (!parent.Children().empty()) engine::DestroyNow(*parent.Children().back());

  const size_t n = items.size();
  itemDegree = 360.0f / static_cast<float>(n);
  auto group = [&](const char* name) -> engine::SceneObject& {
    engine::SceneObject& g = parent.CreateChild(name);
    // On the screen's layer, as every element of it.
    g.SetLayer(parent.Layer());
    auto& rect = engine::ui::RectTransform::Ensure(g);
    rect.SetLocalScale({1.0f, 1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return g;
  };
  auto child = [](engine::SceneObject& under, const std::string& name, glm::vec2 size, float zDegrees) -> engine::ui::RectTransform& {
    engine::SceneObject& o = under.CreateChild(name);
    o.SetLayer(under.Layer());
    auto& rect = engine::ui::RectTransform::Ensure(o);
    rect.SetSizeDelta(size);
    rect.SetLocalEulerAngles({0.0f, 0.0f, zDegrees});
    return rect;
  };

  engine::SceneObject& slices = group("slices");
  for (size_t i = 0; i < n; ++i) {
    // The fill runs clockwise from the image's top, so the image is turned i + 1 steps for its
    // wedge to lie between steps i and i + 1. Slice 1 of five is turned to 144 and fills back to
    // 72.
    auto& rect = child(slices, "slice " + std::to_string(i), {470.0f, 470.0f}, itemDegree * static_cast<float>(i + 1));
    auto& image = rect.Object().AddComponent<engine::ui::Image>();
    image.SetSprite(circleSprite);
    image.SetType(engine::ui::Image::Type::Filled);
    image.SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    image.SetFillOrigin(static_cast<int>(engine::ui::Image::Origin360::Top));
    image.SetFillClockwise(true);
    image.SetFillAmount(1.0f / static_cast<float>(n));
    image.SetRaycastTarget(false);
    if (randomColor)
      image.SetColor({engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f), 1.0f});
    else
      image.SetColor(items[i].color);
  }
  if (hasItemSpace) {
    engine::SceneObject& spaces = group("spaces");
    for (size_t i = 0; i < n; ++i) {
      auto& rect = child(spaces, "space " + std::to_string(i), {spaceSize, 234.0f}, itemDegree * static_cast<float>(i));
      // A pivot at the bottom middle lets the strip reach outwards from the centre along the
      // border between two slices; its length of 234 ends just inside their radius of 235.
      rect.SetPivot({0.5f, 0.0f});
      rect.SetAnchoredPosition({0.0f, 0.0f});
      auto& image = rect.Object().AddComponent<engine::ui::Image>();
      image.SetColor(spaceColor);
      image.SetRaycastTarget(false);
    }
  }
  engine::SceneObject& pins = group("pins");
  for (size_t i = 0; i < n; ++i) {
    // The zero-size parent carries the angle and the image sits 255 out from it, which puts the
    // pins on a ring just outside the slices.
    auto& pin = child(pins, "pin " + std::to_string(i), {0.0f, 0.0f}, itemDegree * static_cast<float>(i));
    auto& image = child(pin.Object(), "image", {30.0f, 30.0f}, 0.0f);
    image.SetAnchoredPosition({0.0f, 255.0f});
    auto& img = image.Object().AddComponent<engine::ui::Image>();
    img.SetSprite(pinSprite);
    img.SetRaycastTarget(false);
  }
  if (!generateItemsContent) return;
  engine::SceneObject& itemGroup = group("items");
  for (size_t i = 0; i < n; ++i) {
    // Contents are offset along x rather than y, hence the extra 90 degrees, and the half step
    // centres them in the slice. Item 0 of five gets 90 + 36 = 126.
    auto& item = child(itemGroup, "item " + std::to_string(i), {0.0f, 0.0f},
                       90.0f + itemDegree * (static_cast<float>(i) + 0.5f));
    if (generateItemsText) {
      auto& rect = child(item.Object(), "item text " + std::to_string(i), {1.0f, 1.0f}, 0.0f);
      rect.SetAnchoredPosition({itemsTextPosition, 0.0f});
      auto& text = rect.Object().AddComponent<engine::ui::Text>();
      text.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
      text.SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
      text.SetColor(itemsTextColor);
      if (font) text.SetFont(font);
      text.SetAlignment(itemsTextAlignment);
      text.SetFontSize(itemsTextSize);
      text.SetText(items[i].text.empty() ? "item " + std::to_string(i) : items[i].text);
      text.SetRaycastTarget(false);
      if (itemsHasOutline) {
        auto& outline = rect.Object().AddComponent<engine::ui::Outline>();
        outline.SetEffectDistance({2.0f, -2.0f});
        outline.SetEffectColor(itemsOutlineColor);
      }
    }
    if (generateItemsIcon) {
      auto& rect = child(item.Object(), "item icon " + std::to_string(i), {itemsIconSize, itemsIconSize}, 0.0f);
      rect.SetAnchoredPosition({itemsIconPosition, 0.0f});
      auto& image = rect.Object().AddComponent<engine::ui::Image>();
      image.SetPreserveAspect(true);
      image.SetSprite(items[i].icon ? items[i].icon : circleSprite);
      image.SetRaycastTarget(false);
    }
  }
}

// Spin does not look at _spinUsed itself, so this check is what holds the button to one spin per
// opening.
void SpinWheelManager::OnSpinButtonClick() {
  if (isSpinning || isSpinningFianl || _spinUsed) return;
  Spin();
}

void SpinWheelManager::Spin() {
  if (items.size() < 3) {
    engine::Log::Error("Minimum Items Count Is 3.");
    return;
  }
  // OnFrame starts slowing when mSpinCount, counting up from 1, equals spinRounds - 2. Below 3
  // rounds that target is 0 or less and would never be met.
  if (spinRounds < 3) {
    engine::Log::Error("Minimum Spin Count Is 3.");
    return;
  }
  if (spinSpeed <= 0.0f || minSpinSpeed <= 0.0f) {
    engine::Log::Error("Negative speed or 0 value will not work.");
    return;
  }
  // Set after the checks, so a refused spin does not use up the opening.
  _spinUsed = true;
  if (startButton) startButton->SetInteractable(false);
  if (wheel) SetZRotation(*wheel, 0.0f);
  if (handle) SetZRotation(*handle, 0.0f);
  mSpinCount = 0;
  rotationSpin = 0.0f;
  itemDegree = 360.0f / static_cast<float>(items.size());

  // Chances are scaled to a total of 1000. Five chances of 1 make step 200, so r = 450 gets past
  // 200 and 400 and stops at 600, index 2.
  const int r = engine::Random::Range(0, 1000);
  int total = 0;
  for (const auto& item : items) total += item.chance;
  const float step = 1000.0f / static_cast<float>(total);
  float running = 0.0f;
  // Stands if float rounding leaves the last running sum at or below r.
  selectedItem = static_cast<int>(items.size()) - 1;
  for (size_t i = 0; i < items.size(); ++i) {
    running += step * static_cast<float>(items[i].chance);
    if (running > static_cast<float>(r)) {
      selectedItem = static_cast<int>(i);
      break;
    }
  }
  isSpinning = true;
  isSpinningFianl = false;
  tickSFXPlayed = false;
  // The angle that brings the middle of the winning slice to the top, negative because
  // rotationSpin counts down. Index 2 of five gives -72 * 2.5 = -180.
  finalRotation = -itemDegree * (static_cast<float>(selectedItem) + 0.5f);
}

// Runs spinRounds - 2 turns at full speed, then two slowing turns and the stretch to
// finalRotation. rotationSpin is wrapped after a full turn, and mSpinCount remembers the turns.
void SpinWheelManager::OnFrame() {
  const float dir = reverseWheelRotation ? -1.0f : 1.0f;
  const float dt = engine::Time::DeltaTime();
  if (isSpinning) {
    rotationSpin -= spinSpeed * dt;
    if (rotationSpin <= -360.0f) {
      mSpinCount += 1;
      rotationSpin += 360.0f;
      if (mSpinCount == spinRounds - 2) {
        // Drops what was turned beyond the full circle, so that travelled below starts from
        // exactly 0.
        rotationSpin = 0.0f;
        isSpinning = false;
        isSpinningFianl = true;
        mFinalSpinSpeed = spinSpeed;
      }
    }
    if (wheel) SetZRotation(*wheel, dir * rotationSpin);
    AdjustHandleRotation();
  } else if (isSpinningFianl) {
    // Degrees covered since the slowdown began. Speed falls with distance, not time: for
    // finalRotation -180 the total is 900, and halfway there the default speeds give 40 + 360 *
    // 0.5 = 220 degrees a second.
    const float travelled = static_cast<float>(mSpinCount - spinRounds) * 360.0f + 720.0f - rotationSpin;
    const float total = 720.0f - finalRotation;
    mFinalSpinSpeed = minSpinSpeed + (spinSpeed - minSpinSpeed) * (1.0f - travelled / total);
    rotationSpin -= mFinalSpinSpeed * dt;
    if (mSpinCount < spinRounds) {
      if (rotationSpin <= -360.0f) {
        mSpinCount += 1;
        rotationSpin += 360.0f;
      }
    } else if (rotationSpin <= finalRotation) {
      // Cleared first, so IsWheelSpinning already answers false inside OnFinishedSpin. The wheel
      // is not snapped to finalRotation and may rest slightly past it.
      isSpinningFianl = false;
      OnFinishedSpin();
    }
    if (wheel) SetZRotation(*wheel, dir * rotationSpin);
    if (handle) AdjustHandleRotation();
  }
}

// Kicks the handle as a pin passes. With 72-degree slices the angle climbs to 45 while v goes from
// 0 to 18, falls back to 0 at 36 and stays there until the next pin; v = 9 gives 22.5. A spin ends
// in mid-slice, where the handle is at rest.
void SpinWheelManager::AdjustHandleRotation() {
  if (itemDegree <= 0.0f) return;
  // fmod keeps the sign of rotationSpin, which counts down from 0, so the minus makes v run from 0
  // up towards itemDegree.
  float v = -std::fmod(rotationSpin, itemDegree);
  if (v > itemDegree / 2.0f) {
    v = itemDegree / 2.0f;
    // The second half of a slice rearms the tick, so it sounds once as the next pin arrives.
    tickSFXPlayed = false;
  }
  const float q = itemDegree / 4.0f;
  const float hdir = reverseHandleRotation ? -1.0f : 1.0f;
  float angle;
  if (v > q) {
    angle = hdir * (45.0f - (v - q) / q * 45.0f);
  } else {
    angle = hdir * v / q * 45.0f;
    if (!tickSFXPlayed) {
      if (beepAudio) beepAudio->Play();
      tickSFXPlayed = true;
    }
  }
  if (handle) SetZRotation(*handle, angle);
}

void SpinWheelManager::PayMaterial(int level) {
  if (!_mergeTable) return;
  if (auto* place = _mergeTable->SelectRandomSlot()) {
    _mergeTable->AddMaterial(place->Index, level, false);
    return;
  }
  // No free place: the material waits on the stack like a box that does not fit; the table
  // brings stacked materials back as places free up.
  auto waiting = std::make_shared<_1CodeBase::GameLogic::MergeTableLogic::TableMaterialConfig>();
  waiting->Level = level;
  _mergeTable->PushToStack(std::move(waiting));
}

void SpinWheelManager::OnFinishedSpin() {
  // Used for the log line only, ahead of the payouts: UpdateRewards clears items, which would
  // leave this reference dangling.
  const std::string& text = items[static_cast<size_t>(selectedItem)].text;
  engine::Log::Info("You have won, item : " + std::to_string(selectedItem) + (text.empty() ? "" : " ( " + text + " )"));
  // Keep the cases in step with the AddSlice calls in UpdateRewards; a slice past index 4 needs a
  // case of its own to pay anything.
  switch (selectedItem) {
    case 0:
      if (_mergeTable) _mergeTable->AddGiftBox(GiftBoxType::Rare);
      break;
    case 1:
      if (_mergeTable) _mergeTable->AddGiftBox(GiftBoxType::Regular);
      break;
    case 2:
      PayMaterial(_strongMaterialLevel);
      break;
    case 3:
      PayMaterial(_weakMaterialLevel);
      break;
    case 4:
      // The coins save in the wallet's own record: the box leaves the table's record first, so
      // that no kill between the two writes pays twice.
      if (_mergeTable) _mergeTable->MysteryBoxPaid();
      if (_wallet) _wallet->AddCoins(_coinsReward);
      break;
    default:
      break;
  }
  // The box leaves the saved table in the same write that brings its reward in.
  if (selectedItem != 4 && _mergeTable) _mergeTable->MysteryBoxPaid();
  if (happyParticle) happyParticle->Play();
  // The button stays off: this box has paid.
  if (winAudio) winAudio->Play();
  if (closeButton) closeButton->SetActive(true);
}
