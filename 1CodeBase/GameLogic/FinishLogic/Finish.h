/*
 * Declares the component that ties the finish's scene objects to configuration, saving and level
 * events. The order of its prism and shield lists carries meaning, because rows and strengths are
 * given out by position. Two subscriptions with different lifetimes keep it in step with the level
 * and with its prisms.
 */
#pragma once
#include <vector>

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/FinishLogic/TopScorePointer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/physics/ContactListener.h"

namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}
namespace _1CodeBase::StaticData {
class FinishStaticData;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::GameLogic::FinishLogic {

// The end of the track: prisms, shields and the next stage's weapon on a normal level, the boss
// on a boss level. Its trigger fires once per run.
class Finish : public engine::Component, public engine::ContactListener {
 public:
  engine::Ref<FinishLogic::Boss> Boss;
  engine::Ref<engine::Transform> BossSpawnPoint;
  engine::Ref<engine::SceneObject> StageFinish;
  engine::Ref<engine::SceneObject> OneHandedAxesStageWeapon, TwoHandedSwordsStageWeapon, BowsStageWeapon;
  // Order matters: Initialize takes each shield's strength from its position in this list.
  std::vector<engine::Ref<FinishShield>> Shields;
  engine::Ref<engine::Transform> NextStageWeapon;
  // Listed row by row, three prisms to a row; a null entry still takes up its place in the count.
  std::vector<engine::Ref<FinishPrism>> _prisms;
  // Switched off as a whole when OnLastPrismDestroyed is raised.
  engine::Ref<engine::SceneObject> _rows0to7prismsHolder;
  engine::Ref<FinishLogic::TopScorePointer> _topScorePointer;
  bool IsBossLevel = false;

  // Shared by all finishes, so the argument tells listeners which one was entered.
  static inline engine::StaticEvent<Finish*> OnFinishEntered;

  void Initialize(Services::StaticData::IStaticDataService& staticDataService, LevelLogic::LevelManager& levelManager,
                  Services::SaveLoad::ISaveLoadService& saveLoadService);
  void InitTopScorePointer();
  bool IsBusy() const { return _isBusy; }

 protected:
  void OnWake() override;
  void OnDisabled() override { _lastPrismDestroyed.Reset(); }
  // Held until destruction rather than until disabling, so a level start can still clear _isBusy
  // on a disabled finish.
  void OnDestroyed() override { _levelStarted.Reset(); }
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  const StaticData::FinishStaticData* _finishConfig = nullptr;
  // Borrowed, not owned. It is null until Initialize, and InitTopScorePointer does nothing while
  // it is.
  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  bool _isBusy = false;
  engine::Subscription _levelStarted, _lastPrismDestroyed;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
