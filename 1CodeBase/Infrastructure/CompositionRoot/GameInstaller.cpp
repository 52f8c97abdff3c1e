/*
 * Tells the container how to make the game's services, so that classes receive them by type
 * instead of building them. InstallBindings first registers the components that take their
 * dependencies through Construct, then adds one binding per service. Plain classes are built by
 * the container, while components come from prefab resources because they need a scene object to
 * live on. Most services answer to both their interface and their own type.
 */
#include "1CodeBase/Infrastructure/CompositionRoot/GameInstaller.h"

#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetProvider.h"
#include "1CodeBase/Infrastructure/AssetManagement/PrefabFactoryAsync.h"
#include "1CodeBase/Infrastructure/CoroutineRunner.h"
#include "1CodeBase/Infrastructure/Factories/GameFactory.h"
#include "1CodeBase/Infrastructure/GameBootstrap.h"
#include "1CodeBase/Infrastructure/GameRunner.h"
#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/SceneManagement/SceneLoader.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/StatesFactory.h"
#include "1CodeBase/Infrastructure/UI/LoadingPanel.h"
#include "1CodeBase/Services/Ads/AdsService.h"
#include "1CodeBase/Services/Input/InputService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/Settings/SettingsSerialization.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "1CodeBase/UI/Services/Factory/UIFactory.h"
#include "1CodeBase/UI/UIRoot.h"
#include "engine/log/Log.h"

namespace _1CodeBase::Infrastructure::CompositionRoot {

using namespace AssetManagement;
using namespace StateManagement;

void GameInstaller::InstallBindings() {
  engine::Log::Info("GameInstaller InstallBindings");
  RegisterInjectedComponents();
  BindGameBootstrapFactory();
  BindCoroutineRunner();
  BindSceneLoader();
  BindLoadingPanel();
  BindGameStateMachine();
  BindStaticDataService();
  BindUIRoot();
  BindAdsService();
  BindGameFactory();
  BindPlayerProgressService();
  BindInputService();
  BindAssetProvider();
  BindPrefabFactoryAsync();
  BindUIFactory();
}

// The component types whose Construct the container serves when it makes their objects.
void GameInstaller::RegisterInjectedComponents() {
  // Engine components get their dependencies through Construct rather than constructor arguments,
  // so a new component with such a method needs its own line here.
  _container.RegisterInjectable(&GameRunner::Construct);
  _container.RegisterInjectable(&GameBootstrap::Construct);
  _container.RegisterInjectable(&Settings::SettingsSerialization::Construct);
  _container.RegisterInjectable(&GameLogic::PlayerLogic::PlayerMovement::Construct);
}

void GameInstaller::BindGameBootstrapFactory() {
  // Bound as a factory, so the prefab is instantiated when the factory is asked for a bootstrap.
  _container.BindFactory<GameBootstrap, GameBootstrap::Factory>().FromComponentInNewPrefabResource(
      InfrastructureAssetPath::GameBootstrap);
}

void GameInstaller::BindCoroutineRunner() {
  // The interface and the class lead to the same single object, so both kinds of request share one
  // runner.
  _container.BindInterfacesAndSelfTo<CoroutineRunner, ICoroutineRunner>()
      .FromComponentInNewPrefabResource(InfrastructureAssetPath::CoroutineRunnerPath)
      .AsSingle();
}

void GameInstaller::BindSceneLoader() {
  _container.BindInterfacesAndSelfTo<SceneManagement::SceneLoader, SceneManagement::ISceneLoader>().AsSingle();
}

void GameInstaller::BindLoadingPanel() {
  _container.BindInterfacesAndSelfTo<UI::LoadingPanel, UI::ILoadingPanel>()
      .FromComponentInNewPrefabResource(InfrastructureAssetPath::LoadingCanvas)
      .AsSingle();
}

void GameInstaller::BindGameStateMachine() {
  // NonLazy has this and the state machine built without waiting for a first request, unlike the
  // other single bindings here.
  _container.Bind<StatesFactory>().AsSingle().NonLazy();
  _container.Bind<GameStateMachine>().AsSingle().NonLazy();
}

void GameInstaller::BindStaticDataService() {
  // The class and its interface live in different namespaces that both end in StaticData, hence
  // the longer path for the interface.
  _container.BindInterfacesAndSelfTo<StaticData::StaticDataService, Services::StaticData::IStaticDataService>()
      .AsSingle();
}

void GameInstaller::BindUIRoot() {
  // The full path is needed because a plain UI in this namespace means Infrastructure::UI, the
  // home of LoadingPanel.
  _container.BindInterfacesAndSelfTo<_1CodeBase::UI::UIRoot, _1CodeBase::UI::IUIRoot>()
      .FromComponentInNewPrefabResource(InfrastructureAssetPath::UIRoot)
      .AsSingle();
}

void GameInstaller::BindAdsService() {
  _container.BindInterfacesAndSelfTo<Services::Ads::AdsService, Services::Ads::IAdsService>().AsSingle();
}

void GameInstaller::BindGameFactory() {
  // Bound through the interface alone, so users of the factory should ask for IGameFactory and not
  // for the class.
  _container.Bind<Factories::IGameFactory>().To<Factories::GameFactory>().AsSingle();
}

void GameInstaller::BindPlayerProgressService() {
  _container.BindInterfacesAndSelfTo<Services::SaveLoad::SaveLoadService, Services::SaveLoad::ISaveLoadService>()
      .AsSingle();
}

void GameInstaller::BindInputService() {
  _container.BindInterfacesAndSelfTo<Services::Input::InputService, Services::Input::IInputService>().AsSingle();
}

void GameInstaller::BindAssetProvider() {
  // Must stay single: the handle cache lives in the instance, and a second provider would load the
  // same keys again and release them separately.
  _container.BindInterfacesAndSelfTo<AssetProvider, IAssetProvider>().AsSingle();
}

// Has no interface, so it is requested by its own type. It depends on the IAssetProvider bound
// above and shares that cache; the factory is single although each Create makes a new object.
void GameInstaller::BindPrefabFactoryAsync() { _container.Bind<PrefabFactoryAsync>().AsSingle(); }

void GameInstaller::BindUIFactory() {
  _container.BindInterfacesAndSelfTo<_1CodeBase::UI::Services::Factory::UIFactory,
                                     _1CodeBase::UI::Services::Factory::IUIFactory>()
      .AsSingle();
}

}  // namespace _1CodeBase::Infrastructure::CompositionRoot
