#pragma once
// A new run state (and save manager) for a test; it reads the record of the current data folder.

#include "progress/SaveDataManager.h"
#include "run/GameManager.h"

namespace testing_support {

inline gyro::GameManager& freshRunState() {
    gyro::GameManager::Depose();
    gyro::SaveDataManager::Depose();
    return gyro::GameManager::Instance();
}

}  // namespace testing_support
