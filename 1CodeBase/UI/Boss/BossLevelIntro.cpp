/*
 * Plays a banner when a level flagged as a boss level starts. Waking records where the icon and
 * text rest, enabling subscribes to level starts, and Play runs a routine that slides the two in
 * opposite directions through those resting places while the panel fades in, then fades it out and
 * hides it.
 */
#include "1CodeBase/UI/Boss/BossLevelIntro.h"

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "engine/async/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::UI::Boss {
namespace {

// The tween's callbacks hold the rect by reference, so it must outlive the tween.
engine::TweenHandle MoveAnchored(engine::ui::RectTransform& rect, glm::vec2 end, float duration, engine::Ease ease) {
  return engine::Tween::To(rect, [&rect] { return rect.AnchoredPosition(); },
                           [&rect](glm::vec2 p) { rect.SetAnchoredPosition(p); }, end, duration)
      .SetEase(ease);
}

}  // namespace

void BossLevelIntro::OnWake() {
  if (auto* panel = _bossIntroPanel.Get()) _canvasGroup = panel->GetComponent<engine::ui::CanvasGroup>();
  if (!_canvasGroup) engine::Log::Error("BossLevelIntro: the intro panel has no CanvasGroup");
  // Recorded once, because a finished run leaves the pieces off centre; reading the positions in
  // Play would shift the next run.
  if (auto* icon = _icon.Get()) _iconCenter = icon->AnchoredPosition();
  if (auto* text = _text.Get()) _textCenter = text->AnchoredPosition();
}

void BossLevelIntro::OnEnabled() {
  _levelStarted = GameLogic::LevelLogic::Level::OnLevelStarted.Subscribe([this](GameLogic::LevelLogic::Level* level) {
    if (level && level->IsBossLevel) Play();
  });
}

void BossLevelIntro::Play() {
  // Without its pieces the banner is skipped rather than half played.
  auto* panel = _bossIntroPanel.Get();
  auto* group = _canvasGroup.Get();
  auto* icon = _icon.Get();
  auto* text = _text.Get();
  if (!panel || !group || !icon || !text) return;
  // The objects go in as parameters, not captures: captures belong to the temporary lambda, which
  // is gone once the routine has suspended.
  StartRoutine([](BossLevelIntro& self, engine::SceneObject& panel, engine::ui::CanvasGroup& group,
                  engine::ui::RectTransform& icon, engine::ui::RectTransform& text) -> engine::Routine {
    const glm::vec2 offset(self._offset, 0.0f);
    // Half the time to reach the centre, half to leave it: 2 s gives 1 s each.
    const float half = self._moveDuration * 0.5f;
    // With an offset of 1000 the icon runs from 1000 left of its centre to 1000 right of it, and
    // the text the other way.
    icon.SetAnchoredPosition(self._iconCenter - offset);
    text.SetAnchoredPosition(self._textCenter + offset);
    // Made transparent before the panel is activated, so it doesn't flash at full alpha.
    group.SetAlpha(0.0f);
    panel.SetActive(true);
    engine::Tween::To(group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 1.0f,
                      self._fadeDuration);
    // OutCubic slows the piece towards the centre and InCubic speeds it away, so it lingers where
    // it can be read.
    auto iconMove = engine::Tween::NewSequence()
                        .Append(MoveAnchored(icon, self._iconCenter, half, engine::Ease::OutCubic))
                        .Append(MoveAnchored(icon, self._iconCenter + offset, half, engine::Ease::InCubic));
    auto textMove = engine::Tween::NewSequence()
                        .Append(MoveAnchored(text, self._textCenter, half, engine::Ease::OutCubic))
                        .Append(MoveAnchored(text, self._textCenter - offset, half, engine::Ease::InCubic));
    // The fade-in is not waited for; it runs alongside the moves.
    co_await engine::WaitUntil{[iconMove, textMove] { return !iconMove.IsActive() && !textMove.IsActive(); }};
    engine::Tween::To(group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 0.0f,
                      self._fadeDuration);
    // Hiding the panel earlier would cut the fade-out short.
    co_await engine::WaitForSeconds{self._fadeDuration};
    panel.SetActive(false);
  }(*this, *panel, *group, *icon, *text));
}

}  // namespace _1CodeBase::UI::Boss
