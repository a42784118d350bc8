// A bundle of 100 assets read from its file through the asset manager: time from the request
// to the callback, and the bare reader for comparison.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "assets/AssetManager.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/core/AppFolders.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// Builds the fixture both benchmarks read: a bundle file in a temporary folder, made known to the
// asset manager. The first benchmark asks the manager for it by name, the second opens the same
// file directly, so the gap between them is the manager's share. The destructor deletes the
// folder.
struct Setup {
    std::string dir;
    std::string file;
    Setup() {
        platform::log::setConsole(false);
        dir = (fs::temp_directory_path() / "gyrotube-bench-bundle").string();
        fs::create_directories(dir + "/AssetbundlesWindows/Prefab");
        platform::BundleWriter w;
        // Sizes grow by 37 bytes an asset, from 2,000 for asset0 to 5,663 for asset99, 383,150
        // bytes of text in all.
        for (int i = 0; i < 100; ++i)
            w.add("asset" + std::to_string(i), "text", std::string(2000 + i * 37, static_cast<char>('a' + i % 26)));
        w.setMain("asset0");
        file = dir + "/AssetbundlesWindows/Prefab/hundred.u3d";
        w.writeFile(file);
        platform::AppFolders::setStreamingAssetsPath(dir);
        auto& m = Engine::AssetManager::Instance();
        m.InitAssetBundlePath();
        const nlohmann::json rec{{"m_strCode", "1"}, {"m_assetType", 2}, {"m_strAssetPath", "hundred"}};
        // The record array is dumped to a string first, so the value under "prefab" is JSON text
        // inside JSON, not a nested array.
        m.ParseAssetList(nlohmann::json{{"prefab", nlohmann::json::array({rec}).dump()}}.dump());
    }
    ~Setup() {
        // The error_code overload keeps a failed delete from throwing out of a destructor, which
        // would end the process.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BundleOf100ToCallback(benchmark::State& state) {
    setup();
    auto& m = Engine::AssetManager::Instance();
    for (auto _ : state) {
        bool called = false;
        // The flag is read straight after the call, so only a callback made before GetAssetData
        // returns counts as loaded.
        m.GetAssetData(Engine::AssetType::Prefab, "hundred",
                       [&](Engine::AssetData& d) { called = d.m_assetBundleLoad != nullptr; });
        if (!called) state.SkipWithError("bundle did not load");
        state.PauseTiming();
        m.ReleaseAssetMemory(Engine::AssetType::Prefab, "hundred", true);
        state.ResumeTiming();
    }
}

void BundleOf100AllAssets(benchmark::State& state) {
    const std::string file = setup().file;
    for (auto _ : state) {
        auto b = platform::AssetBundle::loadFromFile(file);
        for (const auto& n : b->allAssetNames()) benchmark::DoNotOptimize(b->loadAsset(n));
    }
}

BENCHMARK(BundleOf100ToCallback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BundleOf100AllAssets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
