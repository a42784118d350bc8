#pragma once
// The real main menu scene on real frames, over a fresh record in its own data folder, with a
// host that records what the game asks of the phone.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "services/AndroidHost.h"
#include "support/TestWorld.h"

namespace gyro::testing {

class RecordingHost final : public AndroidHost {
public:
    explicit RecordingHost(std::vector<std::string>& calls) : m_calls(calls) {}
    void showMyAd(const std::string& slot) override { m_calls.push_back("showMyAd " + slot); }
    void doback() override { m_calls.push_back("doback"); }
    void StartShock(const std::vector<std::int64_t>&, std::int32_t) override { m_calls.push_back("StartShock"); }

private:
    std::vector<std::string>& m_calls;
};

class MenuFixture : public testing_support::TestWorld {
protected:
    MenuFixture();
    ~MenuFixture() override;

    // Loads the menu scene (again) and runs its first frames.
    void openMenu();
    // The object at a path of names from a root ("Canvas/m_shopView/Page"); fails the test when missing.
    platform::GameObject& at(const std::string& path);
    platform::GameObject* find(const std::string& path);
    // A finger press and release at the centre of the object, through the event system, and
    // one more frame, in which what the click made or showed starts.
    void click(const std::string& path);
    void click(platform::GameObject& o);
    // The back key held for `n` frames (then released).
    void holdBack(int n);

    std::string dataDir;
    GameManager& gm;
    UserInfo& user;
    std::vector<std::string> hostCalls;
};

}  // namespace gyro::testing
