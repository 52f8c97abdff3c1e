#pragma once
// The testers' hidden debug window: an access check asked once per installation, then tools: the
// ad-mediation debugger, a chooser that forces the A/B sample (the next start runs as a fresh
// installation in it), value inputs for the interstitial cooldown and the time scale, and buttons
// that game code adds.
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Stellkit {

class SettingsDebugWindow : public engine::Component {
 public:
  using CurrentValueSetter = std::function<std::string()>;
  // Throws when the text is not acceptable: the value input then stays open and the error is logged.
  using InputAction = std::function<void(const std::string&)>;

  SettingsDebugWindow() = default;
  SettingsDebugWindow(const SettingsDebugWindow& other);

  // Editor data.
  engine::Ref<engine::SceneObject> pwdPopup;
  engine::Ref<engine::ui::InputField> pwdInput;
  engine::Ref<engine::ui::Button> bPwdCancel, bPwdOk;
  engine::Ref<engine::SceneObject> cheatsWindow;
  engine::Ref<engine::ui::Button> bClose;
  std::shared_ptr<engine::ObjectTemplate> pfDebugButton;
  engine::Ref<engine::SceneObject> cheatsContent;
  engine::Ref<engine::ui::Button> bMaxDebugger, bChooseAB;
  engine::Ref<engine::SceneObject> abInputWindow;
  engine::Ref<engine::ui::Dropdown> abDropdown;
  engine::Ref<engine::ui::Button> bAbCancel, bAbOk;
  engine::Ref<engine::SceneObject> customInputWindow;
  engine::Ref<engine::ui::InputField> customInput;
  engine::Ref<engine::ui::Button> bInputCancel, bInputOk;

  // Null when the SDK's settings panel is not there.
  static engine::ui::Button* AddInputCustomDebug(const std::string& buttonTitle, InputAction onValidate, CurrentValueSetter currentValue);
  static engine::ui::Button* AddDirectCustomDebug(const std::string& buttonTitle, std::function<void()> onClick);

  void Init();
  bool IsPasswordValid() const;
  engine::ui::Button* CreateButton(const std::string& buttonTitle);
  void SetupCustomWindow(engine::ui::Button& button, InputAction onValidate, CurrentValueSetter currentValue);
  void Reset();

  // A finite number in the invariant form ("2.5", never "2,5"); throws otherwise.
  static float ParseNumber(const std::string& text);

 protected:
  void OnEnabled() override { Reset(); }

 private:
  static SettingsDebugWindow* Current();
  void InitAbChooser();
  void ValidateInput();
  void SetInputColor(const glm::vec4& color);

  InputAction _currentInputAction;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Stellkit
