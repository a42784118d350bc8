// Saving and reading the player record through the real preference store on this disk.
//   SaveDate:        serialise + atomic store write (temp file, fsync, rename, fsync folder)
//   ReadBack:        open the store file (read + parse) + ReadData (parse the document)
//   SaveAndReadBack: both, one full round per iteration
//   InMemory:        serialise + parse only, no disk
//   Serialise:       the record to its document text alone
//   DurableBaseline: the same bytes as the store file written the same durable way (temp file,
//                    write, fsync, rename, fsync folder) in plain POSIX, without our code:
//                    SaveDate should stay within 1.2x of it on the same filesystem

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/prefs/PrefStore.h"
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

void BM_Serialise(benchmark::State& state) {
    BenchDir dir;
    const SaveDataManager::Data& data = SaveDataManager::Instance().m_Data;
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataManager::serialise(data));
}
BENCHMARK(BM_Serialise)->Unit(benchmark::kMicrosecond);

void BM_DurableBaseline(benchmark::State& state) {
    BenchDir dir;
    SaveDataManager::Instance().SaveDate();
    const std::string file = dir.path + "/" + platform::PrefStore::kFileName;
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    const std::string bytes = text.str();
    const std::string temp = dir.path + "/baseline.tmp", target = dir.path + "/baseline.json";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        std::rename(temp.c_str(), target.c_str());
        const int dfd = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dfd);
        ::close(dfd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DurableBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
