// Parsing every built-in level script, as the run state does once at start-up.
#include <benchmark/benchmark.h>

#include "levels/AppConst.h"
#include "levels/MissionParser.h"

namespace {

// Times the mission parser on its own, first over both script arrays in full, then over one
// script. The token lists are thrown away after each parse, so their allocation and release are
// part of the time.
void BM_ParseAllScripts(benchmark::State& state) {
    std::size_t tokens = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the tokens of one pass, however many iterations
        // run.
        tokens = 0;
        for (std::string_view s : gyro::AppConst::m_misStr) {
            auto list = gyro::MissionParser::priaseMissData(s);
            tokens += list.size();
            benchmark::DoNotOptimize(list.data());
        }
        for (std::string_view s : gyro::AppConst::m_misRel_a) {
            auto list = gyro::MissionParser::priaseMissData(s);
            tokens += list.size();
            benchmark::DoNotOptimize(list.data());
        }
    }
    state.counters["scripts"] = static_cast<double>(gyro::AppConst::m_misStr.size() + gyro::AppConst::m_misRel_a.size());
    state.counters["tokens"] = static_cast<double>(tokens);
}
BENCHMARK(BM_ParseAllScripts)->Unit(benchmark::kMicrosecond);

void BM_ParseLongestChallenge(benchmark::State& state) {
    for (auto _ : state) {
        // A fixed position: reordering m_misStr changes which script is timed.
        auto list = gyro::MissionParser::priaseMissData(gyro::AppConst::m_misStr[41]);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ParseLongestChallenge);

}  // namespace

BENCHMARK_MAIN();
