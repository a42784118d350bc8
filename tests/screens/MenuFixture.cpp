/*
 * Sets up a menu test on a throwaway data directory and drives the real menu scene as a player
 * would. The constructor prepares settings, host, screen size and scenes, but loads nothing: a
 * test calls openMenu first, then reaches objects by slash-separated paths and sends scripted
 * pointer or key input through whole frames. The destructor takes everything down in the reverse
 * sense, from the scene to the files, because the run state and the preferences are shared beyond
 * one fixture.
 */
#include "screens/MenuFixture.h"

#include <atomic>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "frame/SceneManager.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "progress/SaveDataManager.h"
#include "scenes/GameScenes.h"
#include "screens/MainMenuView.h"
#include "services/AndroidControl.h"
#include "screens/FirstLaunchGuide.h"
#include "services/SettingsService.h"
#include "support/GameData.h"
#include "support/RunState.h"

namespace gyro::testing {
MenuFixture::MenuFixture()
    : dataDir(testing_support::freshDataDir("gyro_menu")), gm(testing_support::freshRunState()), user(*gm.m_UserInfo) {
    // A returning player: the first launch guidance is behind them.
    SettingsService::Instance().change([](GameSettings& s) { s.guideStep = FirstLaunchGuide::kRunStep; });
    // The page shown is static and outlives a scene, so it is reset here and again in the
    // destructor.
    MainMenuView::m_showPage = 0;
    AndroidControl::setHost(std::make_unique<RecordingHost>(hostCalls));
    world.service<platform::Screen>().setSize(720, 1280);
    registerScenes(world);
}

MenuFixture::~MenuFixture() {
    // The scene goes first: its controllers save the record as they are disabled.
    const std::vector<platform::GameObject*> roots = world.roots();
    // Walks a copy of the list, as destroying a root changes the world's own.
    for (platform::GameObject* r : roots) world.destroyImmediate(r);
    AndroidControl::setHost(nullptr);
    MainMenuView::m_showPage = 0;
    GameManager::Depose();
    SaveDataManager::Depose();
    platform::Prefs::close();
    // With an error code the removal reports a failure instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void MenuFixture::openMenu() {
    world.loadSceneNow(kMainMenuScene);
    frames(2);
}

// Splits A/B/C into names, picks a root for the first and goes down one child level for each
// other. Objects waiting for destruction are passed over, so a popup just closed is not found in
// place of its successor. Among roots of the same name the last wins, among children the first.
platform::GameObject* MenuFixture::find(const std::string& path) {
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    platform::GameObject* found = nullptr;
    for (platform::GameObject* r : world.roots())
        if (r->name() == names[0] && !r->destroyPending()) found = r;
    for (std::size_t i = 1; found && i < names.size(); ++i) {
        platform::GameObject* next = nullptr;
        for (platform::Transform* c : found->transform().children())
            if (c->gameObject().name() == names[i] && !c->gameObject().destroyPending()) {
                next = &c->gameObject();
                break;
            }
        found = next;
    }
    return found;
}

platform::GameObject& MenuFixture::at(const std::string& path) {
    platform::GameObject* o = find(path);
    if (!o) {
        ADD_FAILURE() << "no object at " << path;
        throw std::runtime_error("missing " + path);
    }
    return *o;
}

void MenuFixture::click(const std::string& path) { click(at(path)); }

void MenuFixture::click(platform::GameObject& o) {
    const auto rect = o.getComponent<platform::RectTransform>()->screenRect();
    ASSERT_TRUE(rect.has_value());
    auto& in = world.service<platform::Input>().scripted();
    in.queue(platform::InputEvent::pointerDown(rect->center()));
    // Press and release go into separate frames, so the button sees the pointer down before it
    // goes up.
    frames(1);
    in.queue(platform::InputEvent::pointerUp(rect->center()));
    frames(1);
    frames(1);  // what the click made has started
}

void MenuFixture::holdBack(int n) {
    auto& in = world.service<platform::Input>().scripted();
    in.queue(platform::InputEvent::keyDown(platform::KeyCode::Escape));
    frames(n);
    in.queue(platform::InputEvent::keyUp(platform::KeyCode::Escape));
    frames(1);
}

}  // namespace gyro::testing
