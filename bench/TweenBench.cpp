/*
 * Times single engine steps of 1/60 s while many tweens run. A manual clock and a fixed seed keep
 * runs alike, and all tweens are set up before timing starts. The tweens write into local vectors
 * through captured references, so those vectors must not grow once the loops below have begun.
 */
#include "engine/Clock.hpp"
#include "engine/Engine.hpp"
#include "engine/tween/Tweens.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweens;

// One frame of a busy screen: 1,000 value tweens in flight plus a 30-step sequence of
// moves, intervals and callbacks. Everything loops, so every frame does the same work.
void BM_TweenFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 1;
    engine::Engine engine(options);
    engine.Step(1.0 / 60.0);

    std::vector<float> values(1000);
    for (std::size_t i = 0; i < values.size(); ++i) {
        float& value = values[i];
        // Durations run from 0.5 s (i % 7 = 0) to 1.1 s (i % 7 = 6), so the tweens do not all turn
        // round on the same frame.
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                   0.5f + static_cast<float>(i % 7) * 0.1f)
            .SetEase(i % 2 == 0 ? Ease::OutQuad : Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    std::vector<engine::Vector2> points(10);
    int calls = 0;
    engine::tween::Sequence sequence = Tweens::NewSequence();
    for (int step = 0; step < 10; ++step) {
        engine::Vector2& point = points[static_cast<std::size_t>(step)];
        // Ten rounds of three entries, 0.12 s each, make one pass of 1.2 s, or about 72 frames.
        sequence
            .Append(Tweens::To([&point] { return point; }, [&point](engine::Vector2 v) { point = v; },
                               engine::Vector2{100, 50}, 0.1f))
            .AppendInterval(0.02f)
            .AppendCallback([&calls] { ++calls; });
    }
    sequence.SetLoops(-1);

    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(calls);
    state.SetLabel("ns per frame");
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kNanosecond);

} // namespace
