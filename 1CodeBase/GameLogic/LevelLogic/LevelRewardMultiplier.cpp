/*
 * Sweeps a pointer to and fro over a row of multiplier tiles and reports the coefficient of the
 * tile it enters. OnWake records the resting layout that Restore later relies on, OnEnabled starts
 * the sweep, and the trigger callbacks raise OnMultiplierChange and move the highlight.
 * MultiplyReward ends the sweep, so the last coefficient reported stands.
 */
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardMultiplier.h"

#include "1CodeBase/GameLogic/LevelLogic/MultiplierCoefficient.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::LevelLogic {
namespace {

constexpr float kEdgeInset = 30.0f;
constexpr float kSweepSeconds = 2.0f;
constexpr float kHighlightSeconds = 0.1f;
constexpr float kHighlightGrowth = 25.0f;
// A fixed height that the highlighted tile moves to, not an offset from where it was.
constexpr float kHighlightY = 14.0f;

}  // namespace

void LevelRewardMultiplier::OnWake() {
  _triangle = engine::ui::RectTransform::Of(Object());
  if (auto* t = _triangle.Get()) _triangleStartY = t->AnchoredPosition().y;
  _initialSizes.clear();
  _initialYPos.clear();
  // Empty references get a zero entry too, so that the three lists keep matching indexes.
  for (auto& ref : _multiplierRects) {
    auto* tile = ref.Get();
    _initialSizes.push_back(tile ? tile->SizeDelta() : glm::vec2(0.0f));
    _initialYPos.push_back(tile ? tile->AnchoredPosition().y : 0.0f);
  }
}

void LevelRewardMultiplier::OnEnabled() {
  auto* triangle = _triangle.Get();
  if (!triangle) return;
  auto* parent = engine::ui::RectTransform::Of(Object().Parent() ? *Object().Parent() : Object());
  const float width = parent ? parent->SizeDelta().x : 0.0f;
  // The endless sweep of an earlier enabling must end first, or two tweens would move the pointer
  // at once. With a parent width of 400 it runs from x = 30 to 370.
  engine::Tween::Kill(*triangle);
  triangle->SetAnchoredPosition({kEdgeInset, _triangleStartY});
  engine::Tween::To(
      *triangle, [triangle] { return triangle->AnchoredPosition(); },
      [triangle](glm::vec2 p) { triangle->SetAnchoredPosition(p); }, glm::vec2(width - kEdgeInset, _triangleStartY),
      kSweepSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  RestoreAll();
}

void LevelRewardMultiplier::MultiplyReward() {
  if (auto* triangle = _triangle.Get()) engine::Tween::Kill(*triangle);
}

void LevelRewardMultiplier::OnTriggerEnter2D(engine::ui::RectCollider2D& other) {
  auto* coefficient = other.Object().GetComponent<MultiplierCoefficient>();
  if (!coefficient) return;
  _multiplier = coefficient->Coefficient();
  OnMultiplierChange.Raise(_multiplier);
  auto* tile = engine::ui::RectTransform::Of(other.Object());
  _currentHighlighted = tile;
  for (std::size_t i = 0; i < _multiplierRects.size(); ++i)
    if (_multiplierRects[i].Get() != tile) Restore(i);
  if (tile) Highlight(*tile);
}

void LevelRewardMultiplier::OnTriggerExit2D(engine::ui::RectCollider2D& other) {
  auto* tile = engine::ui::RectTransform::Of(other.Object());
  // The multiplier is left as it is, so the reward keeps the last tile entered even between tiles.
  for (std::size_t i = 0; i < _multiplierRects.size(); ++i)
    if (tile && _multiplierRects[i].Get() == tile) Restore(i);
}

void LevelRewardMultiplier::Highlight(engine::ui::RectTransform& tile) {
  engine::Tween::Kill(tile);
  auto* t = &tile;
  // Growth is added to the present height, so 100 becomes 125; the width stays.
  const glm::vec2 size = tile.SizeDelta();
  engine::Tween::To(
      tile, [t] { return t->SizeDelta(); }, [t](glm::vec2 s) { t->SetSizeDelta(s); },
      glm::vec2(size.x, size.y + kHighlightGrowth), kHighlightSeconds);
  engine::Tween::To(
      tile, [t] { return t->AnchoredPosition().y; },
      [t](float y) { t->SetAnchoredPosition({t->AnchoredPosition().x, y}); }, kHighlightY, kHighlightSeconds);
}

void LevelRewardMultiplier::Restore(std::size_t index) {
  auto* tile = index < _multiplierRects.size() ? _multiplierRects[index].Get() : nullptr;
  if (!tile || index >= _initialSizes.size()) return;
  // A highlight still running would overwrite the restored size and position.
  engine::Tween::Kill(*tile);
  tile->SetSizeDelta(_initialSizes[index]);
  tile->SetAnchoredPosition({tile->AnchoredPosition().x, _initialYPos[index]});
}

void LevelRewardMultiplier::RestoreAll() {
  for (std::size_t i = 0; i < _multiplierRects.size(); ++i) Restore(i);
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
