// A frame of 2,000 objects with 3 components each: time per component update, and heap
// allocations in a steady-state frame (nothing created or destroyed).

#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "support/AllocationCounter.h"

namespace {

// Three small components give the frame something to call: one turns an angle in update, one also
// has a fixedUpdate, one counts in lateUpdate. Their bodies are a single addition each, so the
// time measured is mostly the world's own walk over 2,000 objects.
class Spinner : public platform::ComponentOf<Spinner> {
public:
    void update() override { m_angle += 0.5f; }
    float m_angle = 0.0f;
};

class Mover : public platform::ComponentOf<Mover> {
public:
    void update() override { m_z += 1.0f; }
    void fixedUpdate() override { m_fixed += 1.0f; }
    float m_z = 0.0f;
    float m_fixed = 0.0f;
};

class Counter : public platform::ComponentOf<Counter> {
public:
    void lateUpdate() override { ++m_frames; }
    long m_frames = 0;
};

constexpr int kObjects = 2000;
constexpr int kComponentsPerObject = 3;

void BM_Frame2000Objects(benchmark::State& state) {
    platform::World world;
    platform::World::setCurrent(&world);
    for (int i = 0; i < kObjects; ++i) {
        platform::GameObject* o = world.createObject("obj");
        o->addComponent<Spinner>();
        o->addComponent<Mover>();
        o->addComponent<Counter>();
    }
    // Both warm-up steps run before counting, so first-frame work does not show up as steady-state
    // allocations.
    world.step(1.0f / 60.0f);  // starts run
    world.step(1.0f / 60.0f);
    long long allocs = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = benchsupport::allocationCount();
        world.step(1.0f / 60.0f);
        allocs += benchsupport::allocationCount() - before;
        ++frames;
    }
    const double componentCalls = static_cast<double>(kObjects * kComponentsPerObject);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // Rate and invert together give time divided by calls, in seconds, which the console prints
    // with a suffix. A frame makes 6,000 counted calls, so 60 us a frame reads as 10n. Mover's
    // fixedUpdate is not in that divisor.
    state.counters["ns_per_component_update"] = benchmark::Counter(componentCalls * static_cast<double>(frames),
                                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The world is a local, so the current pointer is cleared before it goes out of scope.
    platform::World::setCurrent(nullptr);
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
