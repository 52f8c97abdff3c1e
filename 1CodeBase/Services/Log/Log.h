#pragma once
#include <string_view>

namespace _1CodeBase::Services::Log {

// The game's logging: information and warnings are dropped, errors reach the engine's error log.
class Log {
 public:
  Log() = delete;

  static void Info(std::string_view) {}
  static void Warning(std::string_view) {}
  static void Error(std::string_view message);
};

}  // namespace _1CodeBase::Services::Log
