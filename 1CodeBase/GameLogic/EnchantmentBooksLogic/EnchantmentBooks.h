#pragma once
// The player's books; only the events their listeners subscribe to so far.
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

class EnchantmentBooks : public engine::Component {
 public:
  void Construct(Services::SaveLoad::ISaveLoadService*, Services::StaticData::IStaticDataService*,
                 PlayerLogic::Wallet*) {}

  inline static engine::StaticEvent<EnchantmentBook&> OnEnchantmentBookEquipped;
  inline static engine::StaticEvent<EnchantmentBook&> OnEnchantmentBookUpgraded;
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
