/*
 * Keeps the notifications flag, two scene objects and a stored preference in step. Waking takes
 * the flag from the preference; a switch flips it, shows it, stores it and, when it is now off,
 * cancels what is scheduled.
 */
#include "1CodeBase/Settings/NotificationsButton.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Operations.h"

namespace _1CodeBase::Settings {
namespace {
// Initialising this constant registers the method under the name by which a template can bind it.
const bool kOperations = engine::ui::RegisterOperation("SwitchNotifications", &NotificationsButton::SwitchNotifications);
}  // namespace

// A stored value other than 0 counts as on.
bool NotificationsButton::StoredNotificationsOn() { return engine::Preferences::GetInt(PreferenceKey, 1) != 0; }

void NotificationsButton::SwitchNotifications() {
  (void)kOperations;
  _notificationsOn = !_notificationsOn;
  ShowButtons();
  engine::Preferences::SetInt(PreferenceKey, _notificationsOn ? 1 : 0);
  engine::Preferences::Save();
  // Turning them on schedules nothing by itself: the reminders are set up once, at the calendar's
  // first claim.
  if (!_notificationsOn) engine::platform::LocalNotifications().CancelAllNotifications();
}

void NotificationsButton::OnWake() {
  _notificationsOn = StoredNotificationsOn();
  ShowButtons();
}

void NotificationsButton::ShowButtons() {
  if (auto* on = _buttonOn.Get()) on->SetActive(_notificationsOn);
  if (auto* off = _buttonOff.Get()) off->SetActive(!_notificationsOn);
}

}  // namespace _1CodeBase::Settings
