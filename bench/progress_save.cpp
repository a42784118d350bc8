// Saving and reading the player record through the real preference store on this disk.
//   SaveDate:        serialise + atomic store write (temp file, fsync, rename, fsync folder)
//   ReadBack:        open the store file (read + parse) + ReadData (parse the document)
//   SaveAndReadBack: both, one full round per iteration
//   InMemory:        serialise + parse only, no disk

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/prefs/Prefs.h"
#include "progress/SaveDataManager.h"

namespace {

using gyro::SaveDataManager;

struct BenchDir {
    BenchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "gyrotube-bench-XXXXXX").string();
        path = mkdtemp(templ.data()) ? templ : std::string("gyrotube-bench");
        platform::Prefs::open(path);
        SaveDataManager::Depose();
        // A played-in record: counters and owned balls, so numbers have several digits.
        gyro::UserInfo& u = SaveDataManager::Instance().getUserInfo();
        u.Gold = 123456;
        u.BestScore = 987;
        for (std::size_t i = 0; i < u.AchieveInfos.size(); ++i) u.AchieveInfos[i] = static_cast<std::int64_t>(i * 1234);
        for (std::size_t i = 0; i < 30; ++i) u.BallABuyTp[i] = 1;
    }
    ~BenchDir() {
        platform::Prefs::close();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SaveDate(benchmark::State& state) {
    BenchDir dir;
    SaveDataManager& saves = SaveDataManager::Instance();
    for (auto _ : state) {
        ++saves.getUserInfo().Gold;
        benchmark::DoNotOptimize(saves.SaveDate());
    }
}
BENCHMARK(BM_SaveDate)->Unit(benchmark::kMicrosecond);

void BM_ReadBack(benchmark::State& state) {
    BenchDir dir;
    SaveDataManager& saves = SaveDataManager::Instance();
    saves.SaveDate();
    for (auto _ : state) {
        platform::Prefs::open(dir.path);
        benchmark::DoNotOptimize(saves.ReadData());
    }
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMicrosecond);

void BM_SaveAndReadBack(benchmark::State& state) {
    BenchDir dir;
    SaveDataManager& saves = SaveDataManager::Instance();
    for (auto _ : state) {
        ++saves.getUserInfo().Gold;
        saves.SaveDate();
        platform::Prefs::open(dir.path);
        benchmark::DoNotOptimize(saves.ReadData());
    }
}
BENCHMARK(BM_SaveAndReadBack)->Unit(benchmark::kMicrosecond);

void BM_InMemory(benchmark::State& state) {
    BenchDir dir;
    const SaveDataManager::Data& data = SaveDataManager::Instance().m_Data;
    std::string reason;
    for (auto _ : state) {
        const std::string text = SaveDataManager::serialise(data);
        SaveDataManager::Data back;
        benchmark::DoNotOptimize(SaveDataManager::parseDocument(text, back, reason));
    }
}
BENCHMARK(BM_InMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
