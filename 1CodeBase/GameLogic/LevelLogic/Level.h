#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/ILevel.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// One run: wires itself to what can end it, records whether it was won and reports its start and
// end. Its subscriptions are members, so a destroyed level never reacts to a later run.
class Level : public engine::Component, public ILevel {
 public:
  engine::Ref<FinishLogic::Finish> Finish;
  bool IsBossLevel = false;
  bool IsBonusLevel = false;
  bool IsProceduralLevel = true;
  int32_t Index = 0;
  bool CompletedStage = false;
  engine::Ref<engine::SceneObject> _obstacles;
  engine::Ref<engine::SceneObject> _enemies;

  static inline engine::StaticEvent<Level*> OnLevelInitialized;
  static inline engine::StaticEvent<Level*> OnLevelStarted;
  static inline engine::StaticEvent<Level*> OnLevelFinished;

  LevelReward* Reward() const override { return _reward.Get(); }
  void SetReward(LevelReward* reward) override { _reward = reward; }
  bool IsCompleted() const override { return _isCompleted; }
  void SetIsCompleted(bool value) override { _isCompleted = value; }
  void StartLevel() override;
  void Initialize(Services::StaticData::IStaticDataService& staticDataService, bool previousLevelCompleted,
                  LevelManager& levelManager, Services::SaveLoad::ISaveLoadService& saveLoadService) override;

  void OnFinishEntered();
  void OnStageCompleted();
  void OnBossDeath();
  void OnLevelFinish();

 protected:
  // Static events must not reach a level destroyed in the middle of a frame.
  void OnDestroyed() override;

 private:
  engine::Ref<LevelReward> _reward;
  bool _isCompleted = false;
  bool _finished = false;
  engine::Ref<FinishLogic::Boss> _boss;
  engine::Subscription _bossAttackFinish, _stageCompleted, _playerDeath, _onFinishEnteredHandler, _bossDeath;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
