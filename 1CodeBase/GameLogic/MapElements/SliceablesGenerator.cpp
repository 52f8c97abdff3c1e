/*
 * Builds a zone of sliceables under the generator's transform and reports weapons that pass
 * through it. GenerateSliceables clears the old items, picks shape and fruit, then lays out a
 * rectangle or a line through Place. The layout sets _zPosFar, which the later steps copy into the
 * track adjustment and the trigger box, so they must run after it. SliceablesHolder starts the
 * generation and raises the zone events with the speed multiplier of the resulting shape.
 */
#include "1CodeBase/GameLogic/MapElements/SliceablesGenerator.h"

#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"

#include <cmath>
#include <numbers>

namespace _1CodeBase::GameLogic::MapElements {

void SliceablesGenerator::GenerateSliceables() {
  ClearPreviousGeneration();
  if (_randomizeShape) _generationShape = static_cast<GenerationShape>(engine::Random::Range(0, 2));
  _useRandomFruitsForGeneration = false;
  // A weight of 0.5 mixes the fruits in about half of the generations; otherwise one model is
  // drawn here and shared by the whole zone.
  if (_randomizeFruits && engine::Random::Value() <= _randomizeFruitsWeight) _useRandomFruitsForGeneration = true;
  else if (_availableModelsCount > 0) _selectedModelForAll = engine::Random::Range(0, _availableModelsCount);
  if (_generationShape == GenerationShape::Line) GenerateLine();
  else if (_generationShape == GenerationShape::Rectangular) GenerateRectangular();
  UpdateZPosAdjustment();
  AdjustTriggerCollider();
}

void SliceablesGenerator::ClearGeneration() { ClearPreviousGeneration(); }

void SliceablesGenerator::ClearPreviousGeneration() {
  // The test skips sliceables that are already gone, for example after being cut.
  for (auto& sliceable : _generatedSliceables)
    if (sliceable) engine::DestroyNow(sliceable->Object());
  _generatedSliceables.clear();
}

int32_t SliceablesGenerator::GetModelIndex() const {
  // In a mixed zone each call draws anew, so Place gets a separate model for each item.
  return _useRandomFruitsForGeneration ? engine::Random::Range(0, _availableModelsCount) : _selectedModelForAll;
}

float SliceablesGenerator::GetSpeedMultiplier() const {
  switch (_generationShape) {
    case GenerationShape::Rectangular: return 0.4f;
    case GenerationShape::Line: return 1.0f;
  }
  return 0.5f;
}

void SliceablesGenerator::Place(float x, float z) {
  engine::SceneObject& o = engine::Instantiate(*_sliceablePrefab, &GetTransform());
  o.GetTransform().SetLocalPosition({x, 0.0f, z});
  if (auto* sliceable = o.GetComponent<Sliceable>()) {
    sliceable->SetActiveModel(GetModelIndex());
    sliceable->Amount = _coinsAmount;
    _generatedSliceables.emplace_back(sliceable);
  }
}

void SliceablesGenerator::GenerateRectangular() {
  if (!_sliceablePrefab) return engine::Log::Error("No sliceable prefab assigned!");
  if (_availableModelsCount <= 0) return engine::Log::Error("Available models count must be greater than 0!");
  if (_columns <= 0) return engine::Log::Error("Columns must be greater than 0!");
  const int32_t rows = engine::Random::Range(_minRows, _maxRows + 1);
  // Each row takes 3.5 units of depth, so two rows make a zone 7 deep.
  _zPosFar = static_cast<float>(rows) * 3.5f;
  const float sx = 2.0f * _spreadMultiplierX;
  const float sz = 2.0f * _spreadMultiplierZ;
  // Centres the columns between the two edges. With the defaults the step is 4 and five columns
  // span 16 of the 20 units, so left is -8 and the items stand at -8, -4, 0, 4 and 8.
  const float left = _xPosLeft + ((_xPosRight - _xPosLeft) - sx * static_cast<float>(_columns - 1)) / 2.0f;
  // Centres the rows in the depth the same way: three rows with a step of 4 span 8 of 10.5, so the
  // first stands at 1.25.
  const float front = (static_cast<float>(rows) * 3.5f - sz * static_cast<float>(rows - 1)) / 2.0f;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < _columns; ++c) Place(left + sx * static_cast<float>(c), front + sz * static_cast<float>(r));
  engine::Log::Info("Generated {0} sliceables in rectangular pattern", _generatedSliceables.size());
}

void SliceablesGenerator::GenerateLine() {
  if (!_sliceablePrefab) return engine::Log::Error("No sliceable prefab assigned!");
  if (_availableModelsCount <= 0) return engine::Log::Error("Available models count must be greater than 0!");
  if (_lineCount <= 0) return engine::Log::Error("Line count must be greater than 0!");
  _zPosFar = 20.0f;
  for (int32_t i = 0; i < _lineCount; ++i) {
    // A line of one stands at its start.
    const float t = _lineCount > 1 ? static_cast<float>(i) / static_cast<float>(_lineCount - 1) : 0.0f;
    // t runs from 0 to 1 along the line, so the frequency counts full waves over its length. With
    // five items and the defaults, the second has t = 0.25 and stands at x = 5, z = 5. The clamp
    // flattens a wave wider than the track.
    const float x = engine::Clamp(_lineAmplitude * std::sin(2.0f * std::numbers::pi_v<float> * _lineFrequency * t),
                                  _xPosLeft, _xPosRight);
    Place(x, 20.0f * t);
  }
  engine::Log::Info("Generated {0} sliceables in line pattern", _generatedSliceables.size());
}

void SliceablesGenerator::UpdateZPosAdjustment() {
  if (auto* adjustment = GetComponent<LevelLogic::ProceduralZPosAdjustment>()) adjustment->LastZPos = _zPosFar;
}

void SliceablesGenerator::AdjustTriggerCollider() {
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) {
    box = &Object().AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
  }
  glm::vec3 size = box->Size();
  box->SetSize({size.x, size.y, _zPosFar});
  // The centre lies before the middle, which shifts the box towards the start: at a depth of 20 it
  // is 8, so the box covers -2 to 18.
  box->SetCenter({0.0f, box->Center().y, 0.4f * _zPosFar});
}

void SliceablesHolder::OnWake() {
  // Without the preset flag nothing is laid out until Initialize is called from elsewhere.
  if (_presetLevel) Initialize();
}

void SliceablesHolder::Initialize() {
  if (!_sliceablesGenerator) _sliceablesGenerator = GetComponent<SliceablesGenerator>();
  if (!_sliceablesGenerator) return;
  _sliceablesGenerator->GenerateSliceables();
  // Read after generation, since a randomized shape is only known then.
  _speedMultiplier = _sliceablesGenerator->GetSpeedMultiplier();
}

void SliceablesHolder::OnTriggerBegin(engine::Collider& other) {
  if (other.Object().GetComponent<SwordLogic::Weapon>()) OnSliceableZoneEnter.Raise(_speedMultiplier);
}

void SliceablesHolder::OnTriggerEnd(engine::Collider& other) {
  if (other.Object().GetComponent<SwordLogic::Weapon>()) OnSliceableZoneExit.Raise();
}

}  // namespace _1CodeBase::GameLogic::MapElements
