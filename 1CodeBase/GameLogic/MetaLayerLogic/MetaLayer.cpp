/*
 * Builds a row of cages from the boss templates, the saved unlock flags and the configured
 * incomes, then slides the row so that one cage stands in the middle. Construct must come first:
 * it fills the cage list that showing, unlocking, income and saving work on. A completed boss
 * level opens the next cage. The income for time away is summed over the open cages and kept for
 * others to read; nothing here adds it to the wallet. Saving rebuilds the record from the cages
 * and stamps the current time, from which the next absence is measured.
 */
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "engine/clock/Clock.h"
#include "engine/clock/TimeText.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::MetaLayerLogic {

// Only the template data is copied. Cages, services and the shown index keep their defaults, so a
// copy needs its own Construct, and a new template field has to be added to this list too.
MetaLayer::MetaLayer(const MetaLayer& other)
    : engine::Component(other),
      _bossTemplates(other._bossTemplates),
      _cageTemplate(other._cageTemplate),
      _xDistance(other._xDistance),
      _visibleRadius(other._visibleRadius) {}

// The services and the wallet are kept as plain pointers and must outlive the layer. The row is
// complete before the income is calculated, because that step reads the cages and may save their
// flags.
void MetaLayer::Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                          Services::StaticData::IStaticDataService& staticDataService, PlayerLogic::Wallet& wallet) {
  _saveLoadService = &saveLoadService;
  _staticDataService = &staticDataService;
  _wallet = &wallet;
  _audioSource = GetComponent<engine::AudioSource>();
  const auto* config = staticDataService.MetaLayerConfig();
  const Data::MetaLayerData& data = saveLoadService.MetaLayerData();
  const size_t incomes = config ? config->CagesIncomes.size() : 0;

  // A save or a configuration shorter than the row would read past its end: a missing flag is a
  // locked cage, a missing income 0.
  if (data.CagesUnlockStatuses.size() < _bossTemplates.size())
    engine::Log::Error("MetaLayer: {} saved cage flags for {} cages; the missing ones count as locked",
                       data.CagesUnlockStatuses.size(), _bossTemplates.size());
  if (incomes < _bossTemplates.size())
    engine::Log::Error("MetaLayer: {} configured cage incomes for {} cages; the missing ones are 0", incomes,
                       _bossTemplates.size());

  for (size_t i = 0; i < _bossTemplates.size(); ++i) {
    if (!_cageTemplate) break;
    const bool unlocked = i < data.CagesUnlockStatuses.size() && data.CagesUnlockStatuses[i];
    const int32_t income = i < incomes ? config->CagesIncomes[i] : 0;
    engine::InstantiateOptions options;
    options.parent = &GetTransform();
    options.position = std::nullopt;
    engine::SceneObject& cageObject = engine::Instantiate(*_cageTemplate, options);
    cageObject.GetTransform().SetLocalPosition({static_cast<float>(i) * static_cast<float>(_xDistance), 0.0f, 0.0f});
    Cage* cage = cageObject.GetComponent<Cage>();
    if (!cage) cage = &cageObject.AddComponent<Cage>();
    cage->Construct(wallet, unlocked, income, _bossTemplates[i].get());
    _cages.push_back(cage);
    cage->SetIsUnlocked(unlocked);
    if (unlocked) cage->Unlock();
    // Each cage starts hidden; RefreshVisibility then switches on those near the shown one.
    cageObject.SetActive(false);
  }

  const int32_t maxUnlocked = MaxUnlockedCageIndex();
  // With no cage open the row starts at the first one.
  SetShownCageIndex(maxUnlocked == -1 ? 0 : maxUnlocked);
  RefreshVisibility();
  CalculatePassiveIncome();
  _levelFinished = LevelLogic::Level::OnLevelFinished.Subscribe([this](LevelLogic::Level* l) {
    if (l) CheckUnlockConditions(*l);
  });
  engine::Engine& engine = engine::Engine::Current();
  _focusListener = engine.AddFocusListener([this](bool hasFocus) {
    if (!hasFocus) SaveData();
  });
  _quitListener = engine.AddQuitListener([this] { SaveData(); });
}

void MetaLayer::SetShownCageIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_cages.size())) return;
  _shownCageIndex = index;
  // The row moves against the cage's own offset: with a distance of 10, cage 3 stands at local x
  // 30 and the row goes to -30.
  engine::Tween::MoveX(GetTransform(), -static_cast<float>(_xDistance) * static_cast<float>(index), 0.5f);
  // The layer is built hidden (and stays so until its state shows it): the first placement moves
  // the row silently; only the steps the player sees make the sound.
  if (_audioSource && _audioSource->IsActiveAndEnabled()) _audioSource->Play();
  RefreshVisibility();
}

int32_t MetaLayer::MaxUnlockedCageIndex() const {
  int32_t max = -1;
  for (size_t i = 0; i < _cages.size(); ++i)
    if (_cages[i]->IsUnlocked()) max = static_cast<int32_t>(i);
  return max;
}

void MetaLayer::RefreshVisibility() {
  const int32_t count = static_cast<int32_t>(_cages.size());
  // The window is cut at both ends of the row. With 6 cages and a radius of 2, index 4 shows cages
  // 2 to 5 and index 0 shows cages 0 to 2.
  const int32_t from = std::max(0, _shownCageIndex - _visibleRadius);
  const int32_t to = std::min(count - 1, _shownCageIndex + _visibleRadius);
  for (int32_t i = 0; i < count; ++i) {
    engine::SceneObject& o = _cages[static_cast<size_t>(i)]->Object();
    const bool visible = i >= from && i <= to;
    if (o.ActiveSelf() != visible) o.SetActive(visible);
  }
}

void MetaLayer::CalculatePassiveIncome() {
  const engine::UtcTime now = engine::Clock::Current()->UtcNow();
  // A missing or unreadable time leaves this at now, which gives zero minutes and no income.
  engine::UtcTime last = now;
  const auto& stored = _saveLoadService->MetaLayerData().LastOnlineTime;
  if (stored) {
    try {
      last = engine::ParseUtcTime(*stored);
    } catch (const engine::TimeTextError& e) {
      engine::Log::Info("MetaLayer: unreadable LastOnlineTime \"{}\" ({}); counted as now", *stored, e.what());
    }
  }
  double minutes = std::chrono::duration<double, std::ratio<60>>(now - last).count();
  // A stored time in the future gives negative minutes and also ends here.
  if (minutes < kMinOfflineMinutes) return;
  minutes = std::min(minutes, kMaxOfflineMinutes);
  int64_t sum = 0;
  for (const Cage* cage : _cages)
    if (cage->IsUnlocked()) sum += cage->IncomePerMinute();
  if (sum > 0) {
    _passiveIncomeExists = true;
    // Whole minutes only: open cages earning 5 and 10 give 15 x 90 = 1350 for 90.7 minutes, and 15
    // x 180 = 2700 for 200. The product is 64-bit and is capped before it is narrowed.
    const int64_t income = sum * static_cast<int64_t>(std::trunc(minutes));
    _passiveIncome = static_cast<int32_t>(std::min<int64_t>(income, INT32_MAX));
  }
  // Stamps the present time, so the absence just counted is not counted again at the next start.
  SaveData();
}

void MetaLayer::CheckUnlockConditions(LevelLogic::Level& finishedLevel) {
  if (!finishedLevel.IsBossLevel || !finishedLevel.IsCompleted()) return;
  // With cages 0 to 2 open this is 3; with none open, -1 + 1 gives the first cage. Once the last
  // cage is open there is nothing left to unlock.
  const int32_t next = MaxUnlockedCageIndex() + 1;
  if (next >= static_cast<int32_t>(_cages.size())) return;
  _cages[static_cast<size_t>(next)]->Unlock();
  SaveData();
}

void MetaLayer::SaveData() {
  // The layer can be disabled before Construct, when there is neither a service nor a row to save.
  if (!_saveLoadService) return;
  Data::MetaLayerData data;
  for (const Cage* cage : _cages) data.CagesUnlockStatuses.push_back(cage->IsUnlocked());
  data.LastOnlineTime = engine::FormatUtcTime(engine::Clock::Current()->UtcNow());
  _saveLoadService->SaveMetaLayerData(data);
}

void MetaLayer::OnDisabled() { SaveData(); }

}  // namespace _1CodeBase::GameLogic::MetaLayerLogic
