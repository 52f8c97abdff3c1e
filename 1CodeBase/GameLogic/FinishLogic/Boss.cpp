/*
 * Runs the boss fight from the parts' reports. A part that takes damage calls ReceiveHit, and one
 * that breaks calls OnPartDestroyed; either path can start a collapse, which hits the remaining
 * parts one by one through the same calls. The entries in _parts are the shared record behind
 * health sharing, the critical check and saving. They are built in OnWake, so the health and
 * restore methods work on a filled list after that.
 */
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace _1CodeBase::GameLogic::FinishLogic {
namespace {

// Brings a 64-bit value into 0..int32 maximum, so a negative result becomes 0 and a large product
// cannot wrap.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

// The list and the callback are taken by value because the routine keeps running after
// CollapseBoss has returned; its own copies live as long as it does.
engine::Routine CollapsePass(Boss& boss, std::vector<engine::Ref<VoxelDestructiblePart>> parts, float stepDelay,
                             std::function<void()> after) {
  for (auto& ref : parts) {
    VoxelDestructiblePart* part = ref.Get();
    // Checked anew after each wait, since a part may have been broken or removed in the meantime.
    if (!part || part->IsDestroyed) continue;
    // Damage equal to the remaining health breaks the part through its normal path, so the boss
    // gets the usual reports.
    part->OnHit(part->Health);
    co_await engine::WaitForSeconds{stepDelay};
  }
  (void)boss;
  after();
}

}  // namespace

void Boss::FillParts() {
  // A list that is already filled is kept; the child search only serves an empty one.
  if (_destructibleParts.empty())
    for (auto* p : Object().FindComponentsInChildren<VoxelDestructiblePart>(true)) _destructibleParts.emplace_back(p);
  _parts.clear();
  for (auto& ref : _destructibleParts) {
    PartEntry e;
    e.part = ref;
    if (auto* p = ref.Get()) {
      e.id = p->PersistentId();
      e.critical = p->IsCritical();
      e.destroyed = p->IsDestroyed;
    }
    _parts.push_back(std::move(e));
  }
}

// Entries must exist before the critical parts are counted. The count is taken once here and does
// not fall as parts break, so 0 means that none was critical at the start.
void Boss::OnWake() {
  FillParts();
  _initialCriticalPartCount = 0;
  for (const auto& e : _parts)
    if (e.critical) ++_initialCriticalPartCount;
  _levelStarted = LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level* l) { ValidateState(l); });
}

void Boss::OnFirstFrame() {
  // Health that is already nonzero by the first frame is kept rather than refilled.
  if (Health == 0) SetHealth(std::max(0, InitialHealth));
  SetPartsHealth();
}

// An entry counts as destroyed by its own flag, by a missing object or by the part's flag, so the
// answer holds after the object has been removed.
bool Boss::EntryDestroyed(const PartEntry& e) const {
  const VoxelDestructiblePart* p = e.part.Get();
  return e.destroyed || !p || p->IsDestroyed;
}

void Boss::SetInitialHealth() {
  const auto count = static_cast<int64_t>(_parts.size());
  // Without parts there is nothing to share the health out to (and no division by zero).
  if (count == 0) {
    _healthPerPart = 0;
    InitialHealth = std::max(0, InitialHealth);
    return;
  }
  // Rounding up makes InitialHealth a whole multiple of the share: 100 over 3 parts gives 34 each,
  // and InitialHealth becomes 102. Health itself is not changed here.
  const double perPart = std::ceil(static_cast<double>(static_cast<float>(InitialHealth) / static_cast<float>(count)));
  _healthPerPart = Saturate(static_cast<int64_t>(std::max(0.0, perPart)));
  InitialHealth = Saturate(static_cast<int64_t>(_healthPerPart) * count);
  SetPartsHealth();
}

void Boss::SetPartsHealth() {
  for (auto& e : _parts)
    if (auto* p = e.part.Get(); p && !EntryDestroyed(e)) p->Init(*this, _healthPerPart);
}

void Boss::SetHealth(int32_t value) {
  // The upper bound is kept at 0 or more because std::clamp needs its low bound not to exceed the
  // high one.
  Health = std::clamp(value, 0, std::max(0, InitialHealth));
  OnHealthChange.Raise(Health);
}

// The fraction is cut off: with 102 initial health, 30.6 becomes 30, so the boss lives at 31 and
// dies at 30.
int32_t Boss::DeathThreshold() const { return static_cast<int32_t>(static_cast<float>(InitialHealth) * 0.3f); }

void Boss::ReceiveHit(int32_t damage) {
  if (damage <= 0 || Health <= 0) return;
  Health = std::max(0, Health - damage);
  OnHealthChange.Raise(Health);
  // Once dead, the hits of the collapse still lower Health and raise OnHealthChange, but cannot
  // start another death from here.
  if (!IsAlive) return;
  if (DeathThreshold() >= Health) {
    IsAlive = false;
    CollapseBoss();
    OnDeath();
  } else {
    OnBossHit.Raise();
  }
}

void Boss::OnPartDestroyed(const VoxelDestructiblePart& part) {
  for (auto& e : _parts)
    if (e.part.Get() == &part) e.destroyed = true;
  CheckCriticalParts();
}

// Collapses the boss once no critical entry is left standing. This can happen while Health is
// still above the death threshold.
void Boss::CheckCriticalParts() {
  if (_initialCriticalPartCount == 0) {
    engine::Log::Warning("Boss has no critical parts set. CollapseBoss will not be triggered.");
    return;
  }
  for (const auto& e : _parts)
    if (e.critical && !EntryDestroyed(e)) return;
  CollapseBoss();
}

void Boss::CollapseBoss() {
  if (!Object().ActiveInHierarchy()) return;
  // After the last part the callback clears any health left and reports the death. If Health is
  // already 0 it does nothing, so listeners get no second zero.
  StartRoutine(CollapsePass(*this, _destructibleParts, _collapseStepDelay, [this] {
    if (Health != 0) {
      Health = 0;
      OnHealthChange.Raise(0);
      OnDeath();
    }
  }));
}

void Boss::OnDeath() {
  IsAlive = false;
  // Once per fight, however many passes end afterwards.
  if (_deathRaised) return;
  _deathRaised = true;
  if (_bossDeathEffect) {
    auto& t = GetTransform();
    engine::Destroy(engine::Instantiate(*_bossDeathEffect, t.Position(), t.Rotation()), 3.0f);
  }
  OnBossDeath.Raise();
}

std::vector<std::string> Boss::CollectDestroyedPartIds() const {
  std::vector<std::string> ids;
  for (const auto& e : _parts)
    if (EntryDestroyed(e)) ids.push_back(e.id);
  return ids;
}

// Marks saved parts as broken without lowering Health, raising events or checking critical parts.
// A null list changes nothing, and ids without a matching entry are ignored.
void Boss::RestoreDestroyedParts(const std::vector<std::string>* ids) {
  if (!ids) return;
  if (_parts.empty()) FillParts();
  for (auto& e : _parts) {
    if (std::find(ids->begin(), ids->end(), e.id) == ids->end()) continue;
    if (auto* p = e.part.Get()) p->SetDestroyedSilently();
    e.destroyed = true;
  }
}

// Runs at level start. One active, unbroken part is enough to leave everything as it is; otherwise
// each part whose object still exists is brought back.
void Boss::ValidateState(LevelLogic::Level*) {
  if (Health <= 0) return;
  for (const auto& e : _parts)
    if (auto* p = e.part.Get(); p && p->Object().ActiveInHierarchy() && !EntryDestroyed(e)) return;
  engine::Log::Warning("Boss validating, no destructible part on");
  for (auto& e : _parts)
    if (auto* p = e.part.Get()) {
      // Revive has to come before Init, because Init does not refill the health of a part still
      // marked destroyed.
      p->Revive();
      p->Init(*this, _healthPerPart);
      e.destroyed = false;
    }
}

}  // namespace _1CodeBase::GameLogic::FinishLogic
