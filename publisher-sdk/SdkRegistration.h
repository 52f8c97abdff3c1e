#pragma once
// What the app and the test harness call once at start: the SDK's built-in resources (the root's
// template "ZPManager" and the configuration asset "ZPConfigData") and its before-first-scene hook.
namespace Stellkit {

void RegisterSdkAssets();
// The root's template and the configuration asset alone, without the translation tables and flags.
void RegisterSdkRoot();
// The assets and the hook that makes the root before the first scene loads.
void RegisterSdk();

}  // namespace Stellkit
