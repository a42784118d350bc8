// Cutting a 10 MB CSV table into cells.
#include <string>

#include <benchmark/benchmark.h>

#include "assets/ReadCsvTools.h"

namespace {

// Builds the table once and hands out the same string, so generating it stays outside the timed
// loop. Rows are whole: the size is tested before each one, and row 1000 reads
// "1000,item_3,6,3000,...", its trailing comma leaving the sixth cell empty.
const std::string& table() {
    static const std::string t = [] {
        std::string s = "ID,Name,Type,Price,Description,Extra\r\n";
        for (int i = 0; s.size() < (10u << 20); ++i)
            s += std::to_string(i) + ",item_" + std::to_string(i % 997) + "," + std::to_string(i % 7) + "," +
                 std::to_string(i * 13 % 10000) + ",a plain description of this row,\r\n";
        return s;
    }();
    return t;
}

void ParseCsv10MB(benchmark::State& state) {
    const std::string& t = table();
    for (auto _ : state) {
        // Built and destroyed in each pass, so freeing the cells is timed too.
        Engine::ReadCsvTools csv(t, 1, 2, 1);
        benchmark::DoNotOptimize(csv.GetRowsCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}

BENCHMARK(ParseCsv10MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
