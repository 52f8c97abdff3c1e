/*
 * Checks which lines reach a sink and stderr; both are settings of the static Log, so each test
 * sets the stderr switch itself and leaves it off.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::Log;
using engine::LogLevel;
using engine::MemorySink;

TEST(Log, AMemorySinkReceivesEveryLineWithItsLevel) {
  Log::SetStderrEnabled(false);
  auto sink = std::make_shared<MemorySink>();
  Log::AddSink(sink);
  Log::Info("hello");
  Log::Warning("{} of {}", 3, "7");
  // A lone string with braces must come through unchanged, not be parsed as a format.
  Log::Error(std::string("raw {braces}"));
  Log::RemoveSink(sink);
  // The count of three below proves that this line did not reach the removed sink.
  Log::Info("after removal");

  auto lines = sink->Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "hello");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "3 of 7");
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  EXPECT_EQ(lines[2].text, "raw {braces}");
  EXPECT_EQ(sink->Texts(LogLevel::Warning), std::vector<std::string>{"3 of 7"});
  EXPECT_TRUE(sink->Contains("of 7"));
  EXPECT_TRUE(sink->Contains(LogLevel::Error, "braces"));
  EXPECT_FALSE(sink->Contains(LogLevel::Info, "braces"));
  sink->Clear();
  EXPECT_TRUE(sink->Lines().empty());
}

TEST(Log, StderrCanBeSilenced) {
  Log::SetStderrEnabled(true);
  // Capture has to start before the first warning and span both.
  testing::internal::CaptureStderr();
  Log::Warning("loud");
  Log::SetStderrEnabled(false);
  Log::Warning("quiet");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("loud"), std::string::npos) << err;
  EXPECT_EQ(err.find("quiet"), std::string::npos) << err;
}

}  // namespace
