/*
 * Collects a pickup once: it plays the sound, hides the model, raises the event and destroys the
 * object later.
 */
#include "1CodeBase/GameLogic/Collectables/Pickups.h"

#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/Engine.h"

#include <fmt/format.h>

namespace _1CodeBase::GameLogic::Collectables {

void Pickup::OnWake() {
  _as = GetComponent<engine::AudioSource>();
  if (!_as) Services::Log::Log::Error(fmt::format("Pickup {} has no audio source", Object().Name()));
}

void Pickup::OnCollected() {
  if (_isCollected) return;
  _isCollected = true;
  if (_as && _as->Clip()) _as->PlayOneShot(_as->Clip());
  if (auto* model = ModelRenderer()) model->SetEnabled(false);
  RaiseCollected();
  // The delay gives the sound time to play, since its source sits on this object.
  engine::Destroy(Object(), 2.0f);
}

}  // namespace _1CodeBase::GameLogic::Collectables
