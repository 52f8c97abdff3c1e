#pragma once
// A fresh engine per test, a quiet log read through a memory sink, and a component that records
// its lifecycle calls as "Name.OnWake" into a shared call log.
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine_test {

using CallLog = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(std::string name, CallLog* log, bool frames = false) : name(std::move(name)), log(log), frames(frames) {}

  std::string name;
  CallLog* log;
  bool frames;                                  // also record OnFrame (not late or fixed steps)
  std::function<void(Recorder&)> onFrame;      // runs after OnFrame is recorded
  std::function<void(Recorder&)> onFirstFrame;

 protected:
  void Add(const std::string& what) { log->push_back(name + "." + what); }
  void OnWake() override { Add("OnWake"); }
  void OnEnabled() override { Add("OnEnabled"); }
  void OnFirstFrame() override {
    Add("OnFirstFrame");
    if (onFirstFrame) onFirstFrame(*this);
  }
  void OnFrame() override {
    if (frames) Add("OnFrame");
    if (onFrame) onFrame(*this);
  }
  void OnDisabled() override { Add("OnDisabled"); }
  void OnDestroyed() override { Add("OnDestroyed"); }
  void OnFocusChanged(bool hasFocus) override { Add(std::string("OnFocusChanged(") + (hasFocus ? "1)" : "0)")); }
  void OnPauseChanged(bool paused) override { Add(std::string("OnPauseChanged(") + (paused ? "1)" : "0)")); }
  void OnQuit() override { Add("OnQuit"); }
};

// Pause and quit flush the preferences: each test keeps them in a fresh directory of its own.
using TempDataDirectory = engine::TemporaryDataDirectory;

// Members are public so table cases can drive the engine through the fixture.
class EngineTest : public ::testing::Test {
 public:
  EngineTest() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::AddSink(log);
  }
  ~EngineTest() override {
    engine::Log::RemoveSink(log);
    engine::SetUnobservedFailureHandler(nullptr);
  }

  void Mark(std::string what) { calls.push_back(std::move(what)); }
  // Steps n frames, marking each one in the call log.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      calls.push_back("frame");
      driver.Step();
    }
  }
  engine::SceneObject& Make(std::string name, engine::SceneObject* parent = nullptr) {
    return engine::SceneObject::Create(std::move(name), parent);
  }
  Recorder& Rec(engine::SceneObject& o, std::string name, bool frames = false) {
    return o.AddComponent<Recorder>(std::move(name), &calls, frames);
  }

  // Declared before the engine: teardown may still resume code that writes here.
  TempDataDirectory dataDirectory;
  CallLog calls;
  std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
  engine::Engine eng;
  engine::HeadlessDriver driver{eng, 1.0f / 60.0f};
};

}  // namespace engine_test
