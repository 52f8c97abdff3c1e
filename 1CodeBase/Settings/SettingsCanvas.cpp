/*
 * Opens and closes the settings panel from two buttons, raising the toggle event with true or
 * false. Waking connects the buttons and also ties the open button to the level's course: entering
 * the shields trigger hides it, and the next level initialized shows it again.
 */
#include "1CodeBase/Settings/SettingsCanvas.h"

#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "engine/platform/Application.h"
#include "publisher-sdk/Core/ZPConfig.h"

namespace _1CodeBase::Settings {

std::string SettingsCanvas::VersionText() {
  return "v" + engine::platform::Application::Version() + " sdk v" + std::string(Stellkit::ZPConfig::VERSION);
}

// The event is raised even if there is no panel or it is already open, so listeners may get true
// twice running.
void SettingsCanvas::OpenPanel() {
  if (auto* panel = _settingsPanel.Get()) panel->SetActive(true);
  OnSettingsToggled.Raise(true);
}

void SettingsCanvas::ClosePanel() {
  if (auto* panel = _settingsPanel.Get()) panel->SetActive(false);
  OnSettingsToggled.Raise(false);
}

void SettingsCanvas::OnWake() {
  if (auto* open = _openButton.Get()) _openClicked = open->OnClick().AddListener([this] { OpenPanel(); });
  if (auto* close = _closeButton.Get()) _closeClicked = close->OnClick().AddListener([this] { ClosePanel(); });
  _shieldsEntered =
      GameLogic::FinishLogic::ShieldsTrigger::OnShieldsTriggerEntered.Subscribe([this] { ShowOpenButton(false); });
  _levelInitialized =
      GameLogic::LevelLogic::Level::OnLevelInitialized.Subscribe([this](GameLogic::LevelLogic::Level*) {
        ShowOpenButton(true);
      });
  if (auto* text = _versionText.Get()) text->SetText(VersionText());
}

// Affects the button alone; a panel that is already open stays open.
void SettingsCanvas::ShowOpenButton(bool show) {
  if (auto* open = _openButton.Get()) open->Object().SetActive(show);
}

}  // namespace _1CodeBase::Settings
