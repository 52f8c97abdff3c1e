#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Settings {

// The settings screen: opens and closes its panel, hides the open button from the finish's shields
// until the next level, and shows the game's and the SDK's versions.
class SettingsCanvas : public engine::Component {
 public:
  static inline engine::StaticEvent<SettingsCanvas, bool> OnSettingsToggled;

  // "v" + the game's version + " sdk v" + the SDK's version.
  static std::string VersionText();

  void OpenPanel();
  void ClosePanel();

  engine::Ref<engine::SceneObject> _settingsPanel;
  engine::Ref<engine::ui::Button> _openButton;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Text> _versionText;

 protected:
  void OnWake() override;

 private:
  void ShowOpenButton(bool show);

  engine::Subscription _openClicked, _closeClicked, _shieldsEntered, _levelInitialized;
};

}  // namespace _1CodeBase::Settings
