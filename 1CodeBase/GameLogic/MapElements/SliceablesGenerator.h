/*
 * Declares the generator, which owns the layout settings and the list of placed items, and the
 * holder, which drives it and speaks for the zone. The holder calls GenerateSliceables first and
 * then asks for the speed multiplier, which depends on the shape just chosen.
 */
#pragma once
// Lays out one sliceable zone: a rectangle or a wavy line, and sizes the zone's trigger.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/physics/ContactListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace _1CodeBase::GameLogic::MapElements {

class Sliceable;

class SliceablesGenerator : public engine::Component {
 public:
  // A random draw of 0 or 1 is cast to this type, so the values must stay contiguous from 0.
  enum class GenerationShape : int32_t { Rectangular = 0, Line = 1 };

  // Editor data.
  GenerationShape _generationShape = GenerationShape::Rectangular;
  std::shared_ptr<engine::ObjectTemplate> _sliceablePrefab;
  // Model indices are drawn below this count; an index beyond the prefab's models would show none.
  int32_t _availableModelsCount = 2;
  bool _randomizeFruits = true;
  float _randomizeFruitsWeight = 0.5f;
  bool _randomizeShape = false;
  // Both row limits are inclusive.
  int32_t _minRows = 1;
  int32_t _maxRows = 3;
  int32_t _columns = 5;
  float _xPosLeft = -10.0f;
  float _xPosRight = 10.0f;
  // Scales a base spacing of 2 units, so the default puts columns 4 units apart.
  float _spreadMultiplierX = 2.0f;
  float _spreadMultiplierZ = 2.0f;
  int32_t _lineCount = 10;
  float _lineAmplitude = 5.0f;
  float _lineFrequency = 1.0f;
  int32_t _coinsAmount = 1;

  void GenerateSliceables();
  void ClearGeneration();
  float GetSpeedMultiplier() const;
  int32_t GetModelIndex() const;

  const std::vector<engine::Ref<Sliceable>>& Generated() const { return _generatedSliceables; }
  float ZPosFar() const { return _zPosFar; }
  GenerationShape Shape() const { return _generationShape; }

 private:
  void ClearPreviousGeneration();
  void GenerateRectangular();
  void GenerateLine();
  void UpdateZPosAdjustment();
  void AdjustTriggerCollider();
  void Place(float x, float z);

  std::vector<engine::Ref<Sliceable>> _generatedSliceables;
  int32_t _selectedModelForAll = 0;
  // Depth of the zone along local z, set by the last layout that passed its checks.
  float _zPosFar = 0.0f;
  bool _useRandomFruitsForGeneration = false;
};

// One sliceable zone: it tells the movement when swords enter and leave it.
class SliceablesHolder : public engine::Component, public engine::ContactListener {
 public:
  // Editor data.
  engine::Ref<SliceablesGenerator> _sliceablesGenerator;
  bool _presetLevel = false;

  // Static, so one subscription hears every zone; the argument is the entered zone's speed
  // multiplier.
  inline static engine::StaticEvent<float> OnSliceableZoneEnter;
  inline static engine::StaticEvent<> OnSliceableZoneExit;

  void Initialize();
  float SpeedMultiplier() const { return _speedMultiplier; }

 protected:
  void OnWake() override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerEnd(engine::Collider& other) override;

 private:
  float _speedMultiplier = 1.0f;
};

}  // namespace _1CodeBase::GameLogic::MapElements
