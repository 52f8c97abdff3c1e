/*
 * Fills a level's track with elements, or switches on a preset level for the first runs. OnWake
 * must come first, because it records the platform length and finish position that later resizing
 * starts from. Initialize then stores the level's objects and starts GenerateElements, whose loop
 * derives a z position from the last placed element, selects a kind and hands it to PlaceStep.
 * Selection serves unmet minimum counts before it draws by weight, and both ways share the
 * counters and the skip steps. Boss health is set later, when the level reports its start.
 */
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "1CodeBase/GameLogic/MapElements/SliceablesGenerator.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/SideWalkwayLogic/SideWalkway.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"

namespace _1CodeBase::GameLogic::LevelLogic {
namespace {

using GameLog = Services::Log::Log;

// Selections a kind stays blocked for after it was placed.
constexpr std::array<int32_t, ElementTypeCount> kSkipAfterSpawn = {
    /*Anvil*/ 2, /*Enemy*/ 2, /*GiftBox*/ 1, /*MathGates*/ 1, /*ElementGates*/ 5, /*Coins*/ 2, /*Obstacle*/ 1,
    /*Sliceables*/ 3};

// Null comes back for an empty list as well as for an empty entry; PlaceStep reports both as a
// missing template.
const engine::ObjectTemplate* RandomOf(const ProceduralLevelGenerator::Templates& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].get();
}

// Indexed by the enum's value, so the names must stay in the enum's order.
const char* KindName(ElementType t) {
  static constexpr const char* names[] = {"Anvil", "Enemy", "GiftBox", "MathGates", "ElementGates", "Coins",
                                          "Obstacle", "Sliceables"};
  return names[static_cast<int>(t)];
}

}  // namespace

void ProceduralLevelGenerator::OnWake() {
  // ExpandPlatformForLevel measures growth from these two recorded values, not from the current
  // ones, so repeated resizing does not add up.
  if (auto* platform = _platform.Get()) _initialPlatformLength = platform->LocalScale().z;
  if (auto* finish = _finish.Get()) _initialFinishPos = finish->Position();
  _levelStarted = Level::OnLevelStarted.Subscribe([this](Level* level) { AdjustBossHealth(level); });
}

void ProceduralLevelGenerator::Initialize(LevelManager& levelManager, MergeTableLogic::MergeTable& mergeTable,
                                          Level& level) {
  // The references are stored before GenerateElements, which reads the run count and the boss flag
  // through them.
  _levelManager = &levelManager;
  _mergeTable = &mergeTable;
  _level = &level;
  _boss = level.Finish ? level.Finish->Boss.Get() : nullptr;
  // The side walkway gate stays hidden until an anvil is selected.
  if (auto* gate = _sideWalkwayGate.Get()) gate->SetActive(false);
  GenerateElements(level);
}

int32_t ProceduralLevelGenerator::RunsCompleted() const {
  return _levelManager ? _levelManager->RunsCompleted() : 0;
}

bool ProceduralLevelGenerator::AnvilsUnlocked() const { return RunsCompleted() >= _anvilsUnlockRunsCompleted; }

void ProceduralLevelGenerator::GenerateElements(Level& level) {
  if (level.IsBossLevel) ActivateEnvironmentForLevel(level);
  // Completed runs index the presets directly: with three presets, runs 0 to 2 use them and run 3
  // is the first generated track. The sign is tested first because a negative number would become
  // a huge index.
  if (RunsCompleted() >= 0 && static_cast<std::size_t>(RunsCompleted()) < _presetLevels.size()) {
    SpawnPresetLevel();
    return;
  }
  // Written as a negation so that NaN is rejected too; the step is a divisor further down.
  if (!(_distanceBetweenElements > 0.0f)) {
    GameLog::Error(fmt::format("Track step must be above 0 (is {}); no elements placed", _distanceBetweenElements));
    return;
  }
  // The recorded length is a divisor in ExpandPlatformForLevel. It is also still 0 if OnWake has
  // not run or found no platform.
  if (!(_initialPlatformLength > 0.0f)) {
    GameLog::Error("Track platform has no length; no elements placed");
    return;
  }
  if (!_startPoint || !_finish) {
    GameLog::Error("Track generator lacks its start point or finish; no elements placed");
    return;
  }
  _currentLevelIndex = level.Index;
  BuildPositivePath();
  // Each math gate step uses up one operation, so the cap follows the path's real length.
  _mathGatesMaxCount = static_cast<int32_t>(_positivePath.size());
  // Has to precede the reading of the finish position, since it may move the finish.
  ExpandPlatformForLevel();

  const glm::vec3 finish = _finish->Position();
  // Elements must end one step before the finish: with the finish at 380 and a step of 25 the
  // limit is 355.
  _lastPoint = {finish.x, finish.y, finish.z - _distanceBetweenElements};
  _previewSwords = 1;
  _elementsSpawned = 0;
  _largestGateLength = 0.0f;
  for (const auto* list : {&_mathGatePrefabs, &_elementGatePrefabs})
    for (const auto& t : *list) _largestGateLength = std::max(_largestGateLength, ProceduralZPosAdjustment::Of(t.get()));

  const float startZ = _startPoint->Position().z;
  // An upper bound for the loop, not the number of elements. From 0 to 355 in steps of 25 gives
  // 14.2, rounded up to 15, plus 1 makes 16. Doubles and the cap of 100000 keep the conversion to
  // int within range.
  const double steps = std::ceil((static_cast<double>(_lastPoint.z) - startZ) / _distanceBetweenElements) + 1.0;
  const int n = steps > 0.0 ? static_cast<int>(std::min(steps, 100000.0)) : 0;
  const bool anvilsUnlocked = AnvilsUnlocked();
  for (int i = 0; i < n; ++i) {
    _currentZPos = startZ;
    // The position comes from the last placed element, not from the loop index, so a skipped step
    // is tried again at the same place. An element at 100 with an adjustment of 10 and a step of
    // 25 puts the next one at 135.
    if (auto* last = _lastSpawnedElement.Get()) {
      auto* adjustment = last->GetComponent<ProceduralZPosAdjustment>();
      _currentZPos = last->GetTransform().Position().z + _distanceBetweenElements + (adjustment ? adjustment->LastZPos : 0.0f);
      engine::Log::Info("_lastSpawnedElement: {0}, adjustment: {1}", last->Name(),
                        adjustment ? fmt::format("{}", adjustment->LastZPos) : std::string());
    }
    if (anvilsUnlocked && _sideWalkwayGatePos) {
      const float gateZ = _sideWalkwayGatePos->Position().z;
      // Keeps elements away from the side walkway's gate. With the gate at 200, a position of 195
      // jumps to 225. This comes before the selection because the anvil rule compares the final
      // position.
      if (std::abs(_currentZPos - gateZ) <= 10.0f) {
        _currentZPos = gateZ + _distanceBetweenElements;
        GameLog::Info(fmt::format("_currentZPos: {0}, _sideWalkwayGatePos.position.z:{1}", _currentZPos, gateZ));
      }
    }
    const ElementType kind = SelectRandomElementType();
    const StepResult result = PlaceStep(kind);
    if (result == StepResult::Stop) break;
    if (result == StepResult::Placed) ++_elementsSpawned;
  }
}

// Both gate kinds have steps of their own; the other kinds only choose a template and a parent
// here and share the fit check and the placing below.
ProceduralLevelGenerator::StepResult ProceduralLevelGenerator::PlaceStep(ElementType kind) {
  const engine::ObjectTemplate* element = nullptr;
  engine::Transform* parent = nullptr;
  switch (kind) {
    case ElementType::Anvil: element = RandomOf(_anvilPrefabs); parent = _anvilsHolder.Get(); break;
    case ElementType::Enemy:
      // With no moving templates the fixed list is used, whatever the chance draw gave.
      element = engine::Random::Value() < _movingEnemyChance && !_movingEnemiesPrefabs.empty()
                    ? RandomOf(_movingEnemiesPrefabs)
                    : RandomOf(_enemiesPrefabs);
      parent = _enemiesHolder.Get();
      break;
    case ElementType::GiftBox:
      element = engine::Random::Value() < _movingGiftBoxChance && !_movingGiftBoxesPrefabs.empty()
                    ? RandomOf(_movingGiftBoxesPrefabs)
                    : RandomOf(_giftBoxesPrefabs);
      parent = _giftBoxesHolder.Get();
      break;
    case ElementType::Coins: element = RandomOf(_coinsPrefabs); parent = _coinsHolder.Get(); break;
    case ElementType::Obstacle: element = RandomOf(_obstaclePrefabs); parent = _obstaclesHolder.Get(); break;
    case ElementType::Sliceables: element = _sliceablesHolderPrefab.get(); parent = _sliceablesHolder.Get(); break;
    case ElementType::MathGates: return MathGateStep();
    case ElementType::ElementGates: return ElementGateStep();
  }
  if (!element) {
    GameLog::Error(fmt::format("No template for track element {0}; step skipped", KindName(kind)));
    return StepResult::Skipped;
  }
  // Stop ends the whole track, even if a shorter element might still have fitted.
  if (!CanElementFitBeforeFinish(element, _currentZPos)) {
    GameLog::Info("Element " + element->Root().Name() + " would extend beyond finish position. Stopping generation.");
    return StepResult::Stop;
  }
  // Anvils alone get a random x; other elements keep the template's.
  auto& placed = InstantiateElement(*element, parent, _currentZPos, kind == ElementType::Anvil);
  if (kind == ElementType::Anvil) {
    // The walkway keeps its own list of anvils, so each new one is added to it.
    if (auto* walkway = _sideWalkway.Get()) walkway->Anvils.emplace_back(&placed);
  } else if (kind == ElementType::Sliceables) {
    if (auto* holder = placed.GetComponent<MapElements::SliceablesHolder>()) holder->Initialize();
  }
  return StepResult::Placed;
}

// Counts and skip steps change here, at selection, so a kind uses up its share even if PlaceStep
// then skips it.
ElementType ProceduralLevelGenerator::SelectRandomElementType() {
  ElementType predefined;
  if (GetPredefinedElement(predefined)) return predefined;

  const bool levelAboveZero = _currentLevelIndex > 0;
  const int32_t runs = RunsCompleted();
  std::array<float, ElementTypeCount> w{};
  w[Index(ElementType::Anvil)] = AnvilsUnlocked() && levelAboveZero ? _anvilsWeight : 0.0f;
  // Enemies and obstacles weigh nothing until two elements stand on the track.
  w[Index(ElementType::Enemy)] = runs >= _enemiesUnlockRunsCompleted && _elementsSpawned >= 2 ? _enemiesWeight : 0.0f;
  w[Index(ElementType::GiftBox)] = runs >= _giftBoxesUnlockRunsCompleted ? _giftBoxesWeight : 0.0f;
  w[Index(ElementType::Obstacle)] =
      runs >= _obstaclesUnlockRunsCompleted && _elementsSpawned >= 2 ? _obstaclesWeight : 0.0f;
  w[Index(ElementType::MathGates)] = _mathGatesWeight;
  w[Index(ElementType::ElementGates)] = _elementGatesWeight;
  w[Index(ElementType::Coins)] = _coinsWeight;
  w[Index(ElementType::Sliceables)] =
      runs >= _sliceablesUnlockRunsCompleted && _sliceablesCount < _sliceablesMaxCount ? _sliceablesWeight : 0.0f;
  float total = 0.0f;
  for (float v : w) total += v;
  // The draw finds where the walk below starts to accept. With weights of 1 for both gate kinds
  // and 0.1 for coins, the total is 2.1 and a pick of 1.5 lands on the element gates.
  const float pick = engine::Random::Range(0.0f, total);

  static constexpr ElementType kWalk[] = {ElementType::Anvil,   ElementType::MathGates, ElementType::ElementGates,
                                          ElementType::Sliceables, ElementType::Enemy, ElementType::GiftBox,
                                          ElementType::Coins,   ElementType::Obstacle};
  float sum = 0.0f;
  for (ElementType kind : kWalk) {
    const float weight = w[Index(kind)];
    sum += weight;
    // The sum never shrinks with weights of 0 or more, so once the pick is reached every later
    // kind in the walk is a candidate too. If the element gates are blocked in the example above,
    // the choice passes on to the coins.
    if (pick > sum) continue;
    bool taken = false;
    switch (kind) {
      // A weight above 0 is required too: an anvil at level 0 would otherwise fall through here.
      case ElementType::Anvil:
        taken = weight > 0.0f && CanSpawn(kind) && _lastAnvilPoint && _currentZPos < _lastAnvilPoint->Position().z &&
                _anvilsCount < _anvilsMaxCount;
        if (taken) {
          ++_anvilsCount;
          if (auto* gate = _sideWalkwayGate.Get()) gate->SetActive(true);
        }
        break;
      case ElementType::MathGates:
        // No weight test is needed for an empty path: its cap is 0.
        taken = _mathGatesCount < _mathGatesMaxCount && CanSpawn(kind);
        if (taken) ++_mathGatesCount;
        break;
      case ElementType::ElementGates:
        taken = CanSpawn(kind) && _elementGatesCount < _elementGatesMaxCount;
        if (taken) ++_elementGatesCount;
        break;
      case ElementType::Sliceables:
        taken = weight > 0.0f && CanSpawn(kind) && _sliceablesHolderPrefab;
        if (taken) ++_sliceablesCount;
        break;
      case ElementType::Enemy:
      case ElementType::GiftBox: taken = weight > 0.0f && CanSpawn(kind); break;
      case ElementType::Coins:
        taken = CanSpawn(kind);
        if (taken) ++_coinsCount;
        break;
      case ElementType::Obstacle: taken = CanSpawn(kind); break;
    }
    if (taken) {
      ApplySkip(kind);
      return kind;
    }
  }
  // Reached when the walk accepts nothing. This fallback ignores the skip steps and leaves the
  // coin count unchanged.
  return ElementType::Coins;
}

// Takes the first kind in the configured order that is below its minimum and not blocked. Early
// on, with at least two math gates available, this gives math gates, then coins while the gates
// are blocked for one selection, then math gates again.
bool ProceduralLevelGenerator::GetPredefinedElement(ElementType& out) {
  for (ElementType kind : _predefinedOrder) {
    if (!ShouldSpawnForMinCount(kind) || !CanSpawn(kind) || ShouldAvoidAsFirstElement(kind)) continue;
    switch (kind) {
      case ElementType::Anvil:
        ++_anvilsCount;
        if (auto* gate = _sideWalkwayGate.Get()) gate->SetActive(true);
        break;
      case ElementType::MathGates: ++_mathGatesCount; break;
      case ElementType::ElementGates: ++_elementGatesCount; break;
      case ElementType::Coins: ++_coinsCount; break;
      case ElementType::Sliceables: ++_sliceablesCount; break;
      default: break;
    }
    ApplySkip(kind);
    out = kind;
    return true;
  }
  return false;
}

bool ProceduralLevelGenerator::ShouldSpawnForMinCount(ElementType type) const {
  switch (type) {
    case ElementType::Anvil:
      return AnvilsUnlocked() && _currentLevelIndex > 0 && _anvilsCount < _anvilsMinCount &&
             _anvilsCount < _anvilsMaxCount && _lastAnvilPoint && _currentZPos < _lastAnvilPoint->Position().z;
    // The maximum is tested too, because a short path can push it below the minimum; the maximum
    // then wins.
    case ElementType::MathGates: return _mathGatesCount < _mathGatesMinCount && _mathGatesCount < _mathGatesMaxCount;
    case ElementType::ElementGates:
      // Needs unlocked anvils only for the guaranteed gates; the weighted draw can bring element
      // gates earlier.
      return AnvilsUnlocked() && _elementGatesCount < _elementGatesMinCount &&
             _elementGatesCount < _elementGatesMaxCount;
    case ElementType::Coins: return _coinsCount < _coinsMinCount;
    case ElementType::Sliceables:
      return RunsCompleted() >= _sliceablesUnlockRunsCompleted && _sliceablesCount < _sliceablesMinCount &&
             _sliceablesCount < _sliceablesMaxCount && _sliceablesHolderPrefab;
    // Enemies, gift boxes and obstacles have no minimum and come from the weighted draw alone.
    default: return false;
  }
}

bool ProceduralLevelGenerator::ShouldAvoidAsFirstElement(ElementType type) const {
  return (type == ElementType::Enemy || type == ElementType::Obstacle) && _elementsSpawned <= 1;
}

// Older blocks are lowered before the new one is set, so the new one counts in full. Element gates
// get 5: the next five recorded selections go to other kinds, and the sixth may be gates again.
void ProceduralLevelGenerator::ApplySkip(ElementType spawned) {
  for (auto& s : _skipSteps) s = std::max(0, s - 1);
  _skipSteps[Index(spawned)] = kSkipAfterSpawn[Index(spawned)];
}

void ProceduralLevelGenerator::ExpandPlatformForLevel() {
  auto* platform = _platform.Get();
  if (!platform) return;
  const bool boss = _level && _level->IsBossLevel;
  // Grows with the completed runs up to the maximum: from 450 with 30 per run, four runs give 570
  // and six would give 630, which is cut to 600. A boss level has a fixed length.
  const float length =
      boss ? _bossPlatformLength
           : std::min(_initialPlatformLength + _platformLengthIncreasePerRun * static_cast<float>(RunsCompleted()),
                      _maxPlatformLength);
  glm::vec3 scale = platform->LocalScale();
  if (engine::Approximately(scale.z, length)) return;
  const float previous = scale.z;
  scale.z = length;
  platform->SetLocalScale(scale);
  // Moves the platform by half of its growth, so a platform scaled about its centre keeps its near
  // edge in place. Growing from 450 to 510 shifts it by 30.
  platform->Translate({0.0f, 0.0f, (length - previous) * 0.5f});
  if (boss) RepositionEndMarkerFixed(_finish.Get());
  else RepositionEndMarker(_finish.Get(), length / _initialPlatformLength, (length - _initialPlatformLength) * 0.5f);
}

// Starts from the recorded finish position. A finish at 400 on a platform grown from 450 to 540
// has ratio 1.2 and shift 45, and so lands at 525.
void ProceduralLevelGenerator::RepositionEndMarker(engine::Transform* marker, float ratio, float forwardShift) {
  if (!marker) return;
  glm::vec3 p = marker->Position();
  p.z = _initialFinishPos.z * ratio + forwardShift;
  marker->SetPosition(p);
}

void ProceduralLevelGenerator::RepositionEndMarkerFixed(engine::Transform* marker) {
  if (!marker) return;
  glm::vec3 p = marker->Position();
  // Depends on the boss length alone: 400 puts the finish at 330.
  p.z = _bossPlatformLength - 70.0f;
  marker->SetPosition(p);
}

void ProceduralLevelGenerator::ActivateEnvironmentForLevel(Level&) {
  if (_environments.empty()) return;
  const int count = static_cast<int>(_environments.size());
  if (_activeEnvironmentIndex >= 0 && _activeEnvironmentIndex < count)
    if (auto* e = _environments[static_cast<std::size_t>(_activeEnvironmentIndex)].Get()) e->SetActive(false);
  const int bossIndex = _levelManager ? _levelManager->CurrentBossPrefabIndex() : 0;
  // Wraps the index in both directions. With three environments, 4 becomes 1 and -1 becomes 2; a
  // single remainder would leave -1 negative.
  const int index = ((bossIndex % count) + count) % count;
  if (auto* e = _environments[static_cast<std::size_t>(index)].Get()) e->SetActive(true);
  _activeEnvironmentIndex = index;
}

void ProceduralLevelGenerator::SpawnPresetLevel() {
  // GenerateElements has already checked that this index lies within the presets.
  const auto runs = static_cast<std::size_t>(RunsCompleted());
  if (auto* preset = _presetLevels[runs].Get()) preset->SetActive(true);
  auto* platform = _platform.Get();
  if (!platform || !_startPoint) return;
  glm::vec3 scale = platform->LocalScale();
  const float previous = scale.z;
  scale.z = _platformLength;
  platform->SetLocalScale(scale);
  // Scales the platform's distance from the start point by the same ratio as its length. With the
  // start at 10, a position of 160 and growth from 300 to 450, the new position is 235. A previous
  // length of 0 has no ratio, so the position stays.
  if (previous != 0.0f) {
    glm::vec3 p = platform->Position();
    const float startZ = _startPoint->Position().z;
    p.z = (p.z - startZ) * (_platformLength / previous) + startZ;
    platform->SetPosition(p);
  }
}

// Ending exactly on the limit still counts as fitting.
bool ProceduralLevelGenerator::CanElementFitBeforeFinish(const engine::ObjectTemplate* element, float startZPos) const {
  return startZPos + ProceduralZPosAdjustment::Of(element) <= _lastPoint.z;
}

engine::SceneObject& ProceduralLevelGenerator::InstantiateElement(const engine::ObjectTemplate& element,
                                                                  engine::Transform* parent, float currentZPos,
                                                                  bool randomizeX) {
  // Starts from the template's own offset, so only z, and x on request, differ from its layout.
  glm::vec3 p = element.Root().GetTransform().LocalPosition();
  p.z = currentZPos;
  if (randomizeX) p.x = engine::Random::Range(-_xPosBorder, _xPosBorder);
  engine::InstantiateOptions options;
  options.parent = parent;
  options.position = p;
  options.rotation = element.Root().GetTransform().LocalRotation();
  auto& placed = engine::Instantiate(element, options);
  // The next step measures its position from this element.
  _lastSpawnedElement = &placed;
  return placed;
}

void ProceduralLevelGenerator::AdjustBossHealth(Level* level) {
  // The event is static and reports every level's start, so other levels are filtered out here.
  if (!level || !level->IsBossLevel || level != _level.Get()) return;
  auto* manager = _levelManager.Get();
  auto* boss = _boss.Get();
  // A stored initial health other than 0 means this boss was already set up, and its values are
  // kept.
  if (!manager || !boss || manager->CurrentLevelInitialBossHealth() != 0) return;
  // Without a merge table the health is scaled for a damage of 1.
  const int32_t damage = _mergeTable ? _mergeTable->CurrentDamage() : 1;
  const int32_t hp = std::min(FinishLogic::BossHealthScaler::GetInitialHp(damage, _bossTargetSwords),
                              LevelManager::MaxBossHealth);
  boss->InitialHealth = hp;
  boss->SetInitialHealth();
  boss->SetHealth(std::max(0, boss->InitialHealth));
  manager->SetCurrentLevelInitialBossHealth(hp);
  manager->SetCurrentLevelBossHealth(boss->InitialHealth);
  // Saves last, after both health values have been handed to the manager.
  manager->SaveCurrentLevelProgress();
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
