#include "engine/tween/TweenRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {
namespace {

// One runner per engine; an entry leaves with its runner, before its engine's memory is freed,
// so a later engine at the same address never finds a stale one.
std::vector<std::pair<const Engine*, TweenRunner*>>& Registry() {
  static std::vector<std::pair<const Engine*, TweenRunner*>> registry;
  return registry;
}

TweenRunner* Find(const Engine* engine) {
  for (auto& [e, r] : Registry())
    if (e == engine) return r;
  return nullptr;
}

}  // namespace

TweenRunner::TweenRunner(Engine& engine) : _engine(engine) { Registry().emplace_back(&engine, this); }

TweenRunner::~TweenRunner() {
  std::erase_if(Registry(), [this](auto& e) { return e.second == this; });
  // Handles may outlive the engine: they see dead tweens that hold nothing.
  for (auto& c : _roots) {
    c->alive = false;
    c->runner = nullptr;
    c->Release();
  }
}

TweenRunner& TweenRunner::Current() {
  Engine& engine = Engine::Current();
  if (TweenRunner* r = Find(&engine)) return *r;
  auto runner = std::make_shared<TweenRunner>(engine);
  // The frame loop owns the runner: it goes when the engine drops its systems.
  engine.AddSystem(FramePhase::Tweens, [runner] { runner->Update(); }).Detach();
  return *runner;
}

TweenRunner* TweenRunner::CurrentOrNull() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? Find(engine) : nullptr;
}

void TweenRunner::Add(std::shared_ptr<tween_detail::Core> core) { _roots.push_back(std::move(core)); }

void TweenRunner::Update() {
  const TimeState& time = _engine.Time();
  const double scaled = time.deltaTime;
  const double unscaled = time.unscaledDeltaTime;
  const std::size_t n = _roots.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The vector may grow meanwhile; the core itself stays put.
    tween_detail::Core* c = _roots[i].get();
    if (!c->alive || c->parent) continue;
    try {
      c->Step(c->unscaled ? unscaled : scaled);
    } catch (const std::exception& e) {
      Log::Error("A tween failed and was killed: {}", e.what());
      c->alive = false;
    }
  }
  Compact();
}

void TweenRunner::Compact() {
  std::erase_if(_roots, [](const std::shared_ptr<tween_detail::Core>& c) {
    if (c->parent) return true;  // now played by its sequence
    if (c->alive) return false;
    c->Release();
    return true;
  });
}

int TweenRunner::Kill(const EngineObject& target) {
  // An object stands for its transform and components too: a tween made on any of them is its.
  std::vector<const LifeToken*> keys{target.Token().get()};
  if (auto* object = dynamic_cast<const SceneObject*>(&target)) {
    keys.push_back(object->GetTransform().Token().get());
    for (auto& c : object->Components()) keys.push_back(c->Token().get());
  }
  int killed = 0;
  const std::size_t n = _roots.size();
  for (std::size_t i = 0; i < n; ++i) {
    tween_detail::Core* c = _roots[i].get();
    if (!c->alive || c->parent || !c->Matches(keys)) continue;
    c->Kill(false);
    ++killed;
  }
  return killed;
}

std::size_t TweenRunner::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(_roots.begin(), _roots.end(), [](auto& c) { return c->alive && !c->parent; }));
}

}  // namespace engine
