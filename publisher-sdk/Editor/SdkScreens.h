#pragma once
// Editor data of the SDK's screens: the settings panel with its debug window (under the root's
// template), the rate popup (for the game's rate-us panel), and the translation tables and flags.
#include "engine/core/SceneObject.h"

namespace Stellkit {

class SettingManager;
class ZPRatePopup;

// The panel's canvas and the debug window under `root`, wired into `settings`.
void BuildSettingsPanel(engine::SceneObject& root, SettingManager& settings);
// A five-star popup under `parent` (saved switched off); the game's panel shows it.
ZPRatePopup& BuildRatePopup(engine::SceneObject& parent);
// "I18n/<code>", "I18nBase/<code>" and "Sprites/I18n/<code>".
void RegisterTranslations();

}  // namespace Stellkit
