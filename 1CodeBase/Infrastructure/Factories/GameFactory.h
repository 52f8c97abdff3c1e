/*
 * Declares the factory that creates the main game objects and then serves as the place to look
 * them up. The wallet and the income handler are plain objects owned here through unique pointers,
 * while the player, merge table, meta layer and level manager are components on created scene
 * objects, kept as engine references. Callers await InitializeGame, then CreateLevelManager, and
 * read the results through the getters. The injected services are held by reference and must
 * outlive the factory.
 */
#pragma once
#include <memory>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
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

namespace _1CodeBase::GameLogic::PlayerLogic {
class IncomeHandler;
}

namespace _1CodeBase::Infrastructure::Factories {

// Builds and keeps the long-lived game objects, in the order in which each finds the ones it
// needs already there: wallet, merge table, player, income rules, meta layer; the level manager
// by a step of its own.
class GameFactory : public IGameFactory {
 public:
  using Inject = engine::di::Inject<StateManagement::GameStateMachine&, Services::SaveLoad::SaveLoadService&,
                                    StaticData::StaticDataService&, AssetManagement::AssetProvider&,
                                    AssetManagement::PrefabFactoryAsync&, Services::Ads::AdsService&>;
  // Takes the services in the order in which Inject lists them; a change to one list needs the
  // same change in the other.
  GameFactory(StateManagement::GameStateMachine& gameStateMachine, Services::SaveLoad::SaveLoadService& saveLoadService,
              StaticData::StaticDataService& staticDataService, AssetManagement::AssetProvider& assetProvider,
              AssetManagement::PrefabFactoryAsync& prefabFactoryAsync, Services::Ads::AdsService& adsService);
  ~GameFactory() override;

  // Static, so it belongs to the class: a subscriber needs no factory instance, and hears of
  // players announced by any of them.
  static inline engine::StaticEvent<GameFactory, GameLogic::PlayerLogic::Player*> OnPlayerCreated;

  GameLogic::PlayerLogic::Player* Player() const override { return _player.Get(); }
  // Replaces the stored reference and nothing else: it neither constructs the player nor raises
  // OnPlayerCreated.
  void SetPlayer(GameLogic::PlayerLogic::Player* player) { _player = player; }
  GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return _mergeTable.Get(); }
  // Whatever is set here is what CreatePlayer and CreateLevelManager pass on.
  void SetMergeTable(GameLogic::MergeTableLogic::MergeTable* mergeTable) { _mergeTable = mergeTable; }
  GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return _metaLayer.Get(); }
  void SetMetaLayer(GameLogic::MetaLayerLogic::MetaLayer* metaLayer) { _metaLayer = metaLayer; }
  GameLogic::LevelLogic::LevelManager* LevelManager() const override { return _levelManager.Get(); }
  void SetLevelManager(GameLogic::LevelLogic::LevelManager* levelManager) { _levelManager = levelManager; }
  // A borrowed pointer: it stays valid until InitializeGame makes a new wallet or the factory is
  // destroyed.
  GameLogic::PlayerLogic::Wallet* Wallet() const override { return _wallet.get(); }

  engine::Task<> WarmUp() override;
  engine::Task<> InitializeGame() override;
  engine::Task<> CreateLevelManager() override;
  void CleanUp() override;

 private:
  // Tests that build their own player announce it as the factory does.
  friend struct GameFactoryTestAccess;
  // Leaves _player untouched, so Player() may still return null or another player while listeners
  // run.
  static void RaisePlayerCreated(GameLogic::PlayerLogic::Player* player) { OnPlayerCreated.Raise(player); }

  // These three steps rely on InitializeGame having made the wallet; the player step also passes
  // on the merge table.
  engine::Task<> CreateMergeTable();
  engine::Task<> CreatePlayer();
  engine::Task<> CreateMetaLayer();

  StateManagement::GameStateMachine& _gameStateMachine;
  // The constructor takes the concrete class, but the factory keeps just the interface; the same
  // holds for the static data and the asset provider.
  Services::SaveLoad::ISaveLoadService& _saveLoadService;
  Services::StaticData::IStaticDataService& _staticDataService;
  AssetManagement::IAssetProvider& _assetProvider;
  AssetManagement::PrefabFactoryAsync& _prefabFactory;
  Services::Ads::AdsService& _adsService;
  // Declared before _incomeHandler, which is built with a reference to this wallet: members are
  // destroyed in reverse order, so the handler goes first.
  std::unique_ptr<GameLogic::PlayerLogic::Wallet> _wallet;
  std::unique_ptr<GameLogic::PlayerLogic::IncomeHandler> _incomeHandler;
  // This reference and the three below are filled by the creation steps through the setters.
  engine::Ref<GameLogic::PlayerLogic::Player> _player;
  engine::Ref<GameLogic::MergeTableLogic::MergeTable> _mergeTable;
  engine::Ref<GameLogic::MetaLayerLogic::MetaLayer> _metaLayer;
  engine::Ref<GameLogic::LevelLogic::LevelManager> _levelManager;
};

}  // namespace _1CodeBase::Infrastructure::Factories
