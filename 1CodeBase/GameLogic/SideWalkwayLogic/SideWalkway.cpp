/*
 * Moves anvils hit by swords to a gate and turns their damage into a bonus for the swords passing
 * it. SideWalkway gives its anvils their two targets on the first frame; a touched anvil slides
 * sideways, then along z into the gate's trigger. That trigger handles both kinds of visitor,
 * adding up anvils and strengthening swords.
 */
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"

#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

namespace _1CodeBase::GameLogic::SideWalkwayLogic {

using engine::Ease;
using engine::Tween;

void Anvil::OnWake() { _as = GetComponent<engine::AudioSource>(); }

void Anvil::OnTriggerBegin(engine::Collider& other) {
  // The flag makes the first sword count and later touches do nothing, so the slide is not started
  // again.
  if (_isCollected || !other.Object().GetComponent<SwordLogic::Weapon>()) return;
  _isCollected = true;
  if (_as && _as->Clip()) _as->PlayOneShot(_as->Clip());
  if (!SideWalkway) return;
  Tween::MoveX(GetTransform(), SideWalkway->Position().x - 1.0f, 0.5f)
      .SetEase(Ease::Linear)
      .OnComplete([this] { MoveTowardsGate(); });
}

void Anvil::MoveTowardsGate() {
  if (Gate) Tween::MoveZ(GetTransform(), Gate->Position().z, 1.0f).SetEase(Ease::Linear);
}

void SideWalkway::OnFirstFrame() {
  for (auto& anvilObject : Anvils)
    if (anvilObject)
      if (auto* anvil = anvilObject->GetComponent<Anvil>()) {
        anvil->SideWalkway = _sideWalkway;
        anvil->Gate = &GetTransform();
      }
  // Without anvils there is nothing to fill.
  _percentagePerAnvil = Anvils.empty() ? 0.0f : 1.0f / static_cast<float>(Anvils.size());
}

void SideWalkway::OnTriggerBegin(engine::Collider& other) {
  engine::SceneObject& o = other.Object();
  if (auto* anvil = o.GetComponent<Anvil>()) {
    _accumulatedDamage += anvil->Damage;
    // With 4 anvils each adds 0.25, so the second fills the bar to 0.5.
    _accumulatedPercentage += _percentagePerAnvil;
    if (engine::ui::Image* fill = _filling.Get())
      Tween::To(*fill, [fill] { return fill->FillAmount(); }, [fill](float v) { fill->SetFillAmount(v); },
                _accumulatedPercentage, 0.3f)
          .SetEase(Ease::InOutSine);
    if (_damageText) _damageText->SetText(fmt::format("+{0} DAMAGE", _accumulatedDamage));
    engine::Destroy(o);
    return;
  }
  auto* weapon = o.GetComponent<SwordLogic::Weapon>();
  // Before the first anvil arrives there is no bonus, and a sword passes without effect, event or
  // sound.
  if (!weapon || _accumulatedDamage <= 0) return;
  weapon->Damage += _accumulatedDamage;
  weapon->PlayUpgradeEffect();
  OnSideWalkwayEntered.Raise();
  // The sound plays for the first strengthened sword only, while the bonus and event apply to
  // later ones too.
  if (!_soundPlayed) {
    _soundPlayed = true;
    if (_as && _as->Clip()) _as->PlayOneShot(_as->Clip());
  }
}

void SideWalkwayMovingMaterial::OnWake() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) _material = &renderer->GetMaterial();
}

void SideWalkwayMovingMaterial::OnFirstFrame() {
  engine::Material* material = _material;
  if (!material) return;
  // Each incremental loop goes on from where the last ended: starting at 0, the offset runs to -1,
  // then to -2, so the texture does not jump back.
  Tween::To(*this, [material] { return material->GetTextureOffset("_MainTex"); },
            [material](glm::vec2 v) { material->SetTextureOffset("_MainTex", v); }, glm::vec2(0.0f, -1.0f), _time)
      .SetEase(Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}

}  // namespace _1CodeBase::GameLogic::SideWalkwayLogic
