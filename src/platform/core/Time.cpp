/*
 * Answers the static time, clock and random calls from function-local statics and the current
 * World. Frame values go through frame(), which looks the World up on each call, so a change of
 * current world shows at once. Real time and wall time ask a replaceable source first and the
 * chrono clocks when none is set. No lock guards this state, so calls from several threads need
 * outside ordering.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <cmath>

#include "platform/core/World.h"

namespace platform {
namespace {

// Without a current world one shared FrameTime answers, at first with its defaults; a time scale
// set then lands there and reaches no world.
FrameTime& frame() {
    static FrameTime none;
    World* w = World::current();
    return w ? w->time() : none;
}

std::function<double()>& realtimeSource() {
    static std::function<double()> source;
    return source;
}

std::function<double()>& clockSource() {
    static std::function<double()> source;
    return source;
}

const auto g_processStart = std::chrono::steady_clock::now();

struct RandomState {
    std::mt19937_64 engine{0x9E3779B97F4A7C15ull};
    std::deque<float> fed;
};

RandomState& randomState() {
    static RandomState s;
    return s;
}

}  // namespace

float Time::deltaTime() { return frame().deltaTime; }
float Time::unscaledDeltaTime() { return frame().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return frame().fixedDeltaTime; }
double Time::time() {
    const FrameTime& t = frame();
    // Inside a fixed step the step's own time is given, and routineClock() follows it.
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return frame().unscaledTime; }
std::uint64_t Time::frameCount() { return frame().frameCount; }
float Time::timeScale() { return frame().timeScale; }
void Time::setTimeScale(float scale) { frame().timeScale = scale < 0.0f ? 0.0f : scale; }

double Time::realtimeSinceStartup() {
    if (realtimeSource()) return realtimeSource()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}
void Time::setRealtimeSource(std::function<double()> source) { realtimeSource() = std::move(source); }

double Clock::now() {
    if (clockSource()) return clockSource()();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
void Clock::set(std::function<double()> source) { clockSource() = std::move(source); }
void Clock::setFixed(double secondsSinceEpoch) {
    clockSource() = [secondsSinceEpoch] { return secondsSinceEpoch; };
}

float Random::value() {
    RandomState& s = randomState();
    // A fed value is returned as given, with no check that it lies in [0, 1).
    if (!s.fed.empty()) {
        const float v = s.fed.front();
        s.fed.pop_front();
        return v;
    }
    // 24 random bits give every float in [0, 1) with equal spacing.
    return static_cast<float>(s.engine() >> 40) * (1.0f / 16777216.0f);
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so a fed value stays queued for the next call.
    if (maxExclusive <= minInclusive) return minInclusive;
    const int k = maxExclusive - minInclusive;
    int pick = static_cast<int>(std::floor(static_cast<double>(k) * value()));
    // Matters for a fed 1.0: with k = 3, 0.5 gives floor(1.5) = 1, but 1.0 gives 3, which is cut
    // to 2.
    if (pick >= k) pick = k - 1;
    return minInclusive + pick;
}

float Random::range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

void Random::seed(std::uint64_t seed) { randomState().engine.seed(seed); }
std::uint64_t Random::bits() { return randomState().engine(); }
void Random::feed(std::initializer_list<float> values) {
    for (float v : values) randomState().fed.push_back(v);
}
void Random::clearFed() { randomState().fed.clear(); }

namespace detail {
double routineClock() { return Time::time(); }
std::uint64_t routineFrame() { return Time::frameCount(); }
}  // namespace detail

}  // namespace platform
