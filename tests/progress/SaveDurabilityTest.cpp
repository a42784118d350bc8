// A process killed (SIGKILL) at a random moment while it saves over and over: the store
// must always reopen with a complete document, the last one written or the one before.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "progress/LocalDataDefine.h"
#include "progress/SaveDataManager.h"
#include "support/Process.h"

namespace {

using gyro::SaveDataManager;

// The i-th document of the child's sequence: Gold = i, and an array whose length follows i
// so that consecutive documents differ in size and a torn write cannot pass for either.
SaveDataManager::Data documentNumber(std::int64_t i) {
    SaveDataManager::Data d;
    d.UserData.Gold = i;
    d.UserData.AchieveNum.assign(21 + static_cast<std::size_t>(i % 97) * 40, i);
    return d;
}

// Tells the parent through `ready` when the store is open, so that the kill's random delay
// counts from the first write rather than from a start that a loaded machine makes slow.
[[noreturn]] void saveForever(const std::string& dir, std::int64_t from, int ready) {
    platform::Prefs::open(dir);
    SaveDataManager& saves = SaveDataManager::Instance();
    const char byte = 1;
    (void)!::write(ready, &byte, 1);
    for (std::int64_t i = from;; ++i) {
        saves.m_Data = documentNumber(i);
        saves.SaveDate();
    }
}

TEST(SaveDurability, KilledWhileSavingReopensWithACompleteDocument) {
    testing_support::TempDir dir;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    std::int64_t last = 0;  // Gold of the document seen after the previous kill
    int advanced = 0;
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveForever(dir.path(), last + 1, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "round " << round << ": the child did not open the store";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        platform::PrefStore store(dir.path());
        ASSERT_TRUE(store.movedAside().empty()) << "round " << round << ": the store file was torn";
        const std::string text = store.getString(gyro::LocalDataDefine::LOCAL_KEY_USER_SAVEDATA, "");
        if (last == 0 && text.empty()) continue;  // killed before the first save finished
        SaveDataManager::Data read;
        std::string reason;
        ASSERT_EQ(SaveDataManager::parseDocument(text, read, reason), SaveDataManager::Parsed::Document)
            << "round " << round << ": " << reason;
        const std::int64_t gold = read.UserData.Gold;
        // Either nothing new completed (the previous document) or one of the child's own.
        ASSERT_GE(gold, last) << "round " << round;
        EXPECT_EQ(text, SaveDataManager::serialise(documentNumber(gold))) << "round " << round;
        if (gold > last) ++advanced;
        last = gold;
    }
    // The kills must have landed among the writes, not all before the first one.
    EXPECT_GE(advanced, 5);
}

}  // namespace
