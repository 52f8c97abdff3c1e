/*
 * Construct has to run before the player reacts to finishes, sword losses or aiming, because it
 * makes those subscriptions and fetches the crosshair. The private fields hold the state of one
 * boss attack, refilled at each boss finish.
 */
#pragma once
// The player object's composition: the crowd, the movement, the crosshair and the books; the
// player's death and the boss volley.
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

#include <memory>
#include <vector>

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
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBooks;
}
namespace _1CodeBase::GameLogic::FinishLogic {
class Finish;
}
namespace _1CodeBase::GameLogic::SwordLogic {
class Weapon;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class FinishCrosshair;
class PlayerMovement;
class PlayerWeapons;
class Wallet;

class Player : public engine::Component {
 public:
  // Editor data.
  engine::Ref<EnchantmentBooksLogic::EnchantmentBooks> EnchantmentBooks;
  engine::Ref<PlayerLogic::PlayerMovement> PlayerMovement;
  engine::Ref<PlayerLogic::PlayerWeapons> PlayerWeapons;
  std::shared_ptr<engine::AudioClip> _deathSound;

  // Fetched by Construct from the player's own object. When it is empty, a boss finish enables no
  // targeting and no aim report can start the volley.
  engine::Ref<PlayerLogic::FinishCrosshair> FinishCrosshair;

  // Static, so listeners need no player instance; PlayerMovement stops the run on it.
  inline static engine::StaticEvent<> OnPlayerDeath;
  // Raised a second after the volley's last step, and also when a boss finish turns out to have no
  // boss.
  inline static engine::StaticEvent<> OnBossAttackFinish;

  void Construct(Services::SaveLoad::ISaveLoadService* saveLoadService,
                 Services::StaticData::IStaticDataService* staticDataService,
                 Infrastructure::Factories::IGameFactory* gameFactory, MergeTableLogic::MergeTable* mergeTable,
                 Wallet* wallet);
  // Chooses between the boss attack and the damage recalculation by the finish's IsBossLevel.
  void OnFinishEntered(FinishLogic::Finish& finish);
  void AttackBoss(FinishLogic::Finish& finish);
  void OnBossAimed(engine::SceneObject& crosshair);
  void CheckDeathCondition(PlayerLogic::PlayerWeapons& playerWeapons);
  void OnDeath();

 private:
  engine::Routine AttackBossSequence(engine::Ref<engine::SceneObject> crosshair);
  engine::Routine FinishBossAttack();

  engine::Ref<engine::AudioSource> _as;
  engine::Ref<FinishLogic::Boss> _currentBoss;
  // The crowd's weapons as they were on entering the boss finish; swords that join later are not
  // thrown. Entries may be empty.
  std::vector<engine::Ref<SwordLogic::Weapon>> _bossSwords;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
