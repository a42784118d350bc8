// One ball at the top speed (202 units per second) through a stream of ten 20-unit segments,
// each with six turning mesh obstacles, a gap sensor and three gems; segments left behind are
// moved ahead. Time per fixed step (world frame of one step, contacts included), simulated
// seconds per wall-clock second, and heap allocations per step.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;

// The segments form a ring 10 * 20 = 200 units long. A carrier drives the ball through it at 202 *
// 0.02 = 4.04 units a step and moves passed segments to the front, so a fixed set of objects makes
// an endless track. Trigger contacts are counted on the ball, while the timed loop only steps the
// world.
constexpr int kSegments = 10;
constexpr float kSegmentLength = 20.0f;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 202.0f;

// A wedge of the tube wall: an arc of quads between radius 1.5 and 4, 16 quads (32 triangles)
// per face pair.
std::shared_ptr<CollisionMesh> wedge() {
    auto m = std::make_shared<CollisionMesh>();
    const int n = 16;
    // Each of the 17 stations along the 1.2 radian arc adds four vertices: inner back, inner
    // front, outer back, outer front. The index code below relies on this order.
    for (int i = 0; i <= n; ++i) {
        const float a = 1.2f * static_cast<float>(i) / n;
        for (float r : {1.5f, 4.0f})
            for (float z : {-0.3f, 0.3f}) m->vertices.push_back({r * std::cos(a), r * std::sin(a), z});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        // b and c are the first vertices of neighbouring stations; +2 goes to the outer radius and
        // +f to the other face. For i = 0 and f = 0 the triangles are 0,2,6 and 0,6,4. Only the
        // two flat faces are built, 64 triangles in all, and the rims stay open.
        const std::uint32_t b = i * 4, c = b + 4;
        for (std::uint32_t f : {0u, 1u}) {  // front and back faces
            m->indices.insert(m->indices.end(), {b + f, b + 2 + f, c + 2 + f, b + f, c + 2 + f, c + f});
        }
    }
    return m;
}

class Turner : public ComponentOf<Turner> {
public:
    float speed = 90.0f;
    void update() override { transform().rotate({0, 0, speed * Time::deltaTime()}); }
};

class Carrier : public ComponentOf<Carrier> {
public:
    std::vector<GameObject*> segments;
    void fixedUpdate() override {
        transform().translate({0, 0, kSpeed * Time::deltaTime()});
        const float z = transform().localPosition().z;
        for (GameObject* s : segments) {
            glm::vec3 p = s->transform().localPosition();
            // A segment moves once its far end is more than 10 units behind. The one at 0 goes to
            // 200 when the carrier passes 30. Adding the full ring length keeps the spacing at 20
            // with no gap or overlap.
            if (p.z + kSegmentLength < z - 10.0f) {
                p.z += kSegments * kSegmentLength;
                s->transform().setLocalPosition(p);
            }
        }
    }
};

class Counter : public ComponentOf<Counter> {
public:
    long contacts = 0;
    void onTriggerEnter(Collider&) override { ++contacts; }
};

void BM_TopSpeedStream(benchmark::State& state) {
    World world;
    World::setCurrent(&world);
    const auto mesh = wedge();
    std::vector<GameObject*> segments;
    for (int s = 0; s < kSegments; ++s) {
        GameObject* seg = world.createObject("segment");
        seg->transform().setLocalPosition({0, 0, s * kSegmentLength});
        // The traps have a parent of their own, so Turner spins them without moving the gems or
        // the sensor.
        GameObject* traps = seg->createChild("m_trapObj");
        traps->addComponent<Turner>();
        for (int i = 0; i < 6; ++i) {
            GameObject* t = traps->createChild("trap");
            t->setTag("Trap");
            t->transform().setLocalPosition({0, 0, 3.0f * i});
            // Six traps 3 units and 60 degrees apart form a spiral around the tube.
            t->transform().setLocalEulerAngles({0, 0, 60.0f * i});
            auto* mc = t->addComponent<MeshCollider>();
            mc->setTrigger(true);
            mc->setMesh(mesh);
        }
        GameObject* point = seg->createChild("point");
        point->setTag("Point");
        point->transform().setLocalPosition({0, 0, 19});
        auto* box = point->addComponent<BoxCollider>();
        box->setTrigger(true);
        // The ball covers 4.04 units a step, far more than its own 1-unit width or this 0.2-unit
        // depth, so it can go from one side to the other within a single step.
        box->setSize({8, 8, 0.2f});
        for (int g = 0; g < 3; ++g) {
            GameObject* gem = seg->createChild("gem");
            gem->setTag("Score");
            // Same x and y as the ball, so the gems lie right on its path.
            gem->transform().setLocalPosition({0, -3, 5.0f + 5.0f * g});
            auto* sc = gem->addComponent<SphereCollider>();
            sc->setTrigger(true);
            sc->setRadius(0.4f);
        }
        segments.push_back(seg);
    }
    GameObject* carrier = world.createObject("carrier");
    carrier->addComponent<Carrier>()->segments = segments;
    GameObject* ball = carrier->createChild("ball");
    ball->transform().setLocalPosition({0, -3, 0});
    auto* sphere = ball->addComponent<SphereCollider>();
    sphere->setTrigger(true);
    sphere->setRadius(0.5f);
    ball->addComponent<Rigidbody>();
    auto* counter = ball->addComponent<Counter>();

    // 200 steps cover 808 units, about four times round the ring, and the last segment first moves
    // at 210.
    for (int i = 0; i < 200; ++i) world.step(kStep);  // warm: every segment recycled once
    long long allocs = 0, steps = 0;
    // Taken after the warm-up, so earlier contacts are left out.
    const long before = counter->contacts;
    for (auto _ : state) {
        const long long a = benchsupport::allocationCount();
        world.step(kStep);
        allocs += benchsupport::allocationCount() - a;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(steps);
    state.counters["contacts_per_step"] = static_cast<double>(counter->contacts - before) / static_cast<double>(steps);
    // Steps of 0.02 s as a rate: 20 us a step would read as 1000.
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(static_cast<double>(steps) * kStep, benchmark::Counter::kIsRate);
    World::setCurrent(nullptr);
}
BENCHMARK(BM_TopSpeedStream)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
