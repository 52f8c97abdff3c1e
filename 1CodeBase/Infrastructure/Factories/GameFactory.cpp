/*
 * Creates the main game objects from templates found by key and wires them together. Each creation
 * step follows one pattern: await the prefab factory, take the main component or throw, store it
 * through its setter, then call its Construct with the services and the objects made earlier.
 * InitializeGame runs most of these steps in a fixed order; CreateLevelManager is called
 * separately afterwards. CleanUp acts on the asset provider alone.
 */
#include "1CodeBase/Infrastructure/Factories/GameFactory.h"

#include <stdexcept>
#include <string>

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/GameLogic/PlayerLogic/IncomeHandler.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "engine/core/ObjectTemplate.h"

namespace _1CodeBase::Infrastructure::Factories {

using AssetManagement::AssetAddress;

namespace {

// Turns a null object or a missing component into an exception, so callers can use the returned
// reference without a check. The key serves only the error text.
template <typename T>
T& MainComponent(engine::SceneObject* object, const char* key) {
  auto* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) throw std::runtime_error(std::string("The template '") + key + "' has no main component");
  return *component;
}

}  // namespace

GameFactory::GameFactory(StateManagement::GameStateMachine& gameStateMachine,
                         Services::SaveLoad::SaveLoadService& saveLoadService,
                         StaticData::StaticDataService& staticDataService, AssetManagement::AssetProvider& assetProvider,
                         AssetManagement::PrefabFactoryAsync& prefabFactoryAsync, Services::Ads::AdsService& adsService)
    : _gameStateMachine(gameStateMachine),
      _saveLoadService(saveLoadService),
      _staticDataService(staticDataService),
      _assetProvider(assetProvider),
      _prefabFactory(prefabFactoryAsync),
      _adsService(adsService) {
  // The ads service receives this factory before anything is built: until InitializeGame runs, the
  // getters it can call return null.
  _adsService.Initialize(*this);
}

// Defined here because deleting the unique_ptr's IncomeHandler needs the complete type, which the
// header only forward-declares.
GameFactory::~GameFactory() = default;

// Only fills the provider's cache: the creations below share these loads.
engine::Task<> GameFactory::WarmUp() {
  for (const char* key : {AssetAddress::PlayerPath, AssetAddress::MergeTablePath, AssetAddress::MetaLayerPath,
                          AssetAddress::LevelManagerPath, AssetAddress::MergeInputControllerPath})
    co_await _assetProvider.Load<engine::ObjectTemplate>(key);
}

engine::Task<> GameFactory::InitializeGame() {
  // Comes first because the table step, the income handler and the meta layer step all dereference
  // the wallet.
  _wallet = std::make_unique<GameLogic::PlayerLogic::Wallet>(_saveLoadService);
  co_await CreateMergeTable();
  co_await CreatePlayer();
  _incomeHandler = std::make_unique<GameLogic::PlayerLogic::IncomeHandler>(*_wallet, _staticDataService);
  co_await CreateMetaLayer();
}

// The table takes its saved state later, once the level manager exists.
engine::Task<> GameFactory::CreateMergeTable() {
  auto* object = co_await _prefabFactory.Create(AssetAddress::MergeTablePath);
  auto& mergeTable = MainComponent<GameLogic::MergeTableLogic::MergeTable>(object, AssetAddress::MergeTablePath);
  // Stored before Construct, which also receives this factory, so MergeTable() already answers
  // during that call.
  SetMergeTable(&mergeTable);
  mergeTable.Construct(*_wallet, _saveLoadService, _staticDataService, *this);
}

engine::Task<> GameFactory::CreatePlayer() {
  const auto* config = _staticDataService.PlayerConfig();
  // Without a player configuration the player starts at the origin, (0, 0, 0).
  glm::vec3 at = config ? config->InitialPlayerPosition : glm::vec3(0.0f);
  auto* object = co_await _prefabFactory.Create(AssetAddress::PlayerPath, at);
  auto& player = MainComponent<GameLogic::PlayerLogic::Player>(object, AssetAddress::PlayerPath);
  SetPlayer(&player);
  player.Construct(&_saveLoadService, &_staticDataService, this, MergeTable(), Wallet());
  // Raised after Construct, so listeners get a wired player; on the first build the income handler
  // and the meta layer do not exist yet.
  OnPlayerCreated.Raise(&player);
}

engine::Task<> GameFactory::CreateMetaLayer() {
  auto* object = co_await _prefabFactory.Create(AssetAddress::MetaLayerPath);
  auto& metaLayer = MainComponent<GameLogic::MetaLayerLogic::MetaLayer>(object, AssetAddress::MetaLayerPath);
  SetMetaLayer(&metaLayer);
  metaLayer.Construct(_saveLoadService, _staticDataService, *_wallet);
}

// Call only after InitializeGame has finished: the merge table is dereferenced below and is null
// until then.
engine::Task<> GameFactory::CreateLevelManager() {
  auto* object = co_await _prefabFactory.Create(AssetAddress::LevelManagerPath);
  auto& levelManager = MainComponent<GameLogic::LevelLogic::LevelManager>(object, AssetAddress::LevelManagerPath);
  SetLevelManager(&levelManager);
  levelManager.Construct(_saveLoadService, _gameStateMachine, *MergeTable(), _staticDataService);
}

// The wallet and the stored object references stay as they are; only the provider's assets are
// affected.
void GameFactory::CleanUp() { _assetProvider.Cleanup(); }

}  // namespace _1CodeBase::Infrastructure::Factories
