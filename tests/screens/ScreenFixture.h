#pragma once
// Screen tests: a fresh data folder with its own preference store, a fresh run state that
// loads the record from it, and a reading of the save document straight from the disk.

#include <string>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TestWorld.h"

namespace gyro {
class UserInfo;
}

namespace screens_test {

class ScreenFixture : public testing_support::TestWorld {
protected:
    ScreenFixture();
    ~ScreenFixture() override;

    gyro::UserInfo& user();
    // The "UserData" object of the save document as the store file on disk holds it; null
    // when nothing is saved.
    nlohmann::json savedOnDisk() const;
    const std::string& dataDir() const { return m_dir.path(); }

    // A plain picture under `path` unless the game's content already has one.
    static void ensurePicture(const std::string& path, int width = 64, int height = 48);

private:
    testing_support::TempDir m_dir;
};

}  // namespace screens_test
