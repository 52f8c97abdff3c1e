#pragma once
// Anvils pushed by swords onto a side walkway ride to its gate; every sword that passes the gate
// afterwards gains the summed damage of the anvils delivered so far.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/physics/ContactListener.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <vector>

namespace _1CodeBase::GameLogic::SideWalkwayLogic {

class Anvil : public engine::Component, public engine::ContactListener {
 public:
  int32_t Damage = 0;  // editor data
  engine::Ref<engine::Transform> SideWalkway;
  engine::Ref<engine::Transform> Gate;

  void MoveTowardsGate();
  bool IsCollected() const { return _isCollected; }

 protected:
  void OnWake() override;
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  bool _isCollected = false;
  engine::Ref<engine::AudioSource> _as;
};

// On the walkway's gate, which carries the trigger.
class SideWalkway : public engine::Component, public engine::ContactListener {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Anvils;

  // Editor data.
  engine::Ref<engine::Transform> _sideWalkway;
  engine::Ref<engine::ui::Image> _filling;
  engine::Ref<engine::ui::Text> _damageText;
  engine::Ref<engine::AudioSource> _as;

  inline static engine::StaticEvent<> OnSideWalkwayEntered;

  int32_t AccumulatedDamage() const { return _accumulatedDamage; }
  float AccumulatedPercentage() const { return _accumulatedPercentage; }

 protected:
  void OnFirstFrame() override;
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  int32_t _accumulatedDamage = 0;
  float _accumulatedPercentage = 0.0f;
  float _percentagePerAnvil = 0.0f;
  bool _soundPlayed = false;
};

// Scrolls the walkway's texture without end.
class SideWalkwayMovingMaterial : public engine::Component {
 public:
  float _time = 1.0f;  // editor data

 protected:
  void OnWake() override;
  void OnFirstFrame() override;

 private:
  engine::Material* _material = nullptr;
};

}  // namespace _1CodeBase::GameLogic::SideWalkwayLogic
