// Hot paths of the engine core: the frame loop, instantiation, event raises, task resumptions.
#include "engine/async/Awaitables.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times engine frames, template instantiation, event raises and coroutine resumptions. Where an
// engine is needed, it is constructed before the objects and tasks, because creating them takes no
// engine argument. The frame benchmarks run one untimed step first, so the timed loop repeats a
// settled frame with the same delta. Instantiation alternates timed copying with untimed cleanup,
// while the task benchmark derives its cost from a count that the coroutines keep.
constexpr float kFrame = 1.0f / 60.0f;

void Quiet() { engine::Log::SetStderrEnabled(false); }

class Mover : public engine::Component {
 protected:
  void OnFrame() override {
    auto& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.01f, 0.0f, 0.0f));
  }
};

class Counter : public engine::Component {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
  // Makes the count observable, so the increments in OnFrame cannot be dropped, and gives this
  // component a second per-frame phase.
  void OnLateFrame() override { benchmark::DoNotOptimize(frames); }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
  Quiet();
  engine::Engine eng;
  for (int i = 0; i < 1000; ++i) {
    auto& o = engine::SceneObject::Create("O");
    o.AddComponent<Mover>();
    o.AddComponent<Counter>();
  }
  eng.Step(kFrame);  // past every OnFirstFrame
  for (auto _ : state) eng.Step(kFrame);
  // Items are components, 1000 objects times 2, not callbacks: Counter overrides two phases and
  // Mover one.
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

// Components that take part in no per-frame phase (data holders, lifecycle-only ones).
class Idle : public engine::Component {
 public:
  int value = 0;

 protected:
  void OnEnabled() override { ++value; }
};

void BM_FrameOfIdleObjects(benchmark::State& state) {
  Quiet();
  engine::Engine eng;
  for (int i = 0; i < 1000; ++i) engine::SceneObject::Create("O").AddComponent<Idle>();
  eng.Step(kFrame);
  for (auto _ : state) eng.Step(kFrame);
}
BENCHMARK(BM_FrameOfIdleObjects)->Unit(benchmark::kMicrosecond);

class Link : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> root;
  engine::Ref<Counter> counter;
};

// A root, three children, eight grandchildren: twelve objects with references inside the tree.
std::shared_ptr<engine::ObjectTemplate> TwelveObjectTemplate() {
  return engine::ObjectTemplate::Build([] {
    auto root = std::make_unique<engine::SceneObject>("Root");
    root->AddComponent<Counter>();
    int grandchildren = 0;
    for (int c = 0; c < 3; ++c) {
      auto& child = root->CreateChild("Child");
      child.AddComponent<Mover>();
      // The shared total caps the leaves: the three children get 3, 3 and 2, which makes 8, and 1
      // + 3 + 8 gives the twelve objects.
      for (int g = 0; g < 3 && grandchildren < 8; ++g, ++grandchildren) {
        auto& leaf = child.CreateChild("Leaf");
        auto& link = leaf.AddComponent<Link>();
        link.root = root.get();
        // Found only because the root received its Counter before this loop began.
        link.counter = root->GetComponent<Counter>();
      }
    }
    return root;
  });
}

void BM_InstantiateTwelveObjectTemplate(benchmark::State& state) {
  Quiet();
  engine::Engine eng;
  auto tpl = TwelveObjectTemplate();
  std::vector<engine::SceneObject*> copies;
  // Reserved for a whole batch, and clear() keeps the capacity, so push_back never reallocates
  // inside the timed part.
  copies.reserve(512);
  for (auto _ : state) {
    copies.push_back(&eng.Instantiate(*tpl));
    // Caps the live copies at 512, so later iterations do not run in an ever larger scene. The
    // pointers are dropped before the step that frees their objects.
    if (copies.size() == 512) {
      state.PauseTiming();
      for (auto* c : copies) eng.DestroyNow(*c);
      copies.clear();
      eng.Step(kFrame);  // frees them
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTwelveObjectTemplate)->Unit(benchmark::kMicrosecond);

struct Publisher {
  engine::Event<Publisher, int> ev;
  void Raise(int v) { ev.Raise(v); }
};

void BM_EventRaiseTenHandlers(benchmark::State& state) {
  Publisher counter;
  auto& ev = counter.ev;
  int sum = 0;
  std::vector<engine::Subscription> subs;
  for (int i = 0; i < 10; ++i) subs.push_back(ev.Subscribe([&sum](int v) { sum += v; }));
  int i = 0;
  for (auto _ : state) {
    counter.Raise(++i);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EventRaiseTenHandlers);

// Never finishes by itself. The coroutine keeps a reference to the counter, so the caller's
// variable must outlive the task.
engine::Task<void> FrameLoop(bool useDelay, long& resumptions) {
  for (;;) {
    if (useDelay) co_await engine::Delay(0.0f);
    else co_await engine::NextFrame();
    ++resumptions;
  }
}

// Per resumption: a frame with `tasks` looping tasks, divided by the tasks.
void BM_TaskResumption(benchmark::State& state) {
  Quiet();
  const bool useDelay = state.range(0) != 0;
  const int tasks = static_cast<int>(state.range(1));
  long resumptions = 0;
  {
    // The inner scope destroys the engine while the counter the tasks refer to is still alive.
    engine::Engine eng;
    for (int i = 0; i < tasks; ++i) FrameLoop(useDelay, resumptions).Forget();
    for (auto _ : state) eng.Step(kFrame);
    // The rate divides the count by elapsed time and the inversion turns that into seconds per
    // resumption: 100000 resumptions in 0.01 s report 100 ns.
    state.counters["per_resumption"] = benchmark::Counter(static_cast<double>(resumptions),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
}
// With a single task the frame's fixed cost dominates the figure; with 1000 it is spread thin,
// which leaves NextFrame and Delay(0) comparable.
BENCHMARK(BM_TaskResumption)->ArgNames({"delay0", "tasks"})->Args({0, 1})->Args({0, 1000})->Args({1, 1000});

}  // namespace
