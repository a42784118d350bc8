// Building a grid page: the shop's ball tab (52 cells) and the challenge page (50 cells),
// each from its cell template, including the frame in which the cells start and draw
// themselves from the record; the shop's tab also cold, with its pictures still to paint.
// Goal: under 5 ms per build, and a first opening inside one 16.7 ms frame.

#include <filesystem>

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progress/SaveDataManager.h"
#include "run/GameManager.h"
#include "platform/resources/Resources.h"
#include "screens/LoadView.h"
#include "screens/MissonView.h"
#include "screens/ShopView.h"

namespace {

struct Scene {
    Scene() {
        dir = std::filesystem::temp_directory_path() / "gyro_bench_screens";
        std::filesystem::create_directories(dir);
        platform::Paths::setDataDir(dir.string());
        platform::Prefs::open(dir.string());
        platform::World::setCurrent(&world);
        gyro::GameManager::Instance();
        world.service<platform::Screen>().setSize(720, 1280);
        canvas = world.createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
    }
    ~Scene() {
        world.setCurrent(nullptr);
        platform::Prefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A popup object with a grid of the given cell size under it.
    platform::GameObject* grid(const char* name, float cell, int columns) {
        platform::GameObject* g = canvas->createChild(name);
        auto* rt = g->addComponent<platform::RectTransform>();
        rt->setAnchors({0, 1}, {1, 1});
        rt->setSizeDelta({0, 0});
        auto* layout = g->addComponent<platform::GridLayoutGroup>();
        layout->cellSize = {cell, cell};
        layout->constraintCount = columns;
        return g;
    }

    std::filesystem::path dir;
    platform::World world;
    platform::GameObject* canvas = nullptr;
};

void BM_ShopBallTab(benchmark::State& state) {
    Scene s;
    auto* shop = s.canvas->createChild("m_shopView")->addComponent<gyro::ShopView>();
    shop->m_shopItemBg = s.grid("m_shopItemBg", 140, 4);
    for (auto _ : state) {
        shop->m_showPage = 0;
        shop->loadGride(1);
        s.world.step(1.0f / 60.0f);
    }
    state.counters["cells"] = static_cast<double>(shop->m_shopItemBg->transform().childCount());
}
BENCHMARK(BM_ShopBallTab)->Unit(benchmark::kMillisecond);

// The first opening in a session: every item picture still to paint, as when nothing had
// prepared them. The loading screen paints them (LoadView::shopPictures), so in the game the
// first opening costs what the warm build above costs.
void BM_ShopBallTabCold(benchmark::State& state) {
    Scene s;
    auto* shop = s.canvas->createChild("m_shopView")->addComponent<gyro::ShopView>();
    shop->m_shopItemBg = s.grid("m_shopItemBg", 140, 4);
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& path : gyro::LoadView::shopPictures()) platform::Resources::forget(path);
        state.ResumeTiming();
        shop->m_showPage = 0;
        shop->loadGride(1);
        s.world.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ShopBallTabCold)->Unit(benchmark::kMillisecond);

// Painting every shop picture once, as the loading screen does over its first frames.
void BM_PaintShopPictures(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        for (const std::string& path : gyro::LoadView::shopPictures()) {
            platform::Resources::forget(path);
            benchmark::DoNotOptimize(platform::Resources::load(path));
        }
    }
}
BENCHMARK(BM_PaintShopPictures)->Unit(benchmark::kMillisecond);

void BM_ChallengePage(benchmark::State& state) {
    Scene s;
    auto* list = s.canvas->createChild("m_missonView")->addComponent<gyro::MissonView>();
    list->m_shopItemBg = s.grid("m_shopItemBg", 112, 5);
    for (auto _ : state) {
        list->m_showPage = 0;
        list->loadGride(1);
        s.world.step(1.0f / 60.0f);
    }
    state.counters["cells"] = static_cast<double>(list->m_shopItemBg->transform().childCount());
}
BENCHMARK(BM_ChallengePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
