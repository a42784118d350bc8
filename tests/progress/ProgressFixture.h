#pragma once
// A fresh preference store in a temporary folder and fresh progress managers per test.

#include "platform/prefs/Prefs.h"
#include "progress/AchieveManager.h"
#include "progress/SaveDataManager.h"
#include "support/Process.h"
#include "support/TestWorld.h"

namespace testing_support {

class ProgressFixture : public TestWorld {
protected:
    ProgressFixture() {
        platform::Prefs::open(m_dir.path());
        gyro::SaveDataManager::Depose();
        gyro::AchieveManager::Depose();
        gyro::AchieveManager::setRecordSource(nullptr);
    }
    ~ProgressFixture() override {
        gyro::SaveDataManager::Depose();
        platform::Prefs::close();
    }

    gyro::UserInfo& record() { return gyro::SaveDataManager::Instance().getUserInfo(); }
    const std::string& dataDir() const { return m_dir.path(); }

private:
    TempDir m_dir;
};

}  // namespace testing_support
