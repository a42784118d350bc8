#include "run/RunFixture.h"

#include <atomic>
#include <filesystem>

#include <unistd.h>

#include "platform/core/Paths.h"
#include "platform/prefs/Prefs.h"
#include "progress/SaveDataManager.h"

namespace gyro::testing {

namespace {

std::string makeDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("gyro_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Paths::setDataDir(dir.string());
    platform::Prefs::open(dir.string());
    return dir.string();
}

GameManager& freshRunState() {
    GameManager::Depose();
    SaveDataManager::Depose();
    return GameManager::Instance();
}

}  // namespace

RunFixture::RunFixture() : dataDir(makeDataDir()), gm(freshRunState()), user(*gm.m_UserInfo) {}

RunFixture::~RunFixture() {
    GameManager::Depose();
    SaveDataManager::Depose();
    platform::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

ProbeScreen& RunFixture::registerScreen() {
    auto* probe = world.createObject("MainView")->addComponent<ProbeScreen>();
    gm.m_MainView = probe;
    return *probe;
}

}  // namespace gyro::testing
