// Lazy managers, single-instance views, scene switching and resource loading.

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frame/Controls.h"
#include "frame/DontDestroyOnSwitch.h"
#include "frame/ResourcesLoad.h"
#include "frame/SceneManager.h"
#include "frame/Singleton.h"
#include "frame/ViewBase.h"
#include "platform/resources/Resources.h"
#include "support/TestWorld.h"

namespace {

// Atomic because Init runs on whichever racing thread gets there first, and an accidental second
// run must still be counted without a data race.
std::atomic<int> g_inits{0};

class CountingManager : public Util::Singleton<CountingManager> {
public:
    int m_seenInInit = 0;
    int m_field = 7;  // initialisers have run before Init
    int m_score = 0;

protected:
    // Copies m_field, so a reader of m_seenInInit can tell that the initialisers came first: it
    // holds 7 then, and could not if Init ran before m_field was set.
    void Init() override {
        ++g_inits;
        m_seenInInit = m_field;
    }
};

// How many coming calls of FlakyManager::Init still throw. With 1, the first use fails and the
// second succeeds.
int g_failuresLeft = 0;

class FlakyManager : public Util::Singleton<FlakyManager> {
protected:
    void Init() override {
        // The count goes down before the throw, so the failed attempt is used up and a retry can
        // get through.
        if (g_failuresLeft > 0) {
            --g_failuresLeft;
            throw std::runtime_error("not ready");
        }
    }
};

class PlainControl : public gyro::ControlsBase<PlainControl> {
public:
    int m_value = 3;
};

TEST(Singleton, InitRunsOnceAfterFieldInitialisersEvenUnderRacingThreads) {
    g_inits = 0;
    // An instance made by another test would already have run Init, and g_inits would stay at 0
    // here.
    CountingManager::Depose();
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them.
    std::vector<CountingManager*> seen(8, nullptr);
    // The index is captured by value, as the loop goes on changing i while the threads run.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &CountingManager::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_inits.load(), 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(CountingManager::Instance().m_seenInInit, 7);

    CountingManager& before = CountingManager::Instance();
    CountingManager::Depose();
    CountingManager& after = CountingManager::Instance();
    EXPECT_NE(&before, &after);
    EXPECT_EQ(g_inits.load(), 2) << "a new object after Depose runs Init again";
}

// An exception from Init reaches the caller of Instance. The first call takes g_failuresLeft from
// 1 to 0 and throws, and the second builds the manager.
TEST(Singleton, AThrowingInitLeavesNoInstanceAndTheNextUseTriesAgain) {
    FlakyManager::Depose();
    g_failuresLeft = 1;
    EXPECT_THROW(FlakyManager::Instance(), std::runtime_error);
    EXPECT_FALSE(FlakyManager::HasInstance());
    EXPECT_NO_THROW(FlakyManager::Instance());
    EXPECT_TRUE(FlakyManager::HasInstance());
}

TEST(ControlsBase, GivesAWorkingObjectWithoutInit) {
    PlainControl::Depose();
    EXPECT_EQ(PlainControl::Instance().m_value, 3);
    auto& users = gyro::UserBaseInfoControl::Instance();
    EXPECT_EQ(users.m_UserBase, nullptr);
    // Unlike the managers above, this control has its Init called by hand, and m_UserBase is null
    // until then.
    users.Init();
    ASSERT_NE(users.m_UserBase, nullptr);
    gyro::UserBaseModels* first = users.m_UserBase.get();
    // A mark on the record: a replaced one could land at the same address, but it would not hold
    // this 5.
    users.m_UserBase->gold = 5;
    users.Init();
    EXPECT_EQ(users.m_UserBase.get(), first) << "later calls keep the record";
    EXPECT_EQ(users.m_UserBase->gold, 5);
}

class TheView : public gyro::ViewBase<TheView> {};

class Frame : public testing_support::TestWorld {};

// Instance and Exists part ways once the view is destroyed: Instance gives null, while Exists
// stays true because it only tells that a view was once registered.
TEST_F(Frame, ASecondLiveViewIsRefusedAndADestroyedOneCountsAsAbsent) {
    auto* first = world.createObject("V1")->addComponent<TheView>();
    EXPECT_EQ(TheView::Instance(), first);
    EXPECT_TRUE(TheView::Exists());
    // The component is still added. The refusal shows as a logged error and as Instance keeping
    // the first view.
    world.createObject("V2")->addComponent<TheView>();
    EXPECT_TRUE(logged(platform::log::Level::Error, "Can't have two instances of a view"));
    EXPECT_EQ(TheView::Instance(), first);

    // Destroyed at once rather than at the end of a frame, so the next line already sees the view
    // as absent.
    world.destroyImmediate(&first->gameObject());
    EXPECT_EQ(TheView::Instance(), nullptr);
    EXPECT_TRUE(TheView::Exists()) << "never reset";
    auto* third = world.createObject("V3")->addComponent<TheView>();
    EXPECT_EQ(TheView::Instance(), third);
}

TEST_F(Frame, OpenViewMakesTheViewOnceAndThenShowsIt) {
    platform::Resources::registerPrefab("Test/TheViewPrefab", [](platform::GameObject& root) { root.addComponent<TheView>(); });
    // A live view left from before would be shown by OpenView, and the prefab would not be used.
    if (TheView* stale = TheView::Instance()) world.destroyImmediate(&stale->gameObject());
    TheView::OpenView("Test/TheViewPrefab");
    TheView* made = TheView::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TheView::prefGo(), &made->gameObject());
    // Hidden so that the second OpenView has something to change. The same pointer afterwards
    // shows that it reused the view.
    made->gameObject().setActive(false);
    TheView::OpenView("Test/TheViewPrefab");
    EXPECT_TRUE(made->gameObject().activeSelf());
    EXPECT_EQ(TheView::Instance(), made);
}

TEST_F(Frame, ManagersKeepTheirStateAcrossSceneSwitches) {
    world.registerScene(gyro::kRunScene, [](platform::World& w) { w.createObject("RunRoot"); });
    world.registerScene(gyro::kMainMenuScene, [](platform::World& w) { w.createObject("MenuRoot"); });
    EXPECT_EQ(gyro::SceneManager::Instance().SceneTag(), 0);
    world.loadSceneNow(gyro::kRunScene);
    platform::GameObject* pool = world.createObject("Pool");
    // Marks the pool to outlive the switch. RunRoot has no such mark and is gone afterwards.
    pool->addComponent<gyro::DontDestroyOnSwitch>();
    CountingManager::Instance().m_score = 12;

    // The call only accepts the request. The active scene stays the run scene until the next world
    // step, and a step of zero seconds is enough.
    EXPECT_TRUE(gyro::SceneManager::Instance().LoadSceneAsync(gyro::kMainMenuScene));
    EXPECT_EQ(world.activeScene(), gyro::kRunScene);
    world.step(0.0f);
    EXPECT_EQ(world.activeScene(), gyro::kMainMenuScene);
    EXPECT_EQ(CountingManager::Instance().m_score, 12);
    EXPECT_EQ(world.find("RunRoot"), nullptr);
    EXPECT_NE(world.find("Pool"), nullptr);
    EXPECT_NE(world.find("MenuRoot"), nullptr);
}

// A type that no registered asset has, for asking for an existing path with the wrong type.
class OtherAsset : public platform::Asset {};

TEST(ResourcesLoad, NullForMissingPathsOtherTypesAndFailingBuilders) {
    platform::Resources::registerAsset("Test/Text", [] { return std::make_shared<platform::TextAsset>("hello"); });
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not convert to an asset pointer.
    platform::Resources::registerAsset("Test/Broken",
                                       []() -> std::shared_ptr<platform::Asset> { throw std::runtime_error("cannot build"); });
    auto text = gyro::ResourcesLoad::Load<platform::TextAsset>("Test/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(gyro::ResourcesLoad::Load("Test/Text"), text) << "loaded once, shared";
    EXPECT_EQ(gyro::ResourcesLoad::Load<OtherAsset>("Test/Text"), nullptr);
    EXPECT_EQ(gyro::ResourcesLoad::Load("Test/Text", typeid(OtherAsset)), nullptr);
    EXPECT_EQ(gyro::ResourcesLoad::Load("Test/Text", typeid(platform::TextAsset)), text);
    EXPECT_EQ(gyro::ResourcesLoad::Load("Test/Missing"), nullptr);
    // The builder's exception stays inside Load, so a caller has just null to check for.
    EXPECT_EQ(gyro::ResourcesLoad::Load("Test/Broken"), nullptr);
}

}  // namespace
