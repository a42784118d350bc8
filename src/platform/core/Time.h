#pragma once
// Frame time, wall clock and random source. Tests replace them: a fixed frame length, a set
// clock, fed random draws.

#include <cstdint>
#include <deque>
#include <functional>
#include <random>

namespace platform {

struct FrameTime {
    float deltaTime = 0.0f;  // game time of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the simulation will take
    double time = 0.0;                     // game time since the world started
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

// Static access to the current world's time, in the engine's style.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static std::uint64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
    // Real seconds since the process started; replaceable for tests.
    static double realtimeSinceStartup();
    static void setRealtimeSource(std::function<double()> source);
};

// Seconds since 1 January 1970.
struct Clock {
    static double now();
    static std::int64_t nowSeconds() { return static_cast<std::int64_t>(now()); }
    static void set(std::function<double()> source);  // null restores the system clock
    static void setFixed(double secondsSinceEpoch);
};

// Uniform draws in [0, 1); fed values are returned first, in order.
class Random {
public:
    static float value();
    // Integer in [minInclusive, maxExclusive), as floor(k * value()).
    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static void seed(std::uint64_t seed);
    // 64 bits straight from the engine (fed values are not used): a seed for another stream.
    static std::uint64_t bits();
    static void feed(std::initializer_list<float> values);
    static void clearFed();
};

}  // namespace platform
