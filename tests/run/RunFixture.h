#pragma once
// A fresh run state per test: its own data folder (so no saved record leaks in), a new
// SaveDataManager and GameManager, and a run screen probe that records what it is asked.

#include <string>
#include <vector>

#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "run/MainView.h"
#include "support/TestWorld.h"

namespace gyro::testing {

class ProbeScreen final : public MainView {
public:
    void flushPoint() override { calls.push_back("flushPoint"); }
    void flushScore() override { calls.push_back("flushScore"); }
    void wudi(float seconds) override { calls.push_back("wudi " + std::to_string(static_cast<int>(seconds))); }
    void reStartGame() override { calls.push_back("reStartGame"); }
    void endGame(bool isWin) override { calls.push_back(isWin ? "endGame win" : "endGame lose"); }

    std::vector<std::string> calls;
};

class RunFixture : public testing_support::TestWorld {
protected:
    RunFixture();
    ~RunFixture() override;

    // Registers a probe as the live run screen.
    ProbeScreen& registerScreen();

    std::string dataDir;
    GameManager& gm;
    UserInfo& user;
};

}  // namespace gyro::testing
