/*
 * Builds the screens from templates and connects their components to the game objects and
 * services. A build awaits CreateScreen, looks up components on the new object and calls their
 * Construct; a required component or object that is absent raises an exception. CreateUIElements
 * runs the sequence, with the level screen already made by CreateLevelCanvas. Some builds are
 * started and left to finish by themselves, so a step may rely on another's result only where that
 * one was awaited or has already stored it. The game factory must have the wallet, player and
 * level manager ready by the time the builds read them.
 */
#include "1CodeBase/UI/Services/Factory/UIFactory.h"

#include <stdexcept>

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeInputController.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/UI/CoinsUI.h"
#include "1CodeBase/UI/EnchantmentBooksUI/EnchantmentBooksCanvas.h"
#include "1CodeBase/UI/LevelUI/LevelsListUI.h"
#include "1CodeBase/UI/LevelUI/PlayButtonUI.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableButtons.h"
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"
#include "1CodeBase/UI/RateUs/RateUsUI.h"
#include "1CodeBase/UI/ScreenWidgets.h"
#include "1CodeBase/UI/Tutorials/FinishTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MergeTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MovementTutorialUI.h"
#include "SpinWheel/SpinWheelManager.h"
#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::UI::Services::Factory {

using Infrastructure::AssetManagement::AssetAddress;
using namespace GameLogic;

namespace {

// Serves error messages only; the text depends on the toolchain and may be a mangled name.
const char* TypeName(const std::type_info& type) { return type.name(); }

// On the screen's root.
template <typename T>
T& OnRoot(engine::SceneObject& screen) {
  // Looks at the root object alone, so a component moved to a child in the template makes the
  // build throw.
  if (auto* component = screen.GetComponent<T>()) return *component;
  throw std::runtime_error(std::string("'") + screen.Name() + "' has no " + TypeName(typeid(T)) + " on its root");
}

// The first in the screen or below it, inactive parts included.
template <typename T>
T& InChildren(engine::SceneObject& screen) {
  if (auto* component = screen.FindComponentInChildren<T>(true)) return *component;
  throw std::runtime_error(std::string("'") + screen.Name() + "' has no " + TypeName(typeid(T)));
}

// Turns a null pointer into an error that names the absent object. With a null level screen and
// the text "level screen", the message is "The level screen is not built yet".
template <typename T>
T& Built(T* object, const char* what) {
  if (!object) throw std::runtime_error(std::string("The ") + what + " is not built yet");
  return *object;
}

}  // namespace

// The key is taken by value because the coroutine outlives the call expression, and a reference
// could dangle once it suspends.
engine::Task<engine::SceneObject*> UIFactory::CreateScreen(std::string key) {
  auto* screen = co_await _prefabFactoryAsync.Create(key);
  screen->SetParent(&_uiRoot->Object(), true);
  co_return screen;
}

// First half of the level screen's setup. The components that need the player are constructed
// later, in CreateLevelCanvasComponents.
engine::Task<> UIFactory::CreateLevelCanvas() {
  auto* screen = co_await CreateScreen(AssetAddress::LevelCanvas);
  SetLevelCanvas(screen);
  OnRoot<LevelLogic::LevelRewardUI>(*screen).Construct(_adsService);
}

// The steps without co_await only start their builds, and these may still be running when the
// later steps begin. A new step that needs another screen has to come after an awaited one.
engine::Task<> UIFactory::CreateUIElements(MergeTableLogic::MergeTable* mergeTable, LevelLogic::LevelManager* levelManager) {
  CreateCurrencyCanvas();
  CreateSettingsCanvas();
  // Must finish before the input controller and the tutorial are started, because both read the
  // screen it stores in _mergeTableCanvas.
  co_await CreateMergeTableCanvas(mergeTable, levelManager);
  CreateMergeInputController();
  CreateDailyCalendarCanvas();
  CreateTutorialCanvas();
  co_await CreateLevelManagerCanvas();
  co_await CreateEnchantmentBooksCanvas();
  co_await CreateMetaLayerCanvas();
  // Comes after the level screen's own creation, which happens outside this sequence.
  co_await CreateLevelCanvasComponents();
}

// Forget lets the build go on without an awaiting caller, so callers get no completion to wait
// for.
void UIFactory::CreateCurrencyCanvas() { CreateCurrencyCanvasAsync().Forget(); }

engine::Task<> UIFactory::CreateCurrencyCanvasAsync() {
  auto* screen = co_await CreateScreen(AssetAddress::CurrencyCanvas);
  // The wallet is read after the template has loaded, so the screen opens with the balance of that
  // moment and not that of the call.
  OnRoot<CoinsUI>(*screen).UpdateAmountInstantly(Built(_gameFactory.Wallet(), "wallet").CoinsAmount());
}

// The settings components take the save/load service by injection when the template is made.
void UIFactory::CreateSettingsCanvas() { CreateSettingsCanvasAsync().Forget(); }

engine::Task<> UIFactory::CreateSettingsCanvasAsync() { co_await CreateScreen(AssetAddress::SettingsCanvas); }

// The level manager parameter is ignored; the ad button below gets the game factory's one.
engine::Task<> UIFactory::CreateMergeTableCanvas(MergeTableLogic::MergeTable* mergeTable, LevelLogic::LevelManager*) {
  using namespace MergeTableUI;
  auto* screen = co_await CreateScreen(AssetAddress::MergeTableCanvas);
  // Stored before the wiring, so the internal reference is set even if a later Construct throws.
  _mergeTableCanvas = screen;
  // Hidden before the wiring starts. The child lookups below still work because InChildren
  // includes inactive parts.
  screen->SetActive(false);
  auto& table = Built(mergeTable, "merge table");
  auto& wallet = Built(_gameFactory.Wallet(), "wallet");
  OnRoot<MergeTableUI::MergeTableCanvas>(*screen).Construct(_gameFactory);
  InChildren<StackButton>(*screen).Construct(table);
  InChildren<BuyMaterialButton>(*screen).Construct(table, wallet);
  InChildren<NextWeaponLevelUI>(*screen).Construct(table);
  InChildren<AutoMergeButton>(*screen).Construct(table, _adsService);
  InChildren<StartButton>(*screen).Construct(_gameStateMachine, table, _adsService);
  InChildren<HomeButton>(*screen).Construct(_gameStateMachine, _adsService);
  OnRoot<MaterialLevelUnlockedUI>(*screen).Construct(table);
  InChildren<SpinWheelManager>(*screen).Construct(_gameFactory);
  // The level manager is handed on here without the Built check, so it may be null.
  OnRoot<AddCoinsForRewardedAdButton>(*screen).Construct(table, _adsService, wallet, _gameFactory.LevelManager());
  // Published last, so a reader of the property gets either null or a fully wired screen.
  SetMergeTableCanvas(screen);
}

void UIFactory::CreateMergeInputController() { CreateMergeInputControllerAsync().Forget(); }

// Under the main camera, not the screen root.
engine::Task<> UIFactory::CreateMergeInputControllerAsync() {
  auto* controller = co_await _prefabFactoryAsync.Create(AssetAddress::MergeInputControllerPath);
  // Looked up after the await, so it is the main camera at the time the controller exists.
  auto* camera = engine::Camera::Main();
  if (!camera) throw std::runtime_error("No main camera to hold the merge input controller");
  controller->SetParent(&camera->Object(), true);
  OnRoot<MergeTableLogic::MergeInputController>(*controller)
      .Construct(_gameFactory.MergeTable(), _mergeTableCanvas.Get(), _inputService);
}

void UIFactory::CreateDailyCalendarCanvas() { CreateDailyCalendarCanvasAsync().Forget(); }

engine::Task<> UIFactory::CreateDailyCalendarCanvasAsync() {
  auto* screen = co_await CreateScreen(AssetAddress::DailyCalendarCanvas);
  OnRoot<DailyCalendar::DailyCalendar>(*screen).Construct(_saveLoadService,
                                                          Built(_gameFactory.LevelManager(), "level manager"));
}

void UIFactory::CreateTutorialCanvas() { CreateTutorialCanvasAsync().Forget(); }

// The merge table's buttons are taken before the tutorial's template is asked for.
engine::Task<> UIFactory::CreateTutorialCanvasAsync() {
  // Throws if the merge-table screen has not been created, which is why CreateUIElements awaits
  // that one first.
  auto& mergeTableCanvas = Built(_mergeTableCanvas.Get(), "merge-table screen");
  // Both lookups throw if the component is absent. The button and its rectangle are then kept
  // across the await below and given to the merge tutorial.
  auto* buyButtonRect = engine::ui::RectTransform::Of(InChildren<MergeTableUI::BuyMaterialButton>(mergeTableCanvas).Object());
  auto* startButton = InChildren<MergeTableUI::StartButton>(mergeTableCanvas).GetComponent<engine::ui::Button>();
  auto* screen = co_await CreateScreen(AssetAddress::TutorialCanvas);
  // The player is needed for its crosshair, which the finish tutorial receives and which may be
  // null.
  auto& player = Built(_gameFactory.Player(), "player");
  OnRoot<Tutorials::MergeTutorialUI>(*screen).Construct(_gameFactory.MergeTable(), _saveLoadService, buyButtonRect,
                                                        startButton);
  OnRoot<Tutorials::MovementTutorialUI>(*screen).Construct(_saveLoadService, _inputService);
  OnRoot<Tutorials::FinishTutorialUI>(*screen).Construct(_saveLoadService, player.FinishCrosshair.Get());
  // The rate prompt lives on the tutorial screen, so it starts listening for finished levels once
  // this build gets here.
  OnRoot<RateUs::RateUsUI>(*screen).Construct(_gameFactory);
}

engine::Task<> UIFactory::CreateLevelManagerCanvas() {
  auto* screen = co_await CreateScreen(AssetAddress::LevelManagerCanvas);
  // Unlike the merge-table screen, this one is published before its components are constructed.
  SetLevelManagerCanvas(screen);
  OnRoot<LevelUI::LevelsListUI>(*screen).Construct(_gameFactory);
  OnRoot<LevelUI::PlayButtonUI>(*screen).Construct(_gameStateMachine);
}

engine::Task<> UIFactory::CreateEnchantmentBooksCanvas() {
  auto* screen = co_await CreateScreen(AssetAddress::EnchantmentBooksCanvas);
  SetEnchantmentBooksCanvas(screen);
  // Checked before the books are read from it, so an absent player and absent books give different
  // errors.
  auto& player = Built(_gameFactory.Player(), "player");
  OnRoot<EnchantmentBooksUI::EnchantmentBooksCanvas>(*screen).Construct(
      Built(player.EnchantmentBooks.Get(), "player's books"), _adsService, _gameFactory);
}

// The home button is found among the active parts, then switched off; the screen itself stays
// hidden until the merge-table state shows it.
engine::Task<> UIFactory::CreateMetaLayerCanvas() {
  auto* screen = co_await CreateScreen(AssetAddress::MetaLayerCanvas);
  SetMetaLayerCanvas(screen);
  OnRoot<MetaLayerUI::MetaLayerCanvas>(*screen).Construct(_gameFactory, _gameStateMachine, _adsService);
  // Covers active parts only: a home button already switched off in the template is not found, and
  // the build throws.
  auto* homeButton = screen->FindComponentInChildren<HomeButton>(false);
  if (!homeButton) throw std::runtime_error("'MetaLayer_Canvas' has no active HomeButton");
  homeButton->Construct(_gameStateMachine, _adsService);
  // Constructed first and hidden after, so its click listeners are in place when something
  // switches it on later.
  homeButton->Object().SetActive(false);
  screen->SetActive(false);
}

// Second half of the level screen's setup. It loads nothing and works on the screen stored by
// CreateLevelCanvas, throwing if that is still null.
engine::Task<> UIFactory::CreateLevelCanvasComponents() {
  auto& screen = Built(LevelCanvas(), "level screen");
  auto& player = Built(_gameFactory.Player(), "player");
  OnRoot<LevelLogic::LevelFinishUI>(screen).Construct(Built(player.EnchantmentBooks.Get(), "player's books"),
                                                      _adsService);
  OnRoot<LevelUI::WatchAdForSwordsAddPopup>(screen).Construct(_gameFactory, _adsService, _inputService);
  // The weapons reference is passed on as it is, while the books above are checked for null.
  OnRoot<LevelUI::WatchAdForSwordUpgradePopup>(screen).Construct(player.PlayerWeapons.Get(), _adsService,
                                                                 _inputService);
  // Makes this function a coroutine, as its body awaits nothing; without it there would be no task
  // to return.
  co_return;
}

}  // namespace _1CodeBase::UI::Services::Factory
