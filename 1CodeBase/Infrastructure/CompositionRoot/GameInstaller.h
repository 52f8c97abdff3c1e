/*
 * Declares the class that sets up dependency injection through one container. The public method is
 * the single entry point; the private declarations split the work into one step per service,
 * factory or boot object.
 */
#pragma once
#include "engine/di/Container.h"

namespace _1CodeBase::Infrastructure::CompositionRoot {

// The composition root: how every service, factory and boot object is obtained.
class GameInstaller {
 public:
  explicit GameInstaller(engine::di::Container& container) : _container(container) {}
  void InstallBindings();

 private:
  void RegisterInjectedComponents();
  void BindGameBootstrapFactory();
  void BindCoroutineRunner();
  void BindSceneLoader();
  void BindLoadingPanel();
  void BindGameStateMachine();
  void BindStaticDataService();
  void BindUIRoot();
  void BindAdsService();
  void BindGameFactory();
  void BindPlayerProgressService();
  void BindInputService();
  void BindAssetProvider();
  void BindPrefabFactoryAsync();
  void BindUIFactory();

  // Held by reference, not owned: the container must outlive the installer.
  engine::di::Container& _container;
};

}  // namespace _1CodeBase::Infrastructure::CompositionRoot
