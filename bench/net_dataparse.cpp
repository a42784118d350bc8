// Record codec against a plain copy of the same 24 bytes, and against that copy into a new
// vector (what an encode answers).
#include <chrono>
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

// The ratios to the copy into a new vector, from batches timed one after the other in the
// same iterations (the order turning each time), so that a busy machine slows both alike.
void BM_SideBySide(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 1000;
    const auto g = sample();
    const auto encoded = gyro::DataParse::StructToBytes(g);
    std::uint8_t src[24] = {1, 0, 0, 0, 0, 0, 0, 0, 2};
    Clock::duration copy{}, encode{}, decode{};
    auto timed = [](Clock::duration& sum, auto&& one) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) one();
        sum += Clock::now() - start;
    };
    auto copyOne = [&] {
        benchmark::DoNotOptimize(src);
        std::vector<std::uint8_t> bytes(src, src + sizeof src);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    };
    auto encodeOne = [&] {
        auto bytes = gyro::DataParse::StructToBytes(g);
        benchmark::DoNotOptimize(bytes.data());
    };
    auto decodeOne = [&] {
        auto back = gyro::DataParse::BytesToStruct<gyro::CMD_PK_GG_UpdateGold>(encoded);
        benchmark::DoNotOptimize(back);
    };
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            switch ((turn + k) % 3) {
                case 0: timed(copy, copyOne); break;
                case 1: timed(encode, encodeOne); break;
                default: timed(decode, decodeOne); break;
            }
        }
        ++turn;
    }
    auto ratio = [&](Clock::duration d) { return static_cast<double>(d.count()) / static_cast<double>(copy.count()); };
    state.counters["encode_x_copy"] = ratio(encode);
    state.counters["decode_x_copy"] = ratio(decode);
}

BENCHMARK(BM_Memcpy24);
BENCHMARK(BM_Copy24IntoNewVector);
BENCHMARK(BM_EncodeUpdateGold);
BENCHMARK(BM_DecodeUpdateGold);
BENCHMARK(BM_SideBySide);

}  // namespace

BENCHMARK_MAIN();
