/*
 * Shows a coin reward as a popup that rises for 0.6 s while its text and icon fade over
 * FadeoutTime.
 */
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"

#include "engine/tween/Tween.h"

#include <fmt/format.h>

namespace _1CodeBase::GameLogic::Enemies {

using engine::Ease;
using engine::Tween;

void IncomeUI::PlayEffect(int32_t amount) {
  if (_amount) _amount->SetText(fmt::format("+{}", amount));
  if (_canvas) {
    _canvas->SetActive(true);
    Tween::LocalMoveY(_canvas->GetTransform(), _endValueY, 0.6f).SetEase(Ease::OutSine);
  }
  // The casts give both elements one type for the list. The lambdas copy the pointer, because the
  // loop variable is gone when the tween runs.
  for (engine::ui::Graphic* g : {static_cast<engine::ui::Graphic*>(_amount.Get()), static_cast<engine::ui::Graphic*>(_coin.Get())})
    if (g)
      Tween::To(*g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 0.0f, FadeoutTime).SetEase(Ease::InSine);
}

}  // namespace _1CodeBase::GameLogic::Enemies
