/*
 * Holds the settings of a track together with the state of its generation. The public fields are
 * the tuning: weights steer the random choice, minimum counts are served first, and maximum counts
 * and unlock runs limit it. The private fields carry the walk from step to step, above all the
 * last placed element, the per-kind counts and the skip steps. Initialize is the entry point and
 * needs OnWake to have run.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "1CodeBase/GameLogic/Gates/GateOp.h"
#include "1CodeBase/GameLogic/LevelLogic/ElementType.h"
#include "1CodeBase/GameLogic/LevelLogic/GateGenerator.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Subscription.h"


namespace _1CodeBase::GameLogic::LevelLogic {

class GateGenerator;
class Level;
class LevelManager;

// Lays out the whole track of a run at once: walks from the start point towards the finish in
// fixed steps and places one kind of element per step. Math gates follow a path of positive
// operations built beforehand. All draws come from the engine's shared random generator.
class ProceduralLevelGenerator : public engine::Component {
 public:
  using Template = std::shared_ptr<engine::ObjectTemplate>;
  using Templates = std::vector<Template>;

  // ---- platform, points and holders
  engine::Ref<engine::Transform> _platform;
  // Used for preset levels only; generated tracks start from the platform's length in the scene.
  float _platformLength = 450.0f;
  float _platformLengthIncreasePerRun = 30.0f;
  float _maxPlatformLength = 600.0f;
  // Also decides where the finish of a boss level stands.
  float _bossPlatformLength = 400.0f;
  engine::Ref<engine::Transform> _startPoint;
  // Anvils are placed only before this point; without it none are selected.
  engine::Ref<engine::Transform> _lastAnvilPoint;
  engine::Ref<engine::Transform> _sideWalkwayGatePos;
  // Must be above 0, or no elements are generated. It is also the gap kept before the finish.
  float _distanceBetweenElements = 25.0f;
  float _xPosBorder = 3.0f;
  engine::Ref<engine::Transform> _finish;
  // Switched for boss levels only, by the boss index wrapped to this list's size.
  std::vector<engine::Ref<engine::SceneObject>> _environments;
  // Indexed by completed runs; generated tracks begin once the runs pass the end of this list.
  std::vector<engine::Ref<engine::SceneObject>> _presetLevels;
  engine::Ref<SideWalkwayLogic::SideWalkway> _sideWalkway;
  engine::Ref<engine::Transform> _anvilsHolder, _enemiesHolder, _giftBoxesHolder, _gatesHolder, _coinsHolder,
      _obstaclesHolder, _sliceablesHolder;
  engine::Ref<engine::SceneObject> _sideWalkwayGate;

  // ---- per kind
  float _anvilsWeight = 1.0f;
  int32_t _anvilsMinCount = 1, _anvilsMaxCount = 2;
  Templates _anvilPrefabs;
  int32_t _anvilsUnlockRunsCompleted = 4;

  float _enemiesWeight = 1.0f;
  Templates _enemiesPrefabs, _movingEnemiesPrefabs;
  float _movingEnemyChance = 0.3f;
  int32_t _enemiesUnlockRunsCompleted = 3;

  float _giftBoxesWeight = 1.0f;
  Templates _giftBoxesPrefabs, _movingGiftBoxesPrefabs;
  float _movingGiftBoxChance = 0.3f;
  int32_t _giftBoxesUnlockRunsCompleted = 3;

  float _mathGatesWeight = 1.0f;
  // The range for the path's length. GenerateElements then lowers the maximum to the number of
  // operations really built.
  int32_t _mathGatesMinCount = 3, _mathGatesMaxCount = 5;
  Templates _mathGatePrefabs;
  Template _movingMultiplyGatePrefab, _movingAddGatePrefab;
  // Rolled for each math gate step; a moving gate stands alone and takes the place of a pair.
  float _movingGateChance = 0.1f;

  float _elementGatesWeight = 1.0f;
  int32_t _elementGatesMinCount = 1, _elementGatesMaxCount = 2;
  Templates _elementGatePrefabs;

  float _coinsWeight = 0.1f;
  // Coins have no maximum, as they are also the fallback when nothing else can be selected.
  int32_t _coinsMinCount = 1;
  Templates _coinsPrefabs;

  float _obstaclesWeight = 1.0f;
  Templates _obstaclePrefabs;
  int32_t _obstaclesUnlockRunsCompleted = 4;

  float _sliceablesWeight = 1.0f;
  int32_t _sliceablesMinCount = 1, _sliceablesMaxCount = 2;
  Template _sliceablesHolderPrefab;
  int32_t _sliceablesUnlockRunsCompleted = 3;

  // ---- math path
  int32_t _targetSwords = 30;
  int32_t _bossTargetSwords = 50;
  engine::Ref<GateGenerator> _gateGenerator;

  // Priority for unmet minimum counts; a kind left out of this list gets no guaranteed element.
  std::vector<ElementType> _predefinedOrder{ElementType::MathGates, ElementType::Sliceables, ElementType::ElementGates,
                                            ElementType::Anvil, ElementType::Coins};

  // The previous run's outcome, set by the run; generation does not use it.
  bool LastLevelWasCompleted = false;

  void Initialize(LevelManager& levelManager, MergeTableLogic::MergeTable& mergeTable, Level& level);
  void GenerateElements(Level& level);
  ElementType SelectRandomElementType();
  void ExpandPlatformForLevel();
  void RepositionEndMarker(engine::Transform* marker, float ratio, float forwardShift);
  void RepositionEndMarkerFixed(engine::Transform* marker);
  void ActivateEnvironmentForLevel(Level& level);
  void SpawnPresetLevel();
  // Relies on the limit that GenerateElements derives from the finish.
  bool CanElementFitBeforeFinish(const engine::ObjectTemplate* element, float startZPos) const;
  engine::SceneObject& InstantiateElement(const engine::ObjectTemplate& element, engine::Transform* parent,
                                          float currentZPos, bool randomizeX);

  // ---- math path and gate pairs
  void BuildPositivePath();
  // Const for this object, but it still advances the shared random generator.
  Gates::GateOp CreateNegativeGate(Gates::GateOp positive, int32_t currentSwords) const;
  void SpawnMathGatePair(Gates::GateOp bestOp);
  bool CanGatePairFitBeforeFinish(float startZPos) const;
  const engine::ObjectTemplate* PrefabFor(Gates::OperationTypes type) const;
  static void SetModifiers(engine::SceneObject* gateObj, Gates::GateOp data);

  // ---- read by tests and the level
  const std::vector<Gates::GateOp>& PositivePath() const { return _positivePath; }
  // The sword count if the player takes the better gate of each pair and every moving gate.
  int32_t PreviewSwords() const { return _previewSwords; }
  int32_t ElementsSpawned() const { return _elementsSpawned; }
  int32_t MathGatesMaxCount() const { return _mathGatesMaxCount; }

 protected:
  void OnWake() override;
  // Ends the subscription made in OnWake, so a disabled generator no longer sets boss health.
  void OnDisabled() override { _levelStarted.Reset(); }

 private:
  // Placed moves the walk forward, Skipped leaves the position for another try, and Stop ends the
  // track.
  enum class StepResult { Placed, Skipped, Stop };

  bool ShouldSpawnForMinCount(ElementType type) const;
  bool ShouldAvoidAsFirstElement(ElementType type) const;
  bool CanSpawn(ElementType type) const { return _skipSteps[Index(type)] <= 0; }
  void ApplySkip(ElementType spawned);
  // Fills out only when it returns true.
  bool GetPredefinedElement(ElementType& out);
  int32_t RunsCompleted() const;
  bool AnvilsUnlocked() const;
  StepResult PlaceStep(ElementType kind);
  StepResult MathGateStep();
  StepResult ElementGateStep();
  void AdjustBossHealth(Level* level);
  static int Index(ElementType t) { return static_cast<int>(t); }

  float _currentZPos = 0.0f;
  // The anchor for the next position; while it is empty, the walk stands at the start point.
  engine::Ref<engine::SceneObject> _lastSpawnedElement;
  // Counts placed elements only, unlike the per-kind counts, which rise at selection.
  int32_t _elementsSpawned = 0;
  int32_t _currentLevelIndex = 0;
  int32_t _previewSwords = 1;
  std::vector<Gates::GateOp> _positivePath;
  // Index of the next unused operation in _positivePath.
  int32_t _positiveIndex = 0;
  int32_t _anvilsCount = 0, _mathGatesCount = 0, _elementGatesCount = 0, _coinsCount = 0, _sliceablesCount = 0;
  // Selections left until a kind may come again; 0 means it is free.
  std::array<int32_t, ElementTypeCount> _skipSteps{};
  glm::vec3 _lastPoint{0.0f};
  float _largestGateLength = 0.0f;
  float _initialPlatformLength = 0.0f;
  glm::vec3 _initialFinishPos{0.0f};
  // -1 until an environment has been switched on, so there is none to switch off before.
  int _activeEnvironmentIndex = -1;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<MergeTableLogic::MergeTable> _mergeTable;
  engine::Ref<Level> _level;
  engine::Ref<FinishLogic::Boss> _boss;
  engine::Subscription _levelStarted;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
