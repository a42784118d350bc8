// 10,000 running tweens: time per tween update, and heap allocations in a steady-state
// frame (every tween loops forever, so nothing is made or freed).

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"

namespace {

namespace tw = platform::tween;

// The same 10,000 endless tweens are measured in two ways: the tween service called alone, for one
// kind at a time or mixed, and whole world frames with the mix. Comparing the mixed phase with the
// whole frame shows what the rest of the world costs for that many objects.
constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

enum Kind { kMove, kMoveAxis, kRotateAdd, kSequence, kMixed };

void makeTween(platform::GameObject& o, int kind, int i) {
    platform::Transform& t = o.transform();
    const float d = 0.5f + 0.001f * static_cast<float>(i % 500);  // loops wrap on different frames
    // For kMixed, i % 4 picks one of the four kinds listed before it, 2,500 tweens each. A kind
    // added to the enum ahead of kMixed needs the modulus changed as well.
    switch (kind == kMixed ? i % 4 : kind) {
        case kMove: tw::moveLocal(t, {1, 2, 3}, d).loops(tw::kForever); break;
        case kMoveAxis: tw::moveLocalX(t, 5.0f, d).ease(tw::Ease::InOutSine).loops(tw::kForever); break;
        case kRotateAdd:
            tw::rotateLocal(t, {0, 0, 360}, d, tw::RotateMode::Add).ease(tw::Ease::Linear).loops(tw::kForever);
            break;
        // Reached by kSequence: two moves played one after the other, looping as a pair.
        default:
            tw::sequence(o)
                .append(tw::moveLocalX(t, 200.0f, d))
                .append(tw::moveLocalX(t, -200.0f, d).ease(tw::Ease::Linear))
                .loops(tw::kForever);
            break;
    }
}

// The tween phase alone: game time moves on by one frame, then the service runs.
void BM_TweenPhase(benchmark::State& state) {
    platform::World world;
    platform::World::setCurrent(&world);
    const int kind = static_cast<int>(state.range(0));
    for (int i = 0; i < kTweens; ++i) makeTween(*world.createObject("o"), kind, i);
    tw::TweenService& service = tw::TweenService::of(world);
    // Two whole frames run first, so start-up work stays out of the counts.
    world.step(kFrame);
    world.step(kFrame);
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long long before = benchsupport::allocationCount();
        // world.step is not called in this loop, so the clock is advanced by hand, and before the
        // service runs.
        world.time().time += kFrame;
        service.onTweens();
        allocs += benchsupport::allocationCount() - before;
        ++frames;
    }
    // The per-tween figure divides by kTweens, so it would be wrong if any had ended. A sequence
    // has to count as one active tween here, not as its two parts.
    if (service.activeCount() != static_cast<std::size_t>(kTweens)) state.SkipWithError("tweens ended");
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // Inverted rate: seconds per tween, so 200 us for a pass over 10,000 reads as 20n.
    state.counters["ns_per_tween_update"] = benchmark::Counter(static_cast<double>(kTweens) * static_cast<double>(frames),
                                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    platform::World::setCurrent(nullptr);
}
BENCHMARK(BM_TweenPhase)
    ->ArgName("kind")
    ->Arg(kMove)
    ->Arg(kMoveAxis)
    ->Arg(kRotateAdd)
    ->Arg(kSequence)
    ->Arg(kMixed)
    ->Unit(benchmark::kMicrosecond);

// Whole frames of a world whose only work is 10,000 mixed tweens.
void BM_FrameWithTweens(benchmark::State& state) {
    platform::World world;
    platform::World::setCurrent(&world);
    for (int i = 0; i < kTweens; ++i) makeTween(*world.createObject("o"), kMixed, i);
    world.step(kFrame);
    world.step(kFrame);
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long long before = benchsupport::allocationCount();
        // The full step also covers the world's other phases, though the objects have no
        // components added here.
        world.step(kFrame);
        allocs += benchsupport::allocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(kTweens) * static_cast<double>(frames),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Cleared while the world still exists, since it is destroyed on return.
    platform::World::setCurrent(nullptr);
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
