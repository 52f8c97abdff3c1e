#pragma once
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}
namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::GameLogic::MergeTableLogic {
class MergeTable;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class Wallet;

// The player object's composition component; so far its parts, its two announcements and the
// entry the world factory calls. The crowd's rules come with the crowd.
class Player : public engine::Component {
 public:
  engine::Ref<EnchantmentBooksLogic::EnchantmentBooks> EnchantmentBooks;
  engine::Ref<PlayerLogic::PlayerWeapons> PlayerWeapons;
  engine::Ref<PlayerLogic::FinishCrosshair> FinishCrosshair;

  static inline engine::StaticEvent<> OnPlayerDeath;
  static inline engine::StaticEvent<> OnBossAttackFinish;

  void Construct(Services::SaveLoad::ISaveLoadService*, Services::StaticData::IStaticDataService*,
                 Infrastructure::Factories::IGameFactory*, MergeTableLogic::MergeTable*, Wallet*) {}
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
