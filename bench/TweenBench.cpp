// One frame of the tween runner with 200 endless tweens playing (target: under 20 us).
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times TweenRunner::Update by itself, without the rest of the engine frame. The load is 150
// transform tweens, split evenly between move, scale and rotation, and 50 float tweens, all
// looping without end so the count holds however long the timing runs.
void BM_TweenUpdate200(benchmark::State& state) {
  engine::Engine eng;
  std::vector<float> values(50, 0.0f);
  for (int i = 0; i < 150; ++i) {
    auto& o = engine::SceneObject::Create("Tweened");
    auto& t = o.GetTransform();
    switch (i % 3) {
      case 0:
        engine::Tween::LocalMoveX(t, 3.0f, 2.0f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
        break;
      case 1: engine::Tween::Scale(t, 1.5f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo); break;
      default:
        engine::Tween::LocalRotate(t, {0, 360, 0}, 1.5f, engine::RotateMode::LocalAxisAdd)
            .SetLoops(-1)
            .SetEase(engine::Ease::Linear);
        break;
    }
  }
  // Getter and setter refer to the vector's element itself, so the vector is sized up front and
  // must not reallocate while these tweens run.
  for (auto& v : values)
    engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
  eng.Step(1.0f / 60.0f);  // a real frame: every tween started and the frame delta is set
  engine::TweenRunner& runner = engine::TweenRunner::Current();
  if (runner.ActiveCount() != 200) state.SkipWithError("expected 200 running tweens");
  for (auto _ : state) {
    runner.Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TweenUpdate200)->Unit(benchmark::kMicrosecond);

}  // namespace
