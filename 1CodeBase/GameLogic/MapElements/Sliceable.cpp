/*
 * Shows one child of the models root as the whole object and, on the first weapon contact, swaps
 * it for two halves pushed apart by physics. SetActiveModel must run before Slice, because it
 * fills the renderer and half references that Slice works on. Slice then plays the sound, raises
 * OnSliced and schedules the removal.
 */
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"

#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"

namespace _1CodeBase::GameLogic::MapElements {

void Sliceable::OnWake() { _audioSource = GetComponent<engine::AudioSource>(); }

void Sliceable::SetActiveModel(int32_t modelIndex) {
  if (!_sliceableModels) return;
  engine::Transform& models = *_sliceableModels;
  // An index outside the children, such as -1, hides every model and leaves the references empty.
  for (int i = 0; i < models.ChildCount(); ++i) models.GetChild(i).Object().SetActive(i == modelIndex);
  _activeWholeModel = nullptr;
  _activeSliceObjects = {};
  _activeSliceRigidbodies = {};
  if (modelIndex < 0 || modelIndex >= models.ChildCount()) return;
  engine::Transform& chosen = models.GetChild(modelIndex);
  _activeWholeModel = chosen.Object().GetComponent<engine::MeshRenderer>();
  // Children 0 and 1 of the model are its halves, hidden until the cut.
  if (chosen.ChildCount() > 1)
    for (int k = 0; k < 2; ++k) {
      engine::SceneObject& half = chosen.GetChild(k).Object();
      _activeSliceObjects[k] = &half;
      _activeSliceRigidbodies[k] = half.GetComponent<engine::Rigidbody>();
      half.SetActive(false);
    }
}

void Sliceable::OnTriggerBegin(engine::Collider& other) {
  if (!IsSliced && other.Object().GetComponent<SwordLogic::Weapon>()) Slice();
}

void Sliceable::Slice() {
  IsSliced = true;
  // Only the renderer goes off: the halves are children of this object and would vanish if it were
  // deactivated.
  if (_activeWholeModel) _activeWholeModel->SetEnabled(false);
  const engine::Transform& t = GetTransform();
  for (int k = 0; k < 2; ++k) {
    engine::SceneObject* half = _activeSliceObjects[k].Get();
    if (!half) continue;
    half->SetActive(true);
    if (engine::Rigidbody* body = _activeSliceRigidbodies[k].Get()) {
      // Half 0 flies left and half 1 right, with opposite spins.
      glm::vec3 side = k == 0 ? -t.Right() : t.Right();
      body->AddForce(_sliceForce * side + _upwardForce * glm::vec3(0.0f, 1.0f, 0.0f), engine::ForceMode::Impulse);
      body->AddTorque({0.0f, 0.0f, k == 0 ? 10.0f : -10.0f}, engine::ForceMode::Impulse);
    }
  }
  if (_audioSource && _audioSource->Clip()) {
    _audioSource->SetPitch(engine::Random::Range(1.1f, 1.3f));
    _audioSource->PlayOneShot(_audioSource->Clip());
  }
  // Raised before destruction is scheduled, so listeners receive a live object.
  OnSliced.Raise(*this);
  DestroyWithDelay(_destroyDelay);
}

void Sliceable::DestroyWithDelay(float delay) { engine::Destroy(Object(), delay); }

}  // namespace _1CodeBase::GameLogic::MapElements
