/*
 * Gives each test an empty data folder and new managers, and afterwards drops the managers, closes
 * the preferences and deletes the folder.
 */
#include "run/RunFixture.h"

#include <filesystem>

#include "platform/prefs/Prefs.h"
#include "progress/SaveDataManager.h"
#include "support/GameData.h"
#include "support/RunState.h"

namespace gyro::testing {

// The members initialise in declaration order: the folder must exist before the run state, and the
// record is reached through it.
RunFixture::RunFixture()
    : dataDir(testing_support::freshDataDir("gyro_run")), gm(testing_support::freshRunState()), user(*gm.m_UserInfo) {}

RunFixture::~RunFixture() {
    GameManager::Depose();
    SaveDataManager::Depose();
    platform::Prefs::close();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

ProbeScreen& RunFixture::registerScreen() {
    auto* probe = world.createObject("MainView")->addComponent<ProbeScreen>();
    gm.m_MainView = probe;
    return *probe;
}

}  // namespace gyro::testing
