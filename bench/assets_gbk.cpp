// GBK <-> UTF-16 through the code page 936 tables, beside glibc's iconv on the same 1 MB of
// mixed text (half ASCII, half Chinese), in pieces of at most MAX_CHAR_COUNT.
#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "assets/SystemManager.h"

namespace {

using Engine::Bytes;
using Engine::SystemManager;

struct Text {
    std::vector<std::string> utf8;  // pieces
    std::vector<Bytes> gbk;         // the same pieces in GBK
    std::size_t gbkBytes = 0, utf8Bytes = 0;
};

std::string toGbk(const std::string& utf8) {
    iconv_t cd = iconv_open("CP936", "UTF-8");
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* o = out.data();
    std::size_t il = utf8.size(), ol = out.size();
    iconv(cd, &in, &il, &o, &ol);
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

const Text& text() {
    static const Text t = [] {
        Text t;
        std::mt19937 rng(7);
        std::string piece;
        std::size_t gbkSize = 0;
        while (t.gbkBytes < (1u << 20)) {
            std::string ch;
            if (rng() % 2) {
                ch.push_back(static_cast<char>('a' + rng() % 26));
            } else {
                const char32_t c = 0x4E00 + rng() % 0x51A5;
                ch = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))};
            }
            const std::size_t add = ch.size() == 1 ? 1 : 2;
            if (gbkSize + add > 100000) {
                const std::string g = toGbk(piece);
                t.gbk.emplace_back(g.begin(), g.end());
                t.utf8.push_back(piece);
                t.gbkBytes += g.size();
                t.utf8Bytes += piece.size();
                piece.clear();
                gbkSize = 0;
            }
            piece += ch;
            gbkSize += add;
        }
        return t;
    }();
    return t;
}

void GbkToUtf16_Tables(benchmark::State& state) {
    const Text& t = text();
    SystemManager::GBK_To_UTF16(t.gbk[0]);  // tables built before timing
    for (auto _ : state)
        for (const auto& p : t.gbk) benchmark::DoNotOptimize(SystemManager::GBK_To_UTF16(p));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.gbkBytes));
}

void GbkToUtf16_Iconv(benchmark::State& state) {
    const Text& t = text();
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    std::vector<char> out(300000);
    for (auto _ : state)
        for (const auto& p : t.gbk) {
            char* in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(p.data()));
            char* o = out.data();
            std::size_t il = p.size(), ol = out.size();
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            iconv(cd, &in, &il, &o, &ol);
            benchmark::DoNotOptimize(o);
        }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.gbkBytes));
}

void StringToGbk_Tables(benchmark::State& state) {
    const Text& t = text();
    SystemManager::StringToGBKArray(t.utf8[0]);
    for (auto _ : state)
        for (const auto& p : t.utf8) benchmark::DoNotOptimize(SystemManager::StringToGBKArray(p));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.utf8Bytes));
}

void StringToGbk_Iconv(benchmark::State& state) {
    const Text& t = text();
    iconv_t cd = iconv_open("CP936", "UTF-8");
    std::vector<char> out(300000);
    for (auto _ : state)
        for (const auto& p : t.utf8) {
            char* in = const_cast<char*>(p.data());
            char* o = out.data();
            std::size_t il = p.size(), ol = out.size();
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            iconv(cd, &in, &il, &o, &ol);
            benchmark::DoNotOptimize(o);
        }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.utf8Bytes));
}

BENCHMARK(GbkToUtf16_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(GbkToUtf16_Iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(StringToGbk_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(StringToGbk_Iconv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
