// Editor data: the SDK root's template and the shipped configuration values (keys, identifiers and
// addresses are not here: they come from the SDK configuration file).
#include "engine/assets/Resources.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/platform/StartupHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Operations.h"
#include "engine/ui/RectTransform.h"
#include "publisher-sdk/ABTesting/ABTestingManager.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Analytics/AnalyticsManager.h"
#include "publisher-sdk/Analytics/RequestManager.h"
#include "publisher-sdk/Core/ZPBootstrapper.h"
#include "publisher-sdk/Core/ZPConfig.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/Editor/SdkScreens.h"
#include "publisher-sdk/Editor/ZPManagerEditor.h"
#include "publisher-sdk/I18n/I18nManager.h"
#include "publisher-sdk/I18n/I18nResourcesManager.h"
#include "publisher-sdk/Mmp/FBManager.h"
#include "publisher-sdk/RatePopup/ZPRatePopup.h"
#include "publisher-sdk/Mmp/MmpManager.h"
#include "publisher-sdk/Mmp/TenjinManager.h"
#include "publisher-sdk/SdkRegistration.h"
#include "publisher-sdk/Settings/SettingManager.h"
#include "publisher-sdk/ZPManager.h"

namespace Stellkit {
namespace {

using engine::ui::RectTransform;

// Handed to Resources::Register as a function, so the values below are set when it is called, not
// at registration. Each call makes a new ZPConfig; fields not set here keep their defaults.
std::shared_ptr<engine::Asset> ConfigAsset() {
  auto config = std::make_shared<ZPConfig>();
  config->Name = "Forgerun";
  config->ABVersion = 1;
  config->UseBanners = true;
  config->TransparentBannerBackground = false;
  config->InterstitialInterval = 20.0f;
  config->rewardedResetDelay = true;
  config->PauseGameDuringAd = true;
  config->activeLogs = 0;
  config->MmpTenjin = true;
  return config;
}

// Builds the whole root object in memory and wires its components by address. Those addresses stay
// good at the end because moving the unique_ptr hands over ownership without moving the object
// itself.
std::shared_ptr<engine::Asset> RootTemplate() {
  auto root = std::make_unique<engine::SceneObject>("ZPManager");
  auto& manager = root->AddComponent<ZPManager>();
  root->AddComponent<ZPManagerEditor>();
  // When Create returns null the assignment is skipped and zpConfig stays as the ZPManager
  // constructor left it.
  if (auto* config = ZPConfig::Create()) manager.zpConfig = *config;
  root->AddComponent<ZPDataManager>();
  root->AddComponent<ABTestingManager>();
  // Added before I18nManager because the next line needs its address.
  auto& texts = root->AddComponent<I18nResourcesManager>();
  root->AddComponent<I18nManager>().i18NResourcesManager = &texts;
  root->AddComponent<RequestManager>();
  root->AddComponent<AnalyticsManager>();
  auto& ads = root->AddComponent<AdsManager>();
  auto& mmp = root->AddComponent<MmpManager>();
  root->AddComponent<FBManager>();
  root->AddComponent<FirebaseManager>();
  auto& settings = root->AddComponent<SettingManager>();

  // The adapter waits inactive until the mediation SDK is up.
  auto& tenjin = root->CreateChild("TenjinManager");
  // Switched off before the component is added, so TenjinManager never sits on an active object
  // while the template is built.
  tenjin.SetActive(false);
  mmp.tenjinManager = &tenjin.AddComponent<TenjinManager>();

  auto& canvasObject = root->CreateChild("AdsCanvas");
  RectTransform::Ensure(canvasObject);
  canvasObject.AddComponent<engine::ui::Canvas>().SetSortingOrder(28000);
  canvasObject.AddComponent<engine::ui::CanvasScaler>();
  auto& overlay = canvasObject.CreateChild("InterstitialOverlay");
  // Anchors at opposite corners stretch the overlay over its whole parent.
  RectTransform::Ensure(overlay).SetAnchors({0, 0}, {1, 1});
  ads.iInterstitial = &overlay.AddComponent<engine::ui::Image>();
  ads.iInterstitial->SetColor({0, 0, 0, 0.6f});
  auto& banner = canvasObject.CreateChild("BannerBackground");
  auto& rect = RectTransform::Ensure(banner);
  // Both anchors lie on the bottom edge and the pivot is at the bottom centre, so the size delta
  // adds 0 to the parent's width and gives the height: at the 1080 x 1920 reference, a strip 1080
  // wide reaching from 0 up to 140.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, kBannerHeight});
  ads.iBanner = &banner.AddComponent<engine::ui::Image>();
  // The background takes no taps itself.
  ads.iBanner->SetRaycastTarget(false);
  BuildSettingsPanel(*root, settings);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

void RegisterSdkRoot() {
  engine::Resources::Register(ZPConfig::kResourceKey, ConfigAsset);
  engine::Resources::Register("ZPManager", RootTemplate);
  // What the game's screens may bind to their buttons.
  engine::ui::RegisterOperation<SettingManager>("Show", &SettingManager::Show);
  // The name "Show" is used twice; the component type in the template argument tells the two
  // operations apart.
  engine::ui::RegisterOperation<ZPRatePopup>("Show", &ZPRatePopup::Show);
}

// Makes the resources and operations available without adding the startup hook.
void RegisterSdkAssets() {
  RegisterSdkRoot();
  RegisterTranslations();
}

// Assets are registered before the hook is added, so they are in place by the time
// ExecuteZPManager runs.
void RegisterSdk() {
  RegisterSdkAssets();
  engine::platform::AddBeforeFirstSceneHook("Stellkit", &ZPBootstrapper::ExecuteZPManager);
}

}  // namespace Stellkit
