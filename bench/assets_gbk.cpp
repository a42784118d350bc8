// GBK <-> UTF-16 through the code page 936 tables, beside glibc's iconv on the same 1 MB of
// mixed text (half ASCII, half Chinese), in pieces of at most MAX_CHAR_COUNT. SideBySide
// reports the two ratios (iconv's time over ours) measured in the same iterations.
#include <iconv.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "assets/SystemManager.h"

namespace {

using Engine::Bytes;
using Engine::SystemManager;

// Holds the one sample that every benchmark here converts, cut into pieces and stored in both
// encodings: utf8[i] and gbk[i] are the same characters. The text is generated once, on the first
// call of text(), and then only read. The table passes and the iconv passes walk the same vectors,
// and the byte totals turn their times into throughput.
struct Text {
    std::vector<std::string> utf8;  // pieces
    std::vector<Bytes> gbk;         // the same pieces in GBK
    std::size_t gbkBytes = 0, utf8Bytes = 0;
};

std::string toGbk(const std::string& utf8) {
    iconv_t cd = iconv_open("CP936", "UTF-8");
    // More room than needed, since GBK is never longer than the UTF-8 here. iconv lowers ol by
    // what it writes, so the length is the difference: "a" plus one Chinese character is 4 bytes
    // in, a buffer of 24, ol left at 21, and 3 bytes out.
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
        // A fixed seed gives the same text in each run, so results can be compared.
        std::mt19937 rng(7);
        std::string piece;
        std::size_t gbkSize = 0;
        while (t.gbkBytes < (1u << 20)) {
            std::string ch;
            if (rng() % 2) {
                ch.push_back(static_cast<char>('a' + rng() % 26));
            } else {
                // The range is U+4E00 to U+9FA4, where each character takes exactly three bytes in
                // UTF-8 and two in GBK. U+4E00 becomes E4 B8 80.
                const char32_t c = 0x4E00 + rng() % 0x51A5;
                ch = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))};
            }
            const std::size_t add = ch.size() == 1 ? 1 : 2;
            // The piece is closed before the character that would pass 100,000 GBK bytes, so no
            // character is split and a piece holds 99,999 or 100,000. gbkBytes grows only here, so
            // the loop ends after the eleventh piece, and the single character begun after it is
            // dropped.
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

// One pass over the whole text, each way, ours and iconv's.
void decodeOurs(const Text& t) {
    for (const auto& p : t.gbk) benchmark::DoNotOptimize(SystemManager::GBK_To_UTF16(p));
}
void encodeOurs(const Text& t) {
    for (const auto& p : t.utf8) benchmark::DoNotOptimize(SystemManager::StringToGBKArray(p));
}

// Keeps one descriptor and one output buffer for all passes, so opening and allocating are not
// timed. The largest result is 100,000 ASCII bytes becoming 200,000 bytes of UTF-16, which fits in
// 300,000. Copying is deleted because two owners would close the same descriptor twice.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)), m_out(300000) {}
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    template <class Piece>
    void pass(const std::vector<Piece>& pieces) {
        for (const auto& p : pieces) {
            char* in = reinterpret_cast<char*>(const_cast<typename Piece::value_type*>(p.data()));
            char* o = m_out.data();
            std::size_t il = p.size(), ol = m_out.size();
            // Null arguments put the descriptor back in its initial state, so a piece does not
            // depend on the one before it.
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            iconv(m_cd, &in, &il, &o, &ol);
            benchmark::DoNotOptimize(o);
        }
    }

private:
    iconv_t m_cd;
    std::vector<char> m_out;
};

void GbkToUtf16_Tables(benchmark::State& state) {
    const Text& t = text();
    SystemManager::GBK_To_UTF16(t.gbk[0]);  // tables built before timing
    for (auto _ : state) decodeOurs(t);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.gbkBytes));
}

void GbkToUtf16_Iconv(benchmark::State& state) {
    const Text& t = text();
    // Naming the byte order keeps iconv from writing a byte order mark in front of the output.
    Iconv cd("UTF-16LE", "CP936");
    for (auto _ : state) cd.pass(t.gbk);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.gbkBytes));
}

void StringToGbk_Tables(benchmark::State& state) {
    const Text& t = text();
    SystemManager::StringToGBKArray(t.utf8[0]);
    for (auto _ : state) encodeOurs(t);
    // Throughput counts input bytes: UTF-8 here, GBK when decoding. The two directions are
    // therefore not on the same scale.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.utf8Bytes));
}

void StringToGbk_Iconv(benchmark::State& state) {
    const Text& t = text();
    Iconv cd("CP936", "UTF-8");
    for (auto _ : state) cd.pass(t.utf8);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.utf8Bytes));
}

// The ratios themselves: each iteration times the four passes one after the other, so that
// both sides of a ratio see the same load on a shared machine.
void SideBySide(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Text& t = text();
    SystemManager::GBK_To_UTF16(t.gbk[0]);
    Iconv dec("UTF-16LE", "CP936"), enc("CP936", "UTF-8");
    // Index 0 sums the decode passes, index 1 the encode passes, over all iterations.
    Clock::duration ours[2]{}, theirs[2]{};
    auto timed = [](Clock::duration& sum, auto&& pass) {
        const auto start = Clock::now();
        pass();
        sum += Clock::now() - start;
    };
    bool oursFirst = true;  // taking turns, so that neither side always finds the text in the cache
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            // With oursFirst true, side 0 runs ours and side 1 iconv; with it false the order is
            // reversed. Both run once per iteration either way.
            if (oursFirst == (side == 0)) {
                timed(ours[0], [&] { decodeOurs(t); });
                timed(ours[1], [&] { encodeOurs(t); });
            } else {
                timed(theirs[0], [&] { dec.pass(t.gbk); });
                timed(theirs[1], [&] { enc.pass(t.utf8); });
            }
        }
        oursFirst = !oursFirst;
    }
    auto ratio = [](Clock::duration a, Clock::duration b) {
        return static_cast<double>(a.count()) / static_cast<double>(b.count());
    };
    // Above 1 the tables are faster: 30 ms for iconv against 10 ms for ours gives 3.
    state.counters["decode_x_iconv"] = ratio(theirs[0], ours[0]);
    state.counters["encode_x_iconv"] = ratio(theirs[1], ours[1]);
}

BENCHMARK(GbkToUtf16_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(GbkToUtf16_Iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(StringToGbk_Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(StringToGbk_Iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(SideBySide)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
