// The phone's answers to adverts reach their callbacks in every scene: the loading screen's,
// the main menu's and the run's, through the one answer helper kept across the switches.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "frame/SceneManager.h"
#include "services/AdControl.h"
#include "services/AndroidControl.h"
#include "services/AndroidHelper.h"
#include "services/AndroidHost.h"

namespace gyro::testing {
namespace {

// Takes the game from the loading screen to the menu, into a run and back, and at each stop asks
// for an advert, posts an answer and checks which callback ran. SlotHost stands in for the phone
// and only notes the slot asked for, so answers come solely from the test. They are posted to
// AndroidHelper's queue and take effect when the world is stepped. The host writes into the
// fixture's slot list by reference, so the fixture must outlast it.
class SlotHost final : public AndroidHost {
public:
    explicit SlotHost(std::vector<std::string>& slots) : m_slots(slots) {}
    void showMyAd(const std::string& slot) override { m_slots.push_back(slot); }
    void doback() override {}
    void StartShock(const std::vector<std::int64_t>&, std::int32_t) override {}

private:
    std::vector<std::string>& m_slots;
};

class HostAnswerSceneTest : public RunSceneFixture {
protected:
    HostAnswerSceneTest() {
        AndroidControl::Depose();
        AdControl::Depose();
        AndroidControl::setHost(std::make_unique<SlotHost>(slots));
    }
    // This body runs before slots is destroyed, so the host goes while the list it refers to still
    // exists.
    ~HostAnswerSceneTest() override { AndroidControl::setHost(nullptr); }

    // Roots already marked for destruction are skipped, so a helper on its way out is not counted
    // beside its replacement.
    int helpers() const {
        int n = 0;
        for (platform::GameObject* r : world.roots())
            if (r->name() == AndroidHelper::kObjectName && !r->destroyPending()) ++n;
        return n;
    }

    std::vector<std::string> slots;
};

TEST_F(HostAnswerSceneTest, AnAnswerInTheMenuAndInARunReachesItsCallback) {
    world.loadSceneAsync(kStartScene);
    run(5.2f);  // the bar fills for 5 s before the start-up advert
    ASSERT_EQ(slots, std::vector<std::string>{"1"}) << "the loading screen asks for the start-up advert";
    AndroidHelper::postHostMessage("AdCompleteCallback");
    frames(3, kFrame);
    ASSERT_EQ(world.activeScene(), kMainMenuScene) << "the start-up advert's answer moves on to the menu";

    struct Case {
        const char* scene;
        std::function<void()> enter;
        const char* slot;
        const char* answer;
        int succ, fail;
    };
    // The order matters: each entry starts in the scene the one before it left, so the last one
    // switches from the run back to the menu.
    const std::vector<Case> cases = {
        {kMainMenuScene, [] {}, "4", "AdCompleteCallback", 1, 0},
        {kRunScene, [this] { gm.initGame(0); }, "2", "AdErrorCallback", 0, 1},
        {kMainMenuScene, [] { SceneManager::Instance().LoadSceneAsync(kMainMenuScene); }, "6", "AdCompleteCallback", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.answer);
        c.enter();
        frames(3, kFrame);
        ASSERT_EQ(world.activeScene(), c.scene);
        EXPECT_EQ(helpers(), 1) << "one helper, kept across the switches";
        // Fresh counters for each case, so a callback that runs twice, or the wrong one of the
        // pair, shows as a wrong count.
        int succ = 0, fail = 0;
        AdControl::Instance().ShowAd(
            c.slot, [&] { ++succ; }, [&] { ++fail; });
        ASSERT_EQ(slots.back(), c.slot);
        // The host answers from its own thread, later.
        AndroidHelper::postHostMessage(c.answer);
        frames(1, kFrame);
        EXPECT_EQ(succ, c.succ);
        EXPECT_EQ(fail, c.fail);
        EXPECT_EQ(AndroidHelper::pendingMessages(), 0u);
    }
}

}  // namespace
}  // namespace gyro::testing
