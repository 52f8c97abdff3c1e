#pragma once
#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::Collectables {

// A gift box lying on the track; only its kind and its event so far.
class GiftBoxPickup : public engine::Component {
 public:
  Collectables::GiftBoxType GiftBoxType = Collectables::GiftBoxType::Regular;

  inline static engine::StaticEvent<GiftBoxPickup, GiftBoxPickup*> OnPickupCollected;

 private:
  // The pickup on the track is not built yet; tests stand in for it.
  friend struct GiftBoxPickupTestAccess;
  static void RaisePickupCollected(GiftBoxPickup* pickup) { OnPickupCollected.Raise(pickup); }
};

}  // namespace _1CodeBase::GameLogic::Collectables
