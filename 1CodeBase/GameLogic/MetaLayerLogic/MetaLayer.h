#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/Cage.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}

namespace _1CodeBase::GameLogic::MetaLayerLogic {

// The row of cages, one per boss: unlocks a cage per won boss level and pays the income earned
// while the game was closed.
class MetaLayer : public engine::Component {
 public:
  static constexpr double kMinOfflineMinutes = 60.0;
  static constexpr double kMaxOfflineMinutes = 180.0;

  MetaLayer() = default;
  // Run-time state (subscriptions, listeners) starts empty in a copy.
  MetaLayer(const MetaLayer& other);

  void Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                 Services::StaticData::IStaticDataService& staticDataService, PlayerLogic::Wallet& wallet);

  int32_t ShownCageIndex() const { return _shownCageIndex; }
  // Outside 0..count-1: ignored.
  void SetShownCageIndex(int32_t index);
  // -1 when none is open.
  int32_t MaxUnlockedCageIndex() const;
  const std::vector<Cage*>& Cages() const { return _cages; }

  bool PassiveIncomeExists() const { return _passiveIncomeExists; }
  void SetPassiveIncomeExists(bool value) { _passiveIncomeExists = value; }
  int32_t PassiveIncome() const { return _passiveIncome; }
  void SetPassiveIncome(int32_t value) { _passiveIncome = value; }

  void SaveData();

  // Set in the world template.
  std::vector<std::shared_ptr<engine::ObjectTemplate>> _bossTemplates;
  std::shared_ptr<engine::ObjectTemplate> _cageTemplate;
  int32_t _xDistance = 0;
  int32_t _visibleRadius = 2;

 protected:
  void OnDisabled() override;

 private:
  void RefreshVisibility();
  void CalculatePassiveIncome();
  void CheckUnlockConditions(LevelLogic::Level& finishedLevel);

  std::vector<Cage*> _cages;
  bool _passiveIncomeExists = false;
  int32_t _passiveIncome = 0;
  int32_t _shownCageIndex = 0;
  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  Services::StaticData::IStaticDataService* _staticDataService = nullptr;
  PlayerLogic::Wallet* _wallet = nullptr;
  engine::AudioSource* _audioSource = nullptr;
  engine::Subscription _levelFinished;
  // The layer is switched off outside its screen, so focus loss and quit are heard at engine level.
  engine::SystemHandle _focusListener;
  engine::SystemHandle _quitListener;
};

}  // namespace _1CodeBase::GameLogic::MetaLayerLogic
