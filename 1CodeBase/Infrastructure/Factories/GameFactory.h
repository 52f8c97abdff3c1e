#pragma once
#include "1CodeBase/Infrastructure/AssetManagement/AssetProvider.h"
#include "1CodeBase/Infrastructure/AssetManagement/PrefabFactoryAsync.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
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

  static inline engine::StaticEvent<GameFactory, GameLogic::PlayerLogic::Player*> OnPlayerCreated;

  GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return _mergeTable.Get(); }
  void SetMergeTable(GameLogic::MergeTableLogic::MergeTable* mergeTable) { _mergeTable = mergeTable; }
  GameLogic::LevelLogic::LevelManager* LevelManager() const override { return _levelManager.Get(); }
  void SetLevelManager(GameLogic::LevelLogic::LevelManager* levelManager) { _levelManager = levelManager; }
  GameLogic::PlayerLogic::Wallet* Wallet() const override { return _wallet; }
  void SetWallet(GameLogic::PlayerLogic::Wallet* wallet) { _wallet = wallet; }
  GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return _metaLayer.Get(); }
  void SetMetaLayer(GameLogic::MetaLayerLogic::MetaLayer* metaLayer) { _metaLayer = metaLayer; }
  GameLogic::PlayerLogic::Player* Player() const override { return _player.Get(); }
  void SetPlayer(GameLogic::PlayerLogic::Player* player) { _player = player; }

  engine::Task<> WarmUp() override;
  void CleanUp() override;

 private:
  // The player is not made by the factory yet; tests stand in for its creation.
  friend struct GameFactoryTestAccess;
  static void RaisePlayerCreated(GameLogic::PlayerLogic::Player* player) { OnPlayerCreated.Raise(player); }

  [[maybe_unused]] StateManagement::GameStateMachine& _gameStateMachine;
  [[maybe_unused]] Services::SaveLoad::ISaveLoadService& _saveLoadService;
  [[maybe_unused]] Services::StaticData::IStaticDataService& _staticDataService;
  AssetManagement::IAssetProvider& _assetProvider;
  [[maybe_unused]] AssetManagement::PrefabFactoryAsync& _prefabFactory;
  Services::Ads::AdsService& _adsService;
  engine::Ref<GameLogic::MergeTableLogic::MergeTable> _mergeTable;
  engine::Ref<GameLogic::LevelLogic::LevelManager> _levelManager;
  GameLogic::PlayerLogic::Wallet* _wallet = nullptr;  // a plain object the world owns
  engine::Ref<GameLogic::MetaLayerLogic::MetaLayer> _metaLayer;
  engine::Ref<GameLogic::PlayerLogic::Player> _player;
};

}  // namespace _1CodeBase::Infrastructure::Factories
