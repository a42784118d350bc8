// Library throughput of the gzip and AES helpers, for reference.
#include <string>

#include <benchmark/benchmark.h>

#include "util/EncryptionAlgorithm.h"
#include "util/GZipUtil.h"

namespace {

// Repeats a 42-byte JSON fragment until at least n bytes are held, then cuts to exactly n: for n =
// 64, two copies make 84 bytes and 20 are dropped. The text is highly repetitive, so it packs far
// better than varied data would.
std::string text(std::size_t n) {
    std::string s;
    while (s.size() < n) s += "{\"uid\":12345,\"coins\":678,\"name\":\"player\"},";
    s.resize(n);
    return s;
}

void BM_GzipCompress(benchmark::State& state) {
    const std::string t = text(static_cast<std::size_t>(state.range(0)));
    const Util::GZipUtil::Bytes raw(t.begin(), t.end());
    // DoNotOptimize keeps the otherwise unused result alive. The input is built before the loop so
    // that only Compress is timed.
    for (auto _ : state) benchmark::DoNotOptimize(Util::GZipUtil::Compress(raw));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_GzipDecompress(benchmark::State& state) {
    const std::string t = text(static_cast<std::size_t>(state.range(0)));
    const auto packed = Util::GZipUtil::Compress(Util::GZipUtil::Bytes(t.begin(), t.end()));
    for (auto _ : state) benchmark::DoNotOptimize(Util::GZipUtil::Decompress(packed));
    // Counts the unpacked size, not packed.size(), so the rate compares directly with that of
    // compression.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_AesEncrypt(benchmark::State& state) {
    // Set here as well as in the decrypt benchmark, so either one can run alone under a name
    // filter.
    Util::EncryptionAlgorithm::SetKey("bench-key-0123456789abcdefghijkl");
    const std::string t = text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Util::EncryptionAlgorithm::myEncrypt(t));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_AesDecrypt(benchmark::State& state) {
    Util::EncryptionAlgorithm::SetKey("bench-key-0123456789abcdefghijkl");
    const std::string sealed = Util::EncryptionAlgorithm::myEncrypt(text(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Util::EncryptionAlgorithm::myDecrypt(sealed));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_UserMd5(benchmark::State& state) {
    const std::string t = text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Util::EncryptionAlgorithm::UserMd5(t));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Each Arg is an input length in bytes, read back through state.range(0).
BENCHMARK(BM_GzipCompress)->Arg(1024)->Arg(65536);
BENCHMARK(BM_GzipDecompress)->Arg(1024)->Arg(65536);
BENCHMARK(BM_AesEncrypt)->Arg(1024)->Arg(65536);
BENCHMARK(BM_AesDecrypt)->Arg(1024)->Arg(65536);
BENCHMARK(BM_UserMd5)->Arg(64)->Arg(65536);

}  // namespace

BENCHMARK_MAIN();
