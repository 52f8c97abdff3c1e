#pragma once
// The operating system's local notifications: channels, notifications scheduled for a wall-clock
// fire time on a channel, and the runtime permission to post them. The desktop build keeps the
// schedule in "scheduled-notifications.json" under the data directory and logs every change;
// tests use the recording fake and answer the permission request themselves. Like the system's,
// the desktop schedule outlives the process: a new run adds to the file it finds.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock/Clock.h"

namespace engine::platform {

// The platform's importance scale.
enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  // The device's local wall time.
  LocalTime fireTime{};
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  Notification notification;
};

enum class PermissionStatus { RequestPending, Allowed, Denied };

// One runtime permission request: pending until the player (or a test) answers. Safe to answer
// from another thread; the game polls it on the main thread.
class PermissionRequest {
 public:
  PermissionStatus Status() const { return _status; }
  void Complete(PermissionStatus status) { _status = status; }

 private:
  std::atomic<PermissionStatus> _status{PermissionStatus::RequestPending};
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // The new notification's id.
  virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
  virtual void CancelAllNotifications() = 0;
  // Shows the system dialog.
  virtual std::shared_ptr<PermissionRequest> RequestPermission() = 0;
};

class DesktopLocalNotifications : public ILocalNotifications {
 public:
  static constexpr const char* kFileName = "scheduled-notifications.json";

  void RegisterChannel(const NotificationChannel& channel) override;
  int SendNotification(const Notification& notification, const std::string& channelId) override;
  void CancelAllNotifications() override;
  // Nobody to ask on the desktop: allowed at once.
  std::shared_ptr<PermissionRequest> RequestPermission() override;

 private:
  // Takes what an earlier run left in the file, once.
  void LoadOnce();
  void Write();

  std::mutex _mutex;
  bool _loaded = false;
  std::vector<NotificationChannel> _channels;
  std::vector<ScheduledNotification> _scheduled;
  int _nextId = 1;
};

// Records what the game asked for. A permission request stays pending until the test completes it,
// unless `permissionAnswer` is set, which answers every request at once.
class RecordingLocalNotifications : public ILocalNotifications {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  int SendNotification(const Notification& notification, const std::string& channelId) override {
    scheduled.push_back({static_cast<int>(scheduled.size()) + 1, channelId, notification});
    return scheduled.back().id;
  }
  void CancelAllNotifications() override {
    scheduled.clear();
    ++cancelAllCalls;
  }
  std::shared_ptr<PermissionRequest> RequestPermission() override {
    auto request = std::make_shared<PermissionRequest>();
    if (permissionAnswer) request->Complete(*permissionAnswer);
    permissionRequests.push_back(request);
    return request;
  }

  std::optional<PermissionStatus> permissionAnswer;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<std::shared_ptr<PermissionRequest>> permissionRequests;
  int cancelAllCalls = 0;
};

// "yyyy-MM-dd HH:mm:ss" of a wall time (the schedule file and the log).
std::string FormatLocalTime(LocalTime time);
// The same form back; nullopt for anything else.
std::optional<LocalTime> ParseLocalTime(std::string_view text);

ILocalNotifications& LocalNotifications();
// nullptr restores the desktop implementation.
void SetLocalNotifications(std::shared_ptr<ILocalNotifications> notifications);

}  // namespace engine::platform
