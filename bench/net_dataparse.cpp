// Record codec against a plain copy of the same 24 bytes, and against that copy into a new
// vector (what an encode answers).
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "net/DataParse.h"

namespace {

gyro::CMD_PK_GG_UpdateGold sample() {
    gyro::CMD_PK_GG_UpdateGold g;
    g.dwUserID = 1;
    g.nGold = 2;
    g.nDuob = 3;
    return g;
}

void BM_Memcpy24(benchmark::State& state) {
    std::uint8_t src[24] = {1, 0, 0, 0, 0, 0, 0, 0, 2};
    std::uint8_t dst[24];
    for (auto _ : state) {
        benchmark::DoNotOptimize(src);
        std::memcpy(dst, src, sizeof dst);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
}

void BM_EncodeUpdateGold(benchmark::State& state) {
    const auto g = sample();
    for (auto _ : state) {
        auto bytes = gyro::DataParse::StructToBytes(g);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_DecodeUpdateGold(benchmark::State& state) {
    const auto bytes = gyro::DataParse::StructToBytes(sample());
    for (auto _ : state) {
        auto g = gyro::DataParse::BytesToStruct<gyro::CMD_PK_GG_UpdateGold>(bytes);
        benchmark::DoNotOptimize(g);
    }
}

// The floor of an encode: the same 24 bytes copied into a new vector, as StructToBytes answers.
void BM_Copy24IntoNewVector(benchmark::State& state) {
    std::uint8_t src[24] = {1, 0, 0, 0, 0, 0, 0, 0, 2};
    for (auto _ : state) {
        benchmark::DoNotOptimize(src);
        std::vector<std::uint8_t> bytes(src, src + sizeof src);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Memcpy24);
BENCHMARK(BM_Copy24IntoNewVector);
BENCHMARK(BM_EncodeUpdateGold);
BENCHMARK(BM_DecodeUpdateGold);

}  // namespace

BENCHMARK_MAIN();
