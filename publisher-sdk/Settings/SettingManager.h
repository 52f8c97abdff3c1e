#pragma once
// The SDK's settings panel: version label, language chooser, privacy and close buttons. Two quick
// taps on the version open the debug window, in test builds only.
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher-sdk/Core/BaseManager.h"
#include "publisher-sdk/I18n/LangSelector.h"
#include "publisher-sdk/Settings/SettingsDebugWindow.h"

#include <limits>
#include <vector>

namespace Stellkit {

class SettingManager : public BaseManager {
 public:
  // Taps on the version closer than this open the debug window.
  static constexpr double kDoubleTapSeconds = 0.3;

  SettingManager() = default;
  SettingManager(const SettingManager& o)
      : BaseManager(o), content(o.content), bClose(o.bClose), bCloseBlackBG(o.bCloseBlackBG), bDataPrivacy(o.bDataPrivacy),
        panelBts(o.panelBts), bLang(o.bLang), langsContent(o.langsContent), langSelectors(o.langSelectors),
        tVersion(o.tVersion), bVersion(o.bVersion), debugWindow(o.debugWindow) {}

  // Editor data.
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::ui::Button> bClose, bCloseBlackBG, bDataPrivacy;
  engine::Ref<engine::SceneObject> panelBts;
  engine::Ref<engine::ui::Button> bLang;
  engine::Ref<engine::SceneObject> langsContent;
  std::vector<engine::Ref<LangSelector>> langSelectors;
  engine::Ref<engine::ui::Text> tVersion;
  engine::Ref<engine::ui::Button> bVersion;
  engine::Ref<SettingsDebugWindow> debugWindow;

  // Shows the panel with the language list closed.
  void Show();
  void InitLangs();
  // What a tap on the version does.
  void OnVersionTapped();

 protected:
  void OnWake() override;
  void OnFirstFrame() override;

 private:
  void ShowCurrentFlag();

  // Unscaled seconds of the last tap; none yet, so a first tap never opens the window.
  double _versionLastClick = -std::numeric_limits<double>::infinity();
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Stellkit
