#pragma once
// The device's advertising identifier, asked for asynchronously. The answer may come from another
// thread; callers hand it to the main-thread dispatcher.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

struct AdvertisingIdAnswer {
  std::string id;
  // The user limited ad tracking: the id must not be used.
  bool limited = false;
};

class IAdvertisingId {
 public:
  virtual ~IAdvertisingId() = default;
  virtual void Request(std::function<void(AdvertisingIdAnswer)> onAnswer) = 0;
};

// A desktop has no advertising id: the answer is empty, at once.
class DesktopAdvertisingId : public IAdvertisingId {
 public:
  void Request(std::function<void(AdvertisingIdAnswer)> onAnswer) override { onAnswer({}); }
};

// Tests answer the requests when they like.
class RecordingAdvertisingId : public IAdvertisingId {
 public:
  void Request(std::function<void(AdvertisingIdAnswer)> onAnswer) override { pending.push_back(std::move(onAnswer)); }
  void AnswerAll(const AdvertisingIdAnswer& answer) {
    auto calls = std::move(pending);
    pending.clear();
    for (auto& c : calls) c(answer);
  }
  std::vector<std::function<void(AdvertisingIdAnswer)>> pending;
};

IAdvertisingId& AdvertisingId();
void SetAdvertisingId(std::shared_ptr<IAdvertisingId> source);

}  // namespace engine::platform
