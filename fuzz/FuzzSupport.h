#pragma once
// What every fuzz target shares: a quiet log, one data directory for the whole run, and a way to
// report a broken promise (a crash is a finding; so is a file the game writes but cannot read).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace fuzz {

// Made and selected on first call, removed at exit; the log's stderr output is off from then on.
const std::filesystem::path& DataDirectory();

// Replaces the file with exactly these bytes, making its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Prints the reason and aborts, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

// Collects the log lines of one input.
class LogCapture {
 public:
  LogCapture() { engine::Log::AddSink(_sink); }
  ~LogCapture() { engine::Log::RemoveSink(_sink); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  engine::MemorySink& Sink() { return *_sink; }

 private:
  std::shared_ptr<engine::MemorySink> _sink = std::make_shared<engine::MemorySink>();
};

}  // namespace fuzz
