/*
 * Holds the state of one cuttable object, from choosing its model to its delayed removal. The code
 * that places it calls SetActiveModel and sets Amount; a weapon contact later leads to Slice,
 * which sets IsSliced and announces the object through the static OnSliced event.
 */
#pragma once
// A fruit-like object that the first sword cuts into two halves thrown apart; it pays its amount.
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cstdint>

namespace _1CodeBase::GameLogic::MapElements {

class Sliceable : public engine::Component, public engine::ContactListener {
 public:
  engine::Ref<Enemies::IncomeUI> IncomeUI;  // editor data
  int32_t Amount = 0;
  // Set at the start of Slice and tested by the trigger handler, so a second sword cannot cut it
  // again.
  bool IsSliced = false;

  // Editor data.
  engine::Ref<engine::Transform> _sliceableModels;
  float _sliceForce = 5.0f;
  float _upwardForce = 2.0f;
  // Seconds the halves stay in the scene after the cut.
  float _destroyDelay = 3.0f;

  inline static engine::StaticEvent<Sliceable&> OnSliced;

  void SetActiveModel(int32_t modelIndex);
  void Slice();
  void DestroyWithDelay(float delay);

  engine::MeshRenderer* ActiveWholeModel() const { return _activeWholeModel.Get(); }
  // The index must be 0 or 1; the result is null when the chosen model has no halves.
  engine::SceneObject* ActiveSliceObject(int index) const { return _activeSliceObjects[index].Get(); }

 protected:
  void OnWake() override;
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::MeshRenderer> _activeWholeModel;
  std::array<engine::Ref<engine::SceneObject>, 2> _activeSliceObjects;
  std::array<engine::Ref<engine::Rigidbody>, 2> _activeSliceRigidbodies;
};

}  // namespace _1CodeBase::GameLogic::MapElements
