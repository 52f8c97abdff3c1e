/*
 * Keeps one process-wide event sink and hands it out by reference. It starts as the logging sink,
 * created on first use.
 */
#include "engine/platform/ProgressionAnalytics.h"

#include "engine/log/Log.h"

namespace engine::platform {
namespace {
std::shared_ptr<IProgressionAnalytics>& Current() {
  static std::shared_ptr<IProgressionAnalytics> sdk = std::make_shared<LoggingProgressionAnalytics>();
  return sdk;
}
const char* Name(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value cast from outside the enum.
  return "?";
}
}  // namespace

void LoggingProgressionAnalytics::Initialize() { Log::Info("Progression analytics initialized"); }

void LoggingProgressionAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
  Log::Info("Progression analytics: {} {}", Name(status), progression);
}

IProgressionAnalytics& ProgressionAnalytics() { return *Current(); }

// Null installs a fresh logging sink, so ProgressionAnalytics() can dereference unconditionally.
// Don't hold its reference across this call: the old sink may be destroyed.
void SetProgressionAnalytics(std::shared_ptr<IProgressionAnalytics> sdk) {
  Current() = sdk ? std::move(sdk) : std::make_shared<LoggingProgressionAnalytics>();
}

}  // namespace engine::platform
