#include "1CodeBase/Infrastructure/Factories/GameFactory.h"

namespace _1CodeBase::Infrastructure::Factories {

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
  _adsService.Initialize(*this);
}

// The world templates arrive with the game world; until then there is nothing to warm.
engine::Task<> GameFactory::WarmUp() { co_return; }

void GameFactory::CleanUp() { _assetProvider.Cleanup(); }

}  // namespace _1CodeBase::Infrastructure::Factories
