// The accessibility options follow the settings document: read from it when first used (as at
// start-up), then taken from every change, each real change published once.

#include <any>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "frame/EventsMgr.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleSystem.h"
#include "services/Accessibility.h"
#include "services/SettingsService.h"
#include "support/GameData.h"

namespace {

using gyro::Accessibility;
using gyro::AccessibilityOptions;
using gyro::SettingsService;

// Both singletons are dropped before the listener is attached, so the first Instance() call in a
// test body is the one that reads the document from m_dir.
class AccessibilityTest : public testing::Test {
protected:
    AccessibilityTest() : m_dir(testing_support::freshDataDir("gyro_access")) {
        SettingsService::Depose();
        Accessibility::Depose();
        Engine::EventsMgr::Instance().AttachEvent(gyro::kAccessibilityChanged, m_listener);
    }
    ~AccessibilityTest() override {
        Engine::EventsMgr::Instance().DetachEvent(gyro::kAccessibilityChanged, m_listener);
        // The listener is already detached here, so putting the default options back cannot reach
        // m_published. It has to come before Depose, since a later Instance() would make a new
        // object.
        Accessibility::Instance().set({});
        Accessibility::Depose();
        SettingsService::Depose();
        // The preferences are closed before their directory is removed.
        platform::Prefs::close();
        std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
    int m_published = 0;
    // The lambda holds this, which is why the destructor detaches the listener before the members
    // go.
    Engine::CommonEvent m_listener{[this](const std::any&) { ++m_published; }};
};

TEST_F(AccessibilityTest, TheDocumentsOptionsHoldFromTheFirstUseAndEachChangeIsTakenAtOnce) {
    // The temporary stream closes at the end of this statement, so the document is complete on
    // disk before the first use below. The two options it leaves out are expected to be false.
    std::ofstream(std::filesystem::path(m_dir) / SettingsService::kFileName) << R"({"reducedMotion":true,"largerText":true})";
    EXPECT_EQ(Accessibility::Instance().options(), (AccessibilityOptions{true, false, false, true}));
    EXPECT_FLOAT_EQ(platform::ParticleSystem::emissionShare(), Accessibility::kReducedParticles);
    EXPECT_EQ(m_published, 0);

    struct Step {
        bool reduced, outlined, contrast, larger;
    };
    // Each step differs from the state before it, starting from {true, false, false, true}. The
    // first step alters two options and the second alters two more, yet each change() publishes
    // once, giving 3.
    for (const Step s : {Step{false, true, false, true}, Step{false, true, true, false}, Step{true, true, true, true}}) {
        SettingsService::Instance().change([&](gyro::GameSettings& g) {
            g.reducedMotion = s.reduced;
            g.colourIndependentObstacles = s.outlined;
            g.highContrastHud = s.contrast;
            g.largerText = s.larger;
        });
        EXPECT_EQ(Accessibility::Instance().options(), (AccessibilityOptions{s.reduced, s.outlined, s.contrast, s.larger}));
        EXPECT_FLOAT_EQ(platform::ParticleSystem::emissionShare(), s.reduced ? Accessibility::kReducedParticles : 1.0f);
    }
    EXPECT_EQ(m_published, 3);
    // A change of another setting leaves them, and publishes nothing of theirs.
    SettingsService::Instance().change([](gyro::GameSettings& g) { g.musicVolume = 40; });
    EXPECT_EQ(m_published, 3);
}

}  // namespace
