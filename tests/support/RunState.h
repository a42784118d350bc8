#pragma once
// A new run state (and save and achievement managers) for a test; it reads the record of the current data folder.

#include "progress/AchieveManager.h"
#include "progress/SaveDataManager.h"
#include "run/GameManager.h"

namespace testing_support {

inline gyro::GameManager& freshRunState() {
    gyro::GameManager::Depose();
    gyro::SaveDataManager::Depose();
    gyro::AchieveManager::Depose();
    return gyro::GameManager::Instance();
}

}  // namespace testing_support
