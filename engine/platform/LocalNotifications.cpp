#include "engine/platform/LocalNotifications.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/clock/TimeText.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataDirectory.h"

namespace engine::platform {
namespace {

std::shared_ptr<ILocalNotifications>& Current() {
  static std::shared_ptr<ILocalNotifications> notifications = std::make_shared<DesktopLocalNotifications>();
  return notifications;
}

}  // namespace

std::string FormatLocalTime(LocalTime time) {
  auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  auto days = std::chrono::floor<std::chrono::days>(seconds);
  std::chrono::year_month_day ymd{days};
  std::chrono::hh_mm_ss hms{seconds - days};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  std::lock_guard lock(_mutex);
  std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
  _channels.push_back(channel);
  Log::Info("Notification channel registered: \"{}\" ({})", channel.id, channel.name);
  Write();
}

int DesktopLocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  std::lock_guard lock(_mutex);
  int id = _nextId++;
  _scheduled.push_back({id, channelId, notification});
  Log::Info("Notification #{} scheduled for {} on \"{}\": {} - {}", id, FormatLocalTime(notification.fireTime),
            channelId, notification.title, notification.text);
  Write();
  return id;
}

void DesktopLocalNotifications::CancelAllNotifications() {
  std::lock_guard lock(_mutex);
  _scheduled.clear();
  Log::Info("Notifications: all scheduled notifications cancelled");
  Write();
}

std::shared_ptr<PermissionRequest> DesktopLocalNotifications::RequestPermission() {
  auto request = std::make_shared<PermissionRequest>();
  request->Complete(PermissionStatus::Allowed);
  Log::Info("Notification permission requested: allowed (desktop)");
  return request;
}

void DesktopLocalNotifications::Write() try {
  auto zone = Clock::Current()->Zone();
  nlohmann::ordered_json file;
  file["timeZone"] = zone.Name();
  file["channels"] = nlohmann::ordered_json::array();
  for (const auto& c : _channels)
    file["channels"].push_back({{"id", c.id},
                                {"name", c.name},
                                {"description", c.description},
                                {"importance", static_cast<int>(c.importance)}});
  file["notifications"] = nlohmann::ordered_json::array();
  for (const auto& s : _scheduled) {
    const auto& n = s.notification;
    file["notifications"].push_back({{"id", s.id},
                                     {"channel", s.channelId},
                                     {"fireTime", FormatLocalTime(n.fireTime)},
                                     {"fireTimeUtc", FormatUtcTime(zone.ToUtc(n.fireTime))},
                                     {"title", n.title},
                                     {"text", n.text},
                                     {"smallIcon", n.smallIcon},
                                     {"largeIcon", n.largeIcon}});
  }
  AtomicWriteFile(ResolveDataPath(kFileName), file.dump(2) + "\n");
} catch (const std::exception& e) {
  // The schedule stays in memory; only its file is missing.
  Log::Error("Could not write {}: {}", kFileName, e.what());
}

ILocalNotifications& LocalNotifications() { return *Current(); }

void SetLocalNotifications(std::shared_ptr<ILocalNotifications> notifications) {
  Current() = notifications ? std::move(notifications) : std::make_shared<DesktopLocalNotifications>();
}

}  // namespace engine::platform
