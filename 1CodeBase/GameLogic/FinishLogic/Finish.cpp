/*
 * Sets up the end of the track and reports when the crowd reaches it. Initialize hands configured
 * health and coins to the prisms, stage-based health to the shields, and the score pointer to
 * both. InitTopScorePointer must follow, since it needs the stored save service and the row
 * numbers given to the prisms. The busy flag then blocks repeated entries until the next level
 * start.
 */
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"

#include <algorithm>

#include <fmt/format.h>

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"

namespace _1CodeBase::GameLogic::FinishLogic {
namespace {

// Shield strengths by stage; any other stage uses the first row.
constexpr int32_t kShieldHealth[4][3] = {
    {100, 200, 500},
    {200, 400, 1000},
    {300, 600, 10000},
    {400, 800, 3000},
};

}  // namespace

// Decides by the layer of the collider's own object.
bool IsCrowd(const engine::Collider& other) {
  return other.Object().Layer() == engine::Layers::NameToLayer("Crowd");
}

void Finish::OnWake() {
  _levelStarted = LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) { _isBusy = false; });
}

void Finish::OnTriggerBegin(engine::Collider& other) {
  if (!IsCrowd(other) || _isBusy) return;
  // Set before the event is raised, so further crowd members entering the trigger do not raise it
  // again.
  _isBusy = true;
  OnFinishEntered.Raise(this);
}

void Finish::Initialize(Services::StaticData::IStaticDataService& staticDataService,
                        LevelLogic::LevelManager& levelManager, Services::SaveLoad::ISaveLoadService& saveLoadService) {
  _finishConfig = staticDataService.FinishConfig();
  _saveLoadService = &saveLoadService;
  // Static because the references below may bind to it; an empty table sends each prism to the
  // warning branch.
  static const std::vector<int32_t> kNone;
  const auto& health = _finishConfig ? _finishConfig->RowsHealth : kNone;
  const auto& coins = _finishConfig ? _finishConfig->RowsCoins : kNone;
  for (std::size_t i = 0; i < _prisms.size(); ++i) {
    FinishPrism* prism = _prisms[i].Get();
    if (!prism) continue;
    // Three consecutive prisms form a row: indices 6, 7 and 8 all give row 2.
    const std::size_t row = i / 3;
    // Both tables must cover the row; otherwise the prism keeps its own health, row and pointer.
    if (row < health.size() && row < coins.size()) {
      prism->TopScorePointer = _topScorePointer;
      prism->Row = static_cast<int32_t>(row);
      prism->SetHealth(health[row]);
      if (auto* c = prism->FinishCoins.Get()) c->Amount = coins[row];
    } else {
      engine::Log::Warning("Finish config missing data for row {0} (prism index {1})", row, i);
    }
  }
  _lastPrismDestroyed = FinishPrism::OnLastPrismDestroyed.Subscribe([this] {
    if (auto* holder = _rows0to7prismsHolder.Get()) holder->SetActive(false);
  });
  const int stage = static_cast<int>(levelManager.CurrentStage());
  // Stage 2 picks the row at index 2, so the shields get 300, 600 and 10000; stage 4 falls back to
  // index 0.
  const int32_t* row = kShieldHealth[stage >= 1 && stage <= 3 ? stage : 0];
  // The table has three columns, so shields after the third keep the health and pointer they had.
  const std::size_t count = std::min<std::size_t>(Shields.size(), 3);
  for (std::size_t i = 0; i < count; ++i)
    if (auto* shield = Shields[i].Get()) {
      shield->SetHealth(row[i]);
      shield->TopScorePointer = _topScorePointer;
    }
}

void Finish::InitTopScorePointer() {
  if (auto* pointer = _topScorePointer.Get(); pointer && _saveLoadService)
    pointer->Initialize(*_saveLoadService, _prisms, Shields);
}

}  // namespace _1CodeBase::GameLogic::FinishLogic
