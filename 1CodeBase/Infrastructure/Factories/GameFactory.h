#pragma once
#include "1CodeBase/Infrastructure/AssetManagement/AssetProvider.h"
#include "1CodeBase/Infrastructure/AssetManagement/PrefabFactoryAsync.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Services/Ads/AdsService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Infrastructure::Factories {

// Builds and keeps the long-lived game objects; the world itself comes with the game-world work.
class GameFactory : public IGameFactory {
 public:
  using Inject = engine::di::Inject<StateManagement::GameStateMachine&, Services::SaveLoad::SaveLoadService&,
                                    StaticData::StaticDataService&, AssetManagement::AssetProvider&,
                                    AssetManagement::PrefabFactoryAsync&, Services::Ads::AdsService&>;
  GameFactory(StateManagement::GameStateMachine& gameStateMachine, Services::SaveLoad::SaveLoadService& saveLoadService,
              StaticData::StaticDataService& staticDataService, AssetManagement::AssetProvider& assetProvider,
              AssetManagement::PrefabFactoryAsync& prefabFactoryAsync, Services::Ads::AdsService& adsService);

  static inline engine::StaticEvent<GameLogic::PlayerLogic::Player*> OnPlayerCreated;

  GameLogic::PlayerLogic::Player* Player() const override { return _player.Get(); }
  void SetPlayer(GameLogic::PlayerLogic::Player* player) { _player = player; }
  GameLogic::LevelLogic::LevelManager* LevelManager() const override { return _levelManager.Get(); }
  void SetLevelManager(GameLogic::LevelLogic::LevelManager* levelManager) { _levelManager = levelManager; }

  engine::Task<> WarmUp() override;
  void CleanUp() override;

 private:
  [[maybe_unused]] StateManagement::GameStateMachine& _gameStateMachine;
  [[maybe_unused]] Services::SaveLoad::ISaveLoadService& _saveLoadService;
  [[maybe_unused]] Services::StaticData::IStaticDataService& _staticDataService;
  AssetManagement::IAssetProvider& _assetProvider;
  [[maybe_unused]] AssetManagement::PrefabFactoryAsync& _prefabFactory;
  Services::Ads::AdsService& _adsService;
  engine::Ref<GameLogic::PlayerLogic::Player> _player;
  engine::Ref<GameLogic::LevelLogic::LevelManager> _levelManager;
};

}  // namespace _1CodeBase::Infrastructure::Factories
