#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::Settings {

// The notifications switch. Its state is kept as a preference, so that the reminders are
// scheduled only while it is on and turning it off cancels those already scheduled.
class NotificationsButton : public engine::Component {
 public:
  // Integer preference, 1 on and 0 off; absent means on.
  static constexpr const char* PreferenceKey = "NotificationsOn";
  static bool StoredNotificationsOn();

  bool NotificationsOn() const { return _notificationsOn; }
  // Bound to the switch's buttons in the template.
  void SwitchNotifications();

  engine::Ref<engine::SceneObject> _buttonOn;
  engine::Ref<engine::SceneObject> _buttonOff;

 protected:
  void OnWake() override;

 private:
  void ShowButtons();
  bool _notificationsOn = true;
};

}  // namespace _1CodeBase::Settings
