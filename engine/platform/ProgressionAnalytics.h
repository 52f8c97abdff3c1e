#pragma once
// Stand-in for the progression-analytics SDK: level start, complete and fail events.
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

enum class ProgressionStatus { Start, Complete, Fail };

class IProgressionAnalytics {
 public:
  virtual ~IProgressionAnalytics() = default;
  virtual void Initialize() = 0;
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

// The desktop build writes the events to the engine log.
class LoggingProgressionAnalytics : public IProgressionAnalytics {
 public:
  void Initialize() override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override;
};

// Tests read what the game sent.
class RecordingProgressionAnalytics : public IProgressionAnalytics {
 public:
  struct Event {
    ProgressionStatus status;
    std::string progression;
  };
  void Initialize() override { ++initializeCalls; }
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override {
    events.push_back({status, progression});
  }
  int initializeCalls = 0;
  std::vector<Event> events;
};

IProgressionAnalytics& ProgressionAnalytics();
void SetProgressionAnalytics(std::shared_ptr<IProgressionAnalytics> sdk);

}  // namespace engine::platform
