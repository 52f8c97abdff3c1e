/*
 * Plays the level panel's entrance and its exchange for the day panel. OnWake records where the
 * panels rest, and InitializeLevelProgress starts both from their hidden positions and slides them
 * back there.
 */
#include "1CodeBase/Misc/LevelProgressUI.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Operations.h"

namespace _1CodeBase::Misc {
namespace {
const bool kOperations = engine::ui::RegisterOperation("InitializeLevelProgress", &LevelProgressUI::InitializeLevelProgress);

// The tween's callbacks hold rect by reference, so it must outlive the slide.
engine::TweenHandle Slide(engine::ui::RectTransform& rect, glm::vec2 to) {
  return engine::Tween::To(
      rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](glm::vec2 v) { rect.SetAnchoredPosition(v); }, to,
      LevelProgressUI::SlideSeconds);
}
}  // namespace

void LevelProgressUI::OnWake() {
  // Must be read before the first run moves the panels away.
  if (auto* day = _dayProgress.Get()) _dayProgressPos = day->AnchoredPosition();
  if (auto* level = _levelProgress.Get()) _levelProgressPos = level->AnchoredPosition();
}

void LevelProgressUI::InitializeLevelProgress() {
  (void)kOperations;
  auto* day = _dayProgress.Get();
  auto* level = _levelProgress.Get();
  if (!day || !level) return;
  day->SetAnchoredPosition(_dayProgressHiddenPos);
  level->SetAnchoredPosition(_levelProgressHiddenPos);
  // The level panel arrives by 0.5 s and waits until 6.5 s; then both slide together until 7 s.
  engine::Tween::NewSequence()
      .Append(Slide(*level, _levelProgressPos))
      .AppendInterval(ShowLevelSeconds)
      .Append(Slide(*day, _dayProgressPos))
      .Join(Slide(*level, _levelProgressHiddenPos));
}

}  // namespace _1CodeBase::Misc
