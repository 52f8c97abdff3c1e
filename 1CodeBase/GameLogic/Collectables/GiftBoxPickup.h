#pragma once
#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::Collectables {

// A gift box lying on the track; only its kind and its event so far.
class GiftBoxPickup : public engine::Component {
 public:
  Collectables::GiftBoxType GiftBoxType = Collectables::GiftBoxType::Regular;

  inline static engine::StaticEvent<GiftBoxPickup*> OnPickupCollected;
};

}  // namespace _1CodeBase::GameLogic::Collectables
