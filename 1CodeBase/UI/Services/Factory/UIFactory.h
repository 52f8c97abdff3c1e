/*
 * Declares the factory that owns the order of screen building and holds references to the finished
 * screens. The public Create methods follow two patterns: some return a task to await, others
 * start a private Async counterpart and return. Builders store their screens through the setters,
 * and the game's states read them back through the getters. Construction only saves the
 * collaborators, so no screen exists until a Create method is called.
 */
#pragma once
#include <string>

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
#include "engine/core/Ref.h"
#include "engine/di/Container.h"

namespace _1CodeBase::UI::Services::Factory {

// Creates every screen from its template under the screen root and hands its components their
// collaborators. Later screens take objects out of earlier ones, so the order of the steps matters.
class UIFactory : public IUIFactory {
 public:
  using Inject = engine::di::Inject<
      Infrastructure::StateManagement::GameStateMachine&, Infrastructure::AssetManagement::IAssetProvider&,
      _1CodeBase::Services::StaticData::IStaticDataService&, _1CodeBase::Services::SaveLoad::ISaveLoadService&,
      Infrastructure::Factories::IGameFactory&, Infrastructure::AssetManagement::PrefabFactoryAsync&, UIRoot&,
      _1CodeBase::Services::Ads::IAdsService&, _1CodeBase::Services::Input::IInputService&>;
  // Keeps references, not copies, so the services and factories passed in must outlive this
  // object. The parameters follow the order of the Inject list above and must change together with
  // it.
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

  // Runs the whole sequence except the level screen's creation. An exception from an awaited step
  // ends it, and the steps after that are not started.
  engine::Task<> CreateUIElements(GameLogic::MergeTableLogic::MergeTable* mergeTable,
                                  GameLogic::LevelLogic::LevelManager* levelManager) override;
  void CreateCurrencyCanvas() override;
  // The merge table must not be null, or the build throws after the screen has been created and
  // hidden.
  engine::Task<> CreateMergeTableCanvas(GameLogic::MergeTableLogic::MergeTable* mergeTable,
                                        GameLogic::LevelLogic::LevelManager* levelManager) override;
  void CreateSettingsCanvas() override;
  // Needs none of the game objects, so it can run before the player is built.
  engine::Task<> CreateLevelCanvas() override;
  void CreateDailyCalendarCanvas() override;
  // Needs the merge-table screen on entry, and the player once its own template has loaded.
  void CreateTutorialCanvas() override;
  // Needs the merge-table screen and a main camera.
  void CreateMergeInputController() override;
  // These four steps are outside the interface; CreateUIElements awaits them in this order at its
  // end.
  engine::Task<> CreateLevelManagerCanvas();
  engine::Task<> CreateEnchantmentBooksCanvas();
  engine::Task<> CreateMetaLayerCanvas();
  // Needs the level screen from CreateLevelCanvas, and the player with its books.
  engine::Task<> CreateLevelCanvasComponents();

  engine::SceneObject* LevelManagerCanvas() const override { return _levelManagerCanvas.Get(); }
  void SetLevelManagerCanvas(engine::SceneObject* value) override { _levelManagerCanvas = value; }
  engine::SceneObject* LevelCanvas() const override { return _levelCanvas.Get(); }
  void SetLevelCanvas(engine::SceneObject* value) override { _levelCanvas = value; }
  engine::SceneObject* EnchantmentBooksCanvas() const override { return _enchantmentBooksCanvas.Get(); }
  void SetEnchantmentBooksCanvas(engine::SceneObject* value) override { _enchantmentBooksCanvas = value; }
  // Reads the published reference and not _mergeTableCanvas, so it stays null while the screen is
  // still being wired.
  engine::SceneObject* MergeTableCanvas() const override { return _mergeTableCanvasProperty.Get(); }
  // Leaves _mergeTableCanvas alone, so the tutorial and the input controller go on using the
  // screen this factory created.
  void SetMergeTableCanvas(engine::SceneObject* value) override { _mergeTableCanvasProperty = value; }
  engine::SceneObject* MetaLayerCanvas() const override { return _metaLayerCanvas.Get(); }
  void SetMetaLayerCanvas(engine::SceneObject* value) override { _metaLayerCanvas = value; }
  engine::SceneObject* DailyCalendarCanvas() const override { return _dailyCalendarCanvas.Get(); }
  void SetDailyCalendarCanvas(engine::SceneObject* value) override { _dailyCalendarCanvas = value; }

 private:
  // Creates the screen by key and hangs it under the screen root, keeping its world placement.
  engine::Task<engine::SceneObject*> CreateScreen(std::string key);
  // Bodies of the Create methods that return no task. An exception in one of them does not reach
  // the code that asked for the screen.
  engine::Task<> CreateCurrencyCanvasAsync();
  engine::Task<> CreateSettingsCanvasAsync();
  engine::Task<> CreateDailyCalendarCanvasAsync();
  engine::Task<> CreateTutorialCanvasAsync();
  engine::Task<> CreateMergeInputControllerAsync();

  Infrastructure::StateManagement::GameStateMachine& _gameStateMachine;
  [[maybe_unused]] Infrastructure::AssetManagement::IAssetProvider& _assetProvider;
  [[maybe_unused]] _1CodeBase::Services::StaticData::IStaticDataService& _staticDataService;
  _1CodeBase::Services::SaveLoad::ISaveLoadService& _saveLoadService;
  // Asked for the wallet, player and level manager at the time of use, because they may not exist
  // yet when this factory is constructed.
  Infrastructure::Factories::IGameFactory& _gameFactory;
  // Makes the objects without a parent; the builders attach them to the screen root or the camera.
  Infrastructure::AssetManagement::PrefabFactoryAsync& _prefabFactoryAsync;
  // The transform of the UIRoot passed to the constructor. CreateScreen parents new screens to its
  // object, so it has to exist for as long as screens are being built.
  engine::Ref<engine::Transform> _uiRoot;
  _1CodeBase::Services::Ads::IAdsService& _adsService;
  _1CodeBase::Services::Input::IInputService& _inputService;
  // Set right after its creation; the property only once every call of its build has succeeded.
  engine::Ref<engine::SceneObject> _mergeTableCanvas;
  // What the interface's getter returns.
  engine::Ref<engine::SceneObject> _mergeTableCanvasProperty;
  // Set as soon as the screen is created, before its components are constructed, so a non-null
  // value does not prove that the wiring is done.
  engine::Ref<engine::SceneObject> _levelManagerCanvas;
  // Set by CreateLevelCanvas and read again by CreateLevelCanvasComponents, which links the two
  // halves of that screen's setup.
  engine::Ref<engine::SceneObject> _levelCanvas;
  engine::Ref<engine::SceneObject> _enchantmentBooksCanvas;
  // The screen behind it is switched off at the end of its build.
  engine::Ref<engine::SceneObject> _metaLayerCanvas;
  engine::Ref<engine::SceneObject> _dailyCalendarCanvas;
};

}  // namespace _1CodeBase::UI::Services::Factory
