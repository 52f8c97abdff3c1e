// The generator's math path and gate pairs.
#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/LevelLogic/GateGenerator.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/Engine.h"
#include "engine/random/Random.h"

namespace _1CodeBase::GameLogic::LevelLogic {
namespace {

using Gates::GateOp;
using Gates::OperationTypes;
using GameLog = Services::Log::Log;

constexpr int kPathAttempts = 100;
// Only factors that divide the current count without remainder are drawn, so undoing a
// multiplication stays exact.
constexpr int kDivisors[] = {4, 3, 2};
// The negative draw always ends (a subtraction by 2 qualifies); the bound only guards odd input.
constexpr int kNegativeDraws = 1000;

// Inclusive on both ends.
int UniformInclusive(int min, int max) { return engine::Random::Range(min, max + 1); }

// Replays the path from one sword, the same start that GenerateElements gives _previewSwords.
int32_t ApplyPath(const std::vector<GateOp>& path) {
  int32_t swords = 1;
  for (const GateOp& op : path) swords = op.Apply(swords);
  return swords;
}

}  // namespace

// Works backwards from the target and undoes one operation per step. With target 30 and three
// steps, undoing x3 leaves 10, undoing +4 leaves 6 and undoing +5 leaves 1; the stored path +5,
// +4, x3 then runs 1, 6, 10, 30. If no attempt succeeds, the last one's path stays, possibly with
// fewer gates than drawn.
void ProceduralLevelGenerator::BuildPositivePath() {
  _positivePath.clear();
  _positiveIndex = 0;
  if (_mathGatesMinCount > _mathGatesMaxCount) {
    GameLog::Error(fmt::format("Math gate count range {0}..{1} is empty; no math gates placed", _mathGatesMinCount,
                               _mathGatesMaxCount));
    return;
  }
  const bool boss = _level && _level->IsBossLevel;
  const int32_t target = boss ? _bossTargetSwords : _targetSwords;
  for (int attempt = 0; attempt < kPathAttempts; ++attempt) {
    _positivePath.clear();
    const int steps = UniformInclusive(std::max(0, _mathGatesMinCount), std::max(0, _mathGatesMaxCount));
    int32_t current = target;
    bool failed = false;
    for (int r = steps; r >= 1 && !failed; --r) {
      const float u = engine::Random::Value();
      GateOp op;
      if (u < 0.35f && current >= 2) {
        int candidates[3];
        int count = 0;
        for (int d : kDivisors)
          if (current % d == 0) candidates[count++] = d;
        // A count such as 25 has no usable factor; the attempt fails here instead of switching to
        // an addition.
        if (count == 0) {
          failed = true;
          break;
        }
        const int m = candidates[engine::Random::Range(0, count)];
        op = {OperationTypes::Multiply, m};
        current /= m;
      } else {
        // An addition takes at least 2 and must leave at least r swords for the earlier gates.
        // With r = 3 and 5 swords only +2 fits; with 4 the range would be empty.
        if (current < r + 2) {
          failed = true;
          break;
        }
        const int a = UniformInclusive(2, current - r);
        op = {OperationTypes::Add, a};
        current -= a;
      }
      // Gates are drawn from last to first, so each goes to the front.
      _positivePath.insert(_positivePath.begin(), op);
    }
    // The walk back may end above one sword, which makes the replay miss the target. A single +26
    // for target 30 leaves 4 and replays to 27, a miss of 3, which is accepted; a single x3
    // replays to 3 and is rejected.
    if (!failed && std::abs(static_cast<int64_t>(ApplyPath(_positivePath)) - target) < 6) return;
  }
}

// Draws operations until one differs from the positive gate and yields fewer swords. With 10
// swords and +5 the limit is 15: an addition of 2 to 4 passes, while x2 gives 20 and is drawn
// again.
GateOp ProceduralLevelGenerator::CreateNegativeGate(GateOp positive, int32_t currentSwords) const {
  const int32_t p = positive.Apply(currentSwords);
  for (int i = 0; i < kNegativeDraws; ++i) {
    const float u = engine::Random::Value();
    GateOp draw;
    if (u < 0.45f) {
      const int upper = std::min(p, 11);
      draw = {OperationTypes::Subtract, upper <= 2 ? 2 : engine::Random::Range(2, upper)};
    } else if (u < 0.7f) {
      draw = {OperationTypes::Divide, engine::Random::Range(2, 4)};
    } else if (u < 0.85f) {
      // Computed in 64 bits so the difference cannot overflow. The lower clamp of 3 keeps the
      // range from being empty, since its upper end is exclusive.
      const int64_t gain = static_cast<int64_t>(p) - currentSwords;
      draw = {OperationTypes::Add, engine::Random::Range(2, static_cast<int>(std::clamp<int64_t>(gain, 3, 1 << 30)))};
    } else {
      draw = {OperationTypes::Multiply, 2};
    }
    if (!(draw == positive) && draw.Apply(currentSwords) < p) return draw;
  }
  return {OperationTypes::Subtract, 2};
}

// The first template whose root gate has this type wins; null tells the caller to skip the pair.
const engine::ObjectTemplate* ProceduralLevelGenerator::PrefabFor(OperationTypes type) const {
  for (const auto& t : _mathGatePrefabs) {
    if (!t) continue;
    auto* gate = t->Root().GetComponent<Gates::IOperationGate>();
    if (gate && gate->OperationType() == type) return t.get();
  }
  return nullptr;
}

// Writes only the number, because the operation itself is fixed by the chosen template.
void ProceduralLevelGenerator::SetModifiers(engine::SceneObject* gateObj, GateOp data) {
  if (!gateObj) return;
  if (auto* gate = gateObj->GetComponent<Gates::IOperationGate>()) gate->SetModifier(data.Modifier);
}

// Uses the longest gate template, as the pair's own templates are not chosen yet.
bool ProceduralLevelGenerator::CanGatePairFitBeforeFinish(float startZPos) const {
  return startZPos + _largestGateLength <= _lastPoint.z;
}

void ProceduralLevelGenerator::SpawnMathGatePair(GateOp bestOp) {
  const GateOp negative = CreateNegativeGate(bestOp, _previewSwords);
  const bool positiveLeft = engine::Random::Value() < 0.5f;
  const GateOp left = positiveLeft ? bestOp : negative;
  const GateOp right = positiveLeft ? negative : bestOp;
  const engine::ObjectTemplate* leftTemplate = PrefabFor(left.Op);
  const engine::ObjectTemplate* rightTemplate = PrefabFor(right.Op);
  // Checked before anything is spawned, so a skipped pair leaves _previewSwords and
  // _lastSpawnedElement as they were.
  if (!leftTemplate || !rightTemplate || !_gateGenerator) {
    GameLog::Error("No math gate template for a pair's operation; step skipped");
    return;
  }
  engine::SceneObject* pair = _gateGenerator->GenerateGate(*leftTemplate, *rightTemplate);
  if (!pair) return;
  pair->GetTransform().SetParent(_gatesHolder.Get());
  glm::vec3 p = pair->GetTransform().Position();
  pair->GetTransform().SetPosition({p.x, -5.0f, _currentZPos});
  auto* gatePair = pair->GetComponent<Gates::GatePair>();
  SetModifiers(gatePair ? gatePair->LeftGate.Get() : nullptr, left);
  SetModifiers(gatePair ? gatePair->RightGate.Get() : nullptr, right);
  _lastSpawnedElement = pair;
  if (gatePair) gatePair->ExclusiveGate = true;
  // Assumes the player takes the better gate; the next negative gate is measured against this
  // count.
  _previewSwords = bestOp.Apply(_previewSwords);
}

// Takes one operation off the path per call, even if the step is then skipped or stops the track.
ProceduralLevelGenerator::StepResult ProceduralLevelGenerator::MathGateStep() {
  if (_positiveIndex >= static_cast<int32_t>(_positivePath.size())) return StepResult::Skipped;
  const GateOp op = _positivePath[static_cast<std::size_t>(_positiveIndex++)];
  if (engine::Random::Value() < _movingGateChance && (_movingMultiplyGatePrefab || _movingAddGatePrefab)) {
    const auto& moving = op.Op == OperationTypes::Multiply ? _movingMultiplyGatePrefab : _movingAddGatePrefab;
    // Without a moving template for this operation the step falls through to a fixed pair.
    if (moving) {
      if (!CanElementFitBeforeFinish(moving.get(), _currentZPos)) {
        GameLog::Info("Moving gate " + moving->Root().Name() + " would extend beyond finish position. Stopping generation.");
        return StepResult::Stop;
      }
      auto& gate = InstantiateElement(*moving, _gatesHolder.Get(), _currentZPos, false);
      SetModifiers(&gate, op);
      _previewSwords = op.Apply(_previewSwords);
      return StepResult::Placed;
    }
  }
  if (!CanGatePairFitBeforeFinish(_currentZPos)) {
    GameLog::Info("Gate pair would extend beyond finish position. Stopping generation.");
    return StepResult::Stop;
  }
  // SpawnMathGatePair returns nothing, so a changed last element is the sign that a pair was
  // placed.
  const auto* before = _lastSpawnedElement.Get();
  SpawnMathGatePair(op);
  return _lastSpawnedElement.Get() != before ? StepResult::Placed : StepResult::Skipped;
}

ProceduralLevelGenerator::StepResult ProceduralLevelGenerator::ElementGateStep() {
  if (!CanGatePairFitBeforeFinish(_currentZPos)) {
    GameLog::Info("Element gate pair would extend beyond finish position. Stopping generation.");
    return StepResult::Stop;
  }
  const int count = static_cast<int>(_elementGatePrefabs.size());
  // With one template no different partner exists: the redraw below would never end.
  if (count < 2 || !_gateGenerator) {
    GameLog::Error("An element gate pair needs two element gate templates; step skipped");
    return StepResult::Skipped;
  }
  const int left = engine::Random::Range(0, count);
  (void)engine::Random::Range(0, count);
  int right = left;
  // Draws at least eleven times and goes on until the partner differs from the left gate. Earlier
  // results are dropped, yet each draw advances the shared generator and so affects what later
  // draws return.
  for (int draw = 1;; ++draw) {
    right = engine::Random::Range(0, count);
    if (draw >= 11 && right != left) break;
  }
  const auto& leftTemplate = _elementGatePrefabs[static_cast<std::size_t>(left)];
  const auto& rightTemplate = _elementGatePrefabs[static_cast<std::size_t>(right)];
  if (!leftTemplate || !rightTemplate) {
    GameLog::Error("An element gate template is missing; step skipped");
    return StepResult::Skipped;
  }
  engine::SceneObject* pair = _gateGenerator->GenerateGate(*leftTemplate, *rightTemplate);
  if (!pair) return StepResult::Skipped;
  pair->GetTransform().SetParent(_gatesHolder.Get());
  glm::vec3 p = pair->GetTransform().Position();
  pair->GetTransform().SetPosition({p.x, -5.0f, _currentZPos});
  _lastSpawnedElement = pair;
  return StepResult::Placed;
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
