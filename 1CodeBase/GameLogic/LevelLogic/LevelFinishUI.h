#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBooks;
}

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;

// The end-of-run panel; so far its entry and the two events that frame its life.
class LevelFinishUI : public engine::Component {
 public:
  void Construct(EnchantmentBooksLogic::EnchantmentBooks&, Services::Ads::IAdsService&) {}
  static inline engine::StaticEvent<> OnLevelFinishPanelShown;
  static inline engine::StaticEvent<Level*> OnLevelFinishPanelHidden;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
