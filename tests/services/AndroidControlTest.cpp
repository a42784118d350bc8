// The advert bridge: requests, the host's answers, and the watched-advert counter.

#include <gtest/gtest.h>

#include "progress/ProgressFixture.h"
#include "services/AdControl.h"
#include "services/AndroidControl.h"
#include "services/AndroidHelper.h"
#include "services/AndroidHost.h"

namespace {

using gyro::AdControl;
using gyro::AndroidControl;
using gyro::AndroidHelper;
using platform::log::Level;

// What the host was asked to do. It is kept outside FakeHost because the bridge takes ownership of
// the host through a unique_ptr, while the test still needs to read the record.
struct HostCalls {
    std::vector<std::string> calls;
    std::vector<std::int64_t> pattern;
    std::int32_t repeat = 0;
};

// Records requests and never answers them, so a test decides when an answer arrives, either by
// calling the bridge's callbacks itself or by posting a message for the helper.
class FakeHost : public gyro::AndroidHost {
public:
    explicit FakeHost(HostCalls& seen) : m_seen(seen) {}
    void showMyAd(const std::string& slotId) override { m_seen.calls.push_back("showMyAd:" + slotId); }
    void doback() override { m_seen.calls.push_back("doback"); }
    void StartShock(const std::vector<std::int64_t>& pattern, std::int32_t repeat) override {
        m_seen.calls.push_back("StartShock");
        m_seen.pattern = pattern;
        m_seen.repeat = repeat;
    }

private:
    HostCalls& m_seen;
};

// Starts each test with new singletons and no host. Tests that need answers to be delayed call
// installHost() first; without it a request completes inside the call.
class Bridge : public testing_support::ProgressFixture {
protected:
    Bridge() { reset(); }
    // The installed FakeHost refers to the member host, so it is taken out before the fixture's
    // members are destroyed.
    ~Bridge() override { AndroidControl::setHost(nullptr); }

    // Also called between the rows of a table test. Dropping the bridge drops its stored
    // callbacks, and dropping the save manager makes the advert counters start from 0 again.
    void reset() {
        AndroidControl::Depose();
        AdControl::Depose();
        AndroidControl::setHost(nullptr);
        gyro::SaveDataManager::Depose();
    }
    void installHost() { AndroidControl::setHost(std::make_unique<FakeHost>(host)); }
    std::int64_t watched() { return record().AchieveInfos[3]; }
    // A scene object carrying the helper, updated by frames().
    void addHelper() { world.createObject(AndroidHelper::kObjectName)->addComponent<AndroidHelper>(); }

    HostCalls host;
};

TEST_F(Bridge, WithoutAHostAnAdvertCompletesBeforeShowAdReturns) {
    int succ = 0, fail = 0;
    AdControl::Instance().ShowAd(
        "1", [&] { ++succ; }, [&] { ++fail; });
    EXPECT_EQ(succ, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(watched(), 1);
    // A completed advert raises this second counter together with the one read by watched().
    EXPECT_EQ(record().BallABuyTp[19], 1);
    EXPECT_TRUE(logged(Level::Info, "AndroidControl call succ"));
}

TEST_F(Bridge, WithoutAHostTheBackKeyDoesNotCountAsAnAdvert) {
    int done = 0;
    // Thirty requests complete at once through the same path as an advert, yet neither counter
    // moves: counting depends on the requested method, not on completion alone.
    for (int frame = 0; frame < 30; ++frame)
        AndroidControl::Instance().CallAndroidFunc(
            "doback", "", [&] { ++done; }, [] {}, [] {});
    EXPECT_EQ(done, 30);
    EXPECT_EQ(watched(), 0);
    EXPECT_EQ(record().BallABuyTp[19], 0);
}

TEST_F(Bridge, HostAnswersRunTheStoredCallbacksAndCountCompletions) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        int succ, skip, fail;
        std::int64_t watched;
        const char* log;
    };
    // The second row shows that an answer does not clear the stored callback: two completions run
    // it twice and count two adverts. Skipped and failed adverts share one log text, so only the
    // callback counters tell them apart.
    const std::vector<Case> cases = {
        {"completed", {"AdCompleteCallback"}, 1, 0, 0, 1, "AndroidControl call succ"},
        {"completed twice", {"AdCompleteCallback", "AdCompleteCallback"}, 2, 0, 0, 2, "AndroidControl call succ"},
        {"skipped", {"AdSkipCallback"}, 0, 1, 0, 0, "AndroidControl call Fail"},
        {"failed", {"AdErrorCallback"}, 0, 0, 1, 0, "AndroidControl call Fail"},
        {"no answer yet", {}, 0, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        installHost();
        // The record and the log both accumulate, so without clearing them a row would see the
        // calls and log lines of the row before.
        host.calls.clear();
        clearLog();
        addHelper();
        int succ = 0, skip = 0, fail = 0;
        AndroidControl::Instance().CallAndroidFunc(
            "showMyAd", "2", [&] { ++succ; }, [&] { ++skip; }, [&] { ++fail; });
        EXPECT_EQ(host.calls, (std::vector<std::string>{"showMyAd:2"}));
        EXPECT_EQ(succ + skip + fail, 0);  // nothing before the host answers
        // Posting only queues the message. The callbacks run when the helper is updated by the
        // frame below.
        for (const auto& a : c.answers) AndroidHelper::postHostMessage(a);
        frames(1);
        EXPECT_EQ(succ, c.succ);
        EXPECT_EQ(skip, c.skip);
        EXPECT_EQ(fail, c.fail);
        EXPECT_EQ(watched(), c.watched);
        // A null log marks the row where no answer comes and no line is expected.
        if (c.log) {
            EXPECT_TRUE(logged(Level::Info, c.log));
        }
        // Each row adds its own helper, so this one is removed to keep a single helper object in
        // the world.
        world.destroyImmediate(world.find(AndroidHelper::kObjectName));
    }
}

TEST_F(Bridge, AnswerWithoutAStoredCallbackOnlyLogs) {
    installHost();
    AndroidControl& bridge = AndroidControl::Instance();
    bridge.CompleteCallback();
    bridge.SkipCallback();
    bridge.ErrorCallback();
    // A completion counts as a watched advert only when a request is stored; here there was none,
    // so the answer is logged and the counter stays at 0.
    EXPECT_EQ(watched(), 0);
    EXPECT_TRUE(logged(Level::Info, "AndroidControl call succ"));
    EXPECT_TRUE(logged(Level::Info, "AndroidControl call Fail"));
}

// ShowAd supplies only success and failure callbacks. The skip callback stored by the earlier
// request is left in place, so a skipped advert runs the back key's one.
TEST_F(Bridge, TwoCallbackRequestKeepsTheSkipCallbackOfTheBackKey) {
    installHost();
    int backSkip = 0, succ = 0, fail = 0;
    AndroidControl::Instance().CallAndroidFunc(
        "doback", "", [] {}, [&] { ++backSkip; }, [] {});
    AdControl::Instance().ShowAd(
        "4", [&] { ++succ; }, [&] { ++fail; });
    EXPECT_EQ(host.calls, (std::vector<std::string>{"doback", "showMyAd:4"}));
    AndroidControl::Instance().SkipCallback();
    EXPECT_EQ(backSkip, 1);
    EXPECT_EQ(succ + fail, 0);
}

// The bridge stores one set of callbacks, not a queue. Both callbacks of the second request raise
// the same counter, so a completion followed by an error gives 2, and the first request is never
// answered.
TEST_F(Bridge, OverlappingRequestsAnswerTheLatestCallbacks) {
    installHost();
    int first = 0, second = 0;
    AdControl::Instance().ShowAd(
        "3", [&] { ++first; }, [&] { ++first; });
    AdControl::Instance().ShowAd(
        "5", [&] { ++second; }, [&] { ++second; });
    AndroidControl::Instance().CompleteCallback();
    AndroidControl::Instance().ErrorCallback();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

struct Screen : platform::ComponentOf<Screen> {
    int answered = 0;
};

TEST_F(Bridge, CallbackOfAnUnloadedScreenIsSafeToCall) {
    installHost();
    platform::GameObject* screenObject = world.createObject("FailView");
    Screen* screen = screenObject->addComponent<Screen>();
    // The callback is bound to the component without keeping it alive, and it does nothing once
    // the screen has been destroyed.
    auto succ = AndroidControl::weakCallback(screen, [](Screen& s) { ++s.answered; });
    AdControl::Instance().ShowAd("2", succ, succ);
    AndroidControl::Instance().CompleteCallback();
    EXPECT_EQ(screen->answered, 1);
    world.destroyImmediate(screenObject);
    AndroidControl::Instance().CompleteCallback();  // the screen is gone: nothing runs, nothing breaks
    AndroidControl::Instance().ErrorCallback();
    // Both completions count, even the one whose screen was gone, because counting does not depend
    // on what the callback does. The error adds nothing.
    EXPECT_EQ(watched(), 2);
}

TEST_F(Bridge, CallbackMayMakeTheNextRequest) {
    int retried = 0;
    // At 64 characters the text is too long for the usual small-string storage, so it lives on the
    // heap and the closure must still exist when its size is read.
    const std::string tag(64, 'x');
    // Without a host the inner request completes inside the outer callback, which replaces
    // the stored callback while it runs; the outer callback's own state must outlive that.
    AdControl::Instance().ShowAd(
        "1",
        [&retried, tag] {
            AdControl::Instance().ShowAd(
                "6", [&retried] { ++retried; }, [] {});
            retried += static_cast<int>(tag.size());
        },
        [] {});
    // The inner request adds 1 and then the outer callback adds the 64 characters of tag. Any
    // other sum would mean that one of them was lost or run twice.
    EXPECT_EQ(retried, 65);
    EXPECT_EQ(watched(), 2);
}

TEST_F(Bridge, HostMessagesWaitForALiveHelperAndRunOnItsUpdate) {
    installHost();
    int succ = 0;
    AdControl::Instance().ShowAd(
        "1", [&] { ++succ; }, [] {});
    AndroidHelper::postHostMessage("AdCompleteCallback");
    AndroidHelper::postHostMessage("NoSuchAnswer");
    frames(2);
    EXPECT_EQ(succ, 0);  // no helper in this scene yet
    // The unknown name is queued like the known one; it is rejected only when a helper hands the
    // messages out.
    EXPECT_EQ(AndroidHelper::pendingMessages(), 2u);
    addHelper();
    frames(1);
    EXPECT_EQ(succ, 1);
    EXPECT_EQ(AndroidHelper::pendingMessages(), 0u);
    EXPECT_TRUE(logged(Level::Warn, "no answer method \"NoSuchAnswer\""));
}

TEST_F(Bridge, UnknownHostMethodAnswersWithTheErrorCallback) {
    installHost();
    int fail = 0;
    AndroidControl::Instance().CallAndroidFunc(
        "openStore", "x", [] {}, [&] { ++fail; });
    // The refusal comes within the call itself, without a frame or a host answer, and the host is
    // never reached.
    EXPECT_EQ(fail, 1);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(logged(Level::Warn, "no method \"openStore\""));
}

TEST_F(Bridge, PlayShockVibratesFiftyMillisecondsOnce) {
    AndroidControl::Instance().PlayShock();  // no host: nothing happens
    installHost();
    AndroidControl::Instance().PlayShock();
    // Only one call is recorded although PlayShock ran twice: the request made without a host is
    // dropped, not kept for later.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"StartShock"}));
    // In an Android vibration pattern the first entry is the wait and the second the time on, so
    // this is 0 ms of waiting and 50 ms of vibration. A repeat of -1 plays it once.
    EXPECT_EQ(host.pattern, (std::vector<std::int64_t>{0, 50}));
    EXPECT_EQ(host.repeat, -1);
}

TEST_F(Bridge, AdvertStateExistsOnlyAfterInit) {
    AdControl& ads = AdControl::Instance();
    // Before Init there is no state to write to, so the setter only logs and both getters answer
    // false.
    ads.setAdIsShow(true);
    EXPECT_FALSE(ads.getAdIsShow());
    EXPECT_FALSE(ads.getAdIsLoad());
    EXPECT_TRUE(logged(Level::Warn, "setAdIsShow before Init"));
    ads.Init();
    EXPECT_TRUE(ads.getAdIsLoad());
    // Both flags are moved away from what Init gave or left, so a second Init that rebuilt the
    // state would be noticed.
    ads.setAdIsLoad(false);
    ads.setAdIsShow(true);
    ads.Init();  // a second Init keeps the state
    EXPECT_FALSE(ads.getAdIsLoad());
    EXPECT_TRUE(ads.getAdIsShow());
    // Unlike a repeated Init, this call does set the loaded flag again.
    ads.InitAdSDK();
    EXPECT_TRUE(ads.getAdIsLoad());
}

}  // namespace
