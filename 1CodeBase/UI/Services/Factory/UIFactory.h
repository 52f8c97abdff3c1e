#pragma once
#include "1CodeBase/Infrastructure/AssetManagement/IAssetProvider.h"
#include "1CodeBase/Infrastructure/AssetManagement/PrefabFactoryAsync.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"
#include "1CodeBase/UI/UIRoot.h"
#include "engine/di/Container.h"

namespace _1CodeBase::UI::Services::Factory {

// Builds every screen under the screen root; the screens come with the screen work.
class UIFactory : public IUIFactory {
 public:
  using Inject = engine::di::Inject<
      Infrastructure::StateManagement::GameStateMachine&, Infrastructure::AssetManagement::IAssetProvider&,
      _1CodeBase::Services::StaticData::IStaticDataService&, _1CodeBase::Services::SaveLoad::ISaveLoadService&,
      Infrastructure::Factories::IGameFactory&, Infrastructure::AssetManagement::PrefabFactoryAsync&, UIRoot&,
      _1CodeBase::Services::Ads::IAdsService&, _1CodeBase::Services::Input::IInputService&>;
  UIFactory(Infrastructure::StateManagement::GameStateMachine& gameStateMachine,
            Infrastructure::AssetManagement::IAssetProvider& assetProvider,
            _1CodeBase::Services::StaticData::IStaticDataService& staticDataService,
            _1CodeBase::Services::SaveLoad::ISaveLoadService& saveLoadService,
            Infrastructure::Factories::IGameFactory& gameFactory,
            Infrastructure::AssetManagement::PrefabFactoryAsync& prefabFactoryAsync, UIRoot& uiRoot,
            _1CodeBase::Services::Ads::IAdsService& adsService, _1CodeBase::Services::Input::IInputService& inputService)
      : _gameStateMachine(gameStateMachine),
        _assetProvider(assetProvider),
        _staticDataService(staticDataService),
        _saveLoadService(saveLoadService),
        _gameFactory(gameFactory),
        _prefabFactoryAsync(prefabFactoryAsync),
        _uiRoot(&uiRoot.GetTransform()),
        _adsService(adsService),
        _inputService(inputService) {}

 private:
  [[maybe_unused]] Infrastructure::StateManagement::GameStateMachine& _gameStateMachine;
  [[maybe_unused]] Infrastructure::AssetManagement::IAssetProvider& _assetProvider;
  [[maybe_unused]] _1CodeBase::Services::StaticData::IStaticDataService& _staticDataService;
  [[maybe_unused]] _1CodeBase::Services::SaveLoad::ISaveLoadService& _saveLoadService;
  [[maybe_unused]] Infrastructure::Factories::IGameFactory& _gameFactory;
  [[maybe_unused]] Infrastructure::AssetManagement::PrefabFactoryAsync& _prefabFactoryAsync;
  engine::Ref<engine::Transform> _uiRoot;
  [[maybe_unused]] _1CodeBase::Services::Ads::IAdsService& _adsService;
  [[maybe_unused]] _1CodeBase::Services::Input::IInputService& _inputService;
};

}  // namespace _1CodeBase::UI::Services::Factory
