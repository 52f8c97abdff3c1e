#pragma once
// The end of the track: tells the game once per run that the crowd has arrived. Prisms, coins,
// the stage weapons and the best-row pointer come with the finish's own work.
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishShield.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Layers.h"

#include <vector>

namespace _1CodeBase::GameLogic::FinishLogic {

class Finish : public engine::Component, public engine::ContactListener {
 public:
  engine::Ref<FinishLogic::Boss> Boss;
  engine::Ref<engine::Transform> BossSpawnPoint;
  std::vector<engine::Ref<FinishShield>> Shields;
  bool IsBossLevel = false;

  inline static engine::StaticEvent<Finish&> OnFinishEntered;

 protected:
  void OnWake() override {
    _levelStarted = LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level&) { _isBusy = false; });
  }
  void OnTriggerBegin(engine::Collider& other) override {
    if (other.Object().Layer() != engine::Layers::NameToLayer("Crowd") || _isBusy) return;
    _isBusy = true;
    OnFinishEntered.Raise(*this);
  }

 private:
  bool _isBusy = false;
  engine::Subscription _levelStarted;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
