/*
 * Keeps the desktop's channels and scheduled notifications in memory and mirrors them to a JSON
 * file. Each change takes the mutex, loads the file on first use, edits the lists and rewrites the
 * whole file through Write. LoadOnce has to come before the edit, since a rewrite without it would
 * erase an earlier run's schedule. Fire times are stored as local wall time, which LoadOnce reads
 * back, next to a UTC form that it ignores.
 */
#include "engine/platform/LocalNotifications.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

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
  // Floor rounds towards the past, so fractions of a second are dropped and times before 1970
  // still split correctly: one second before the epoch becomes the previous day at 23:59:59.
  auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  auto days = std::chrono::floor<std::chrono::days>(seconds);
  std::chrono::year_month_day ymd{days};
  std::chrono::hh_mm_ss hms{seconds - days};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

// Checks the shape character by character, then reads the numbers, then checks their ranges.
// "2024-02-30 10:00:00" passes the first two steps and fails the last, because ymd.ok() knows the
// length of each month.
std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  std::string copy(text);
  if (copy.size() != 19) return std::nullopt;
  for (std::size_t i = 0; i < copy.size(); ++i) {
    // Here '0' stands for any digit; the other values must match exactly.
    const char expected = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
    // The digit test matters because %d alone would also take signs and leading blanks.
    if (expected == '0' ? !std::isdigit(static_cast<unsigned char>(copy[i])) : copy[i] != expected) return std::nullopt;
  }
  // Six means that all the fields were read and %c found nothing after the seconds.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                  std::chrono::day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  return LocalTime{std::chrono::local_days{ymd} + std::chrono::hours{h} + std::chrono::minutes{mi} +
                   std::chrono::seconds{s}};
}

// The caller must hold _mutex.
void DesktopLocalNotifications::LoadOnce() {
  if (_loaded) return;
  // Set before reading, so a missing or unreadable file is not tried again in this run; the next
  // change writes a new one in its place.
  _loaded = true;
  std::ifstream in(ResolveDataPath(kFileName));
  if (!in) return;
  try {
    auto file = nlohmann::json::parse(in);
    for (const auto& c : file.at("channels"))
      _channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                           c.at("description").get<std::string>(), static_cast<Importance>(c.at("importance").get<int>())});
    for (const auto& n : file.at("notifications")) {
      auto fire = ParseLocalTime(n.at("fireTime").get<std::string>());
      // One bad fire time rejects the whole file: the handler below also clears the channels and
      // notifications already taken.
      if (!fire) throw std::invalid_argument("bad fire time " + n.at("fireTime").get<std::string>());
      int id = n.at("id").get<int>();
      _scheduled.push_back({id, n.at("channel").get<std::string>(),
                            {n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                             n.at("smallIcon").get<std::string>(), n.at("largeIcon").get<std::string>(), *fire}});
      // New ids continue after the highest one in the file: stored ids 3 and 7 make the next 8. An
      // empty list leaves the counter at 1.
      _nextId = std::max(_nextId, id + 1);
    }
  } catch (const std::exception& e) {
    _channels.clear();
    _scheduled.clear();
    Log::Warning("{} is unreadable ({}); starting a new schedule", kFileName, e.what());
  }
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  std::lock_guard lock(_mutex);
  LoadOnce();
  // Removing the old entry first keeps one channel per id; registering again replaces its details
  // and moves it to the end.
  std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
  _channels.push_back(channel);
  Log::Info("Notification channel registered: \"{}\" ({})", channel.id, channel.name);
  Write();
}

int DesktopLocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  std::lock_guard lock(_mutex);
  LoadOnce();
  int id = _nextId++;
  _scheduled.push_back({id, channelId, notification});
  Log::Info("Notification #{} scheduled for {} on \"{}\": {} - {}", id, FormatLocalTime(notification.fireTime),
            channelId, notification.title, notification.text);
  Write();
  return id;
}

void DesktopLocalNotifications::CancelAllNotifications() {
  std::lock_guard lock(_mutex);
  LoadOnce();
  // The id counter is left alone, so ids are not reused within a run.
  _scheduled.clear();
  Log::Info("Notifications: all scheduled notifications cancelled");
  Write();
}

std::shared_ptr<PermissionRequest> DesktopLocalNotifications::RequestPermission() {
  auto request = std::make_shared<PermissionRequest>();
  // Completed before it is returned, so the caller's first poll already sees Allowed.
  request->Complete(PermissionStatus::Allowed);
  Log::Info("Notification permission requested: allowed (desktop)");
  return request;
}

// The caller must hold _mutex. The try block spans the whole function, so a failure in the zone
// lookup or the conversion is logged just like a failed write. Since both lists are written in
// full each time, the next successful call also saves what a failed one missed.
void DesktopLocalNotifications::Write() try {
  auto zone = Clock::Current()->Zone();
  // The ordered type keeps keys in insertion order; plain nlohmann::json would sort them by name.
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
    // The UTC time is worked out again for each entry on every write, so it follows a change of
    // zone while the wall time stays the same.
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
