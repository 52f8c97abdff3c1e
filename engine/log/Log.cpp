/*
 * Sends each log line to stderr through spdlog and to the registered sinks. The process-wide state
 * is created on first use, and its mutex guards the sink list and the stderr flag. Write copies
 * both under that lock and delivers after releasing it, so lines from several threads may reach a
 * sink in either order. MemorySink has a mutex of its own because such deliveries can overlap.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool stderrEnabled = true;
  std::shared_ptr<spdlog::logger> stderrLogger;

  LogState() {
    stderrLogger = std::make_shared<spdlog::logger>("engine", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    stderrLogger->set_pattern("[%l] %v");
    stderrLogger->set_level(spdlog::level::info);
  }
};

// A function-local static is built on the first call, thread-safely, so logging also works while
// other static objects are being constructed.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void MemorySink::Write(const LogLine& line) {
  std::lock_guard lock(_mutex);
  _lines.push_back(line);
}

// Returns a copy, since a reference would be read after the lock is gone.
std::vector<LogLine> MemorySink::Lines() const {
  std::lock_guard lock(_mutex);
  return _lines;
}

std::vector<std::string> MemorySink::Texts(LogLevel level) const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> out;
  for (const auto& l : _lines)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool MemorySink::Contains(const std::string& fragment) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool MemorySink::Contains(LogLevel level, const std::string& fragment) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

void MemorySink::Clear() {
  std::lock_guard lock(_mutex);
  _lines.clear();
}

void Log::Write(LogLevel level, std::string text) {
  auto& s = State();
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool toStderr;
  {
    // Sinks run outside this lock, so a sink may add or remove sinks without deadlocking on the
    // non-recursive mutex. The copied pointers keep each sink alive until the call ends, so one
    // removed meanwhile can still receive this line.
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
    toStderr = s.stderrEnabled;
  }
  LogLine line{level, std::move(text)};
  // The text is passed as an argument, so braces inside it are not read as format fields.
  if (toStderr) s.stderrLogger->log(ToSpd(level), "{}", line.text);
  for (auto& sink : sinks) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(State().mutex);
  auto& v = State().sinks;
  // Drops every registration of the sink; one added twice receives each line twice until then.
  v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

}  // namespace engine
