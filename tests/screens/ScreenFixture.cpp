/*
 * Gives each screen test its own data folder and preference store, and drops the shared managers
 * on both sides of the test so that no state passes from one to the next.
 */
#include "screens/ScreenFixture.h"

#include "platform/core/Paths.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "progress/AchieveManager.h"
#include "progress/SaveDataManager.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "services/AudioManager.h"

namespace screens_test {

ScreenFixture::ScreenFixture() {
    gyro::AudioManager::m_isStop = false;
    platform::Paths::setDataDir(m_dir.path());
    platform::Prefs::open(m_dir.path());
    // Dropped after the new store is open, so the instances built next read from it.
    gyro::GameManager::Depose();
    gyro::SaveDataManager::Depose();
    gyro::AchieveManager::Depose();
}

ScreenFixture::~ScreenFixture() {
    gyro::GameManager::Depose();
    gyro::SaveDataManager::Depose();
    // The folder is a member, so it still exists while the store closes.
    platform::Prefs::close();
    gyro::AudioManager::m_isStop = false;
}

gyro::UserInfo& ScreenFixture::user() { return *gyro::GameManager::Instance().m_UserInfo; }

nlohmann::json ScreenFixture::savedOnDisk() const {
    // A second store reads the folder itself, so values held only in memory do not appear.
    const platform::PrefStore store(m_dir.path());
    const auto text = store.findString("SaveData");
    if (!text) return nullptr;
    return nlohmann::json::parse(*text).at("UserData");
}

void ScreenFixture::ensurePicture(const std::string& path, int width, int height) {
    if (platform::Resources::isRegistered(path)) return;
    platform::Resources::registerAsset(
        path, [width, height] { return platform::Sprite::whole(std::make_shared<platform::Texture>(width, height)); });
}

}  // namespace screens_test
