// The loading screen on real frames: the bar, the start-up advert and the switch to the menu
// on an answer, an error, or the 10 s fallback.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "screens/LoadView.h"
#include "screens/ScreenFixture.h"
#include "services/AndroidControl.h"
#include "services/AndroidHelper.h"
#include "services/AndroidHost.h"
#include "services/AudioManager.h"

namespace {

using gyro::AndroidControl;
using gyro::AndroidHelper;
using gyro::LoadView;

struct AdRequest {
    std::string slot;
    double time;
    float bar;
};

// A host that notes each advert request, with the time and the bar's value then; it answers
// only when the test says so.
class RecordingHost : public gyro::AndroidHost {
public:
    RecordingHost(std::vector<AdRequest>& seen, platform::Ref<platform::Slider>& bar) : m_seen(seen), m_bar(bar) {}
    void showMyAd(const std::string& slotId) override {
        platform::Slider* s = m_bar.get();
        m_seen.push_back({slotId, platform::Time::time(), s ? s->value() : -1.0f});
    }
    void doback() override {}
    void StartShock(const std::vector<std::int64_t>&, std::int32_t) override {}

private:
    std::vector<AdRequest>& m_seen;
    platform::Ref<platform::Slider>& m_bar;
};

class Loading : public screens_test::ScreenFixture {
protected:
    Loading() {
        world.registerScene(gyro::kStartScene, [this](platform::World& w) {
            auto* root = w.createObject(gyro::kStartScene);
            w.createObject(AndroidHelper::kObjectName)->addComponent<AndroidHelper>();
            platform::GameObject* barObj = w.createObject("mSlider");
            barObj->addComponent<platform::RectTransform>();
            auto* slider = barObj->addComponent<platform::Slider>();
            bar = slider;
            view = root->addComponent<LoadView>();
            view.get()->mSlider = slider;
        });
        world.registerScene(gyro::kMainMenuScene, [this](platform::World& w) {
            ++menuBuilds;
            w.createObject(gyro::kMainMenuScene);
        });
    }
    ~Loading() override {
        AndroidControl::setHost(nullptr);
        // Answers that found no helper would reach the next test's screen: take them here.
        if (AndroidHelper::pendingMessages() > 0) {
            if (!AndroidHelper::Instance()) world.createObject("Drain")->addComponent<AndroidHelper>();
            frames(1);
        }
    }

    void withHost() { AndroidControl::setHost(std::make_unique<RecordingHost>(requests, bar)); }
    void start() {
        world.loadSceneNow(gyro::kStartScene);
        t0 = world.time().time;
    }
    // Runs frames of dt until t seconds have passed since the screen was made.
    void runUntil(double t, float dt = 1.0f / 60.0f) {
        while (world.time().time - t0 + 1e-9 < t) frames(1, dt);
    }
    double t0 = 0.0;
    const std::string& scene() const { return world.activeScene(); }

    platform::Ref<LoadView> view;
    platform::Ref<platform::Slider> bar;
    std::vector<AdRequest> requests;
    int menuBuilds = 0;
};

TEST_F(Loading, TheBarRisesAFixedStepPerFrameUntilTheAdvertIsAsked) {
    struct Case {
        float dt;
        float barAtRequest;
    };
    const Case cases[] = {
        {1.0f / 30.0f, 0.6f},  // 150 frames of filling
        {1.0f / 60.0f, 1.0f},  // full after 250 frames, held at its maximum
        {0.25f, 0.08f},        // 20 frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        requests.clear();
        withHost();
        start();
        runUntil(4.0, c.dt);
        EXPECT_TRUE(requests.empty()) << "asked before 5 s";
        runUntil(5.6, c.dt);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].slot, "1");
        EXPECT_GE(requests[0].time - t0, 5.0 - 1e-4);
        EXPECT_NEAR(requests[0].bar, c.barAtRequest, 0.005f);
        // From 5 s on the bar is left alone.
        bar.get()->setValue(0.3f);
        frames(10, c.dt);
        EXPECT_FLOAT_EQ(bar.get()->value(), 0.3f);
        EXPECT_EQ(requests.size(), 1u) << "asked only once";
        EXPECT_EQ(scene(), gyro::kStartScene);
    }
}

TEST_F(Loading, AnAnswerOfAnyKindSwitchesToTheMenuAtOnce) {
    const std::vector<std::optional<std::string>> answers = {"AdCompleteCallback", "AdSkipCallback", "AdErrorCallback",
                                                             std::nullopt};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.value_or("no host"));
        menuBuilds = 0;
        requests.clear();
        if (answer)
            withHost();
        else
            AndroidControl::setHost(nullptr);
        start();
        if (answer) {
            runUntil(6.0);
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(scene(), gyro::kStartScene) << "nothing before the answer";
            AndroidHelper::postHostMessage(*answer);
            frames(2);
        } else {
            // Without a host the advert completes as it is asked for.
            runUntil(5.1);
        }
        // A skip answer runs only a skip callback, and this request stores none: the screen
        // waits for the fallback.
        if (answer && *answer == "AdSkipCallback") {
            EXPECT_EQ(scene(), gyro::kStartScene);
            runUntil(10.1);
        }
        EXPECT_EQ(scene(), gyro::kMainMenuScene);
        EXPECT_EQ(view.get(), nullptr) << "the loading screen went with its scene";
        runUntil(16.0);
        EXPECT_EQ(menuBuilds, 1);
    }
}

TEST_F(Loading, WithoutAnAnswerTheMenuComesAfterTenSeconds) {
    withHost();
    start();
    runUntil(9.9);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(scene(), gyro::kStartScene);
    ASSERT_NE(view.get(), nullptr);
    EXPECT_FALSE(view.get()->m_IsTOver);
    runUntil(10.05);
    EXPECT_EQ(scene(), gyro::kMainMenuScene);
    EXPECT_EQ(menuBuilds, 1);

    // The answer that comes after all finds no screen and changes nothing.
    AndroidHelper::postHostMessage("AdCompleteCallback");
    frames(3);
    EXPECT_EQ(menuBuilds, 1);
}

// The shop's first opening must not paint 86 pictures in one frame: the loading screen has.
TEST_F(Loading, TheShopPicturesArePaintedBeforeTheAdvertIsAsked) {
    for (const float dt : {1.0f / 60.0f, 0.25f}) {
        SCOPED_TRACE(dt);
        for (const std::string& path : LoadView::shopPictures()) platform::Resources::forget(path);
        requests.clear();
        withHost();
        start();
        while (requests.empty() && world.time().time - t0 < LoadView::kFallbackSeconds) frames(1, dt);
        ASSERT_EQ(requests.size(), 1u);
        for (const std::string& path : LoadView::shopPictures()) EXPECT_TRUE(platform::Resources::isBuilt(path)) << path;
    }
}

TEST_F(Loading, TheMusicPlayerIsMadeButNothingIsHeard) {
    start();
    frames(2);
    EXPECT_EQ(gyro::AudioManager::BgmAudio(), nullptr);
    ASSERT_NE(view.get(), nullptr);
    EXPECT_EQ(view.get()->timeCounter, 0.0f);
}

}  // namespace
