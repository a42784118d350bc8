/*
 * Builds a complete run scene for each test and takes it down again without leaving state for the
 * next one. The constructor prepares the data folder, the run state and the scene registry;
 * startRun then loads the run, and view() finds its screen by name. The other helpers go through
 * view() or look objects up in the world on each call, so they need a loaded run and throw when
 * what they look for is missing. Scripted pointer events are only queued and take effect when
 * frames are run.
 */
#include "RunSceneFixture.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include <unistd.h>

#include "platform/core/Paths.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactGeometry.h"
#include "platform/physics/MeshCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "progress/SaveDataManager.h"
#include "scenes/GameScenes.h"
#include "screens/FirstLaunchGuide.h"
#include "services/SettingsService.h"
#include "support/GameData.h"
#include "support/RunState.h"

namespace gyro::testing {

// Members are initialised in the order the class declares them: the fresh data folder first, then
// the run state, then the user reference, which is bound through the run state and must not come
// before it.
RunSceneFixture::RunSceneFixture()
    : dataDir(testing_support::freshDataDir("gyro_runscene")), gm(testing_support::freshRunState()), user(*gm.m_UserInfo) {
    // A returning player: the first launch guidance is behind them.
    SettingsService::Instance().change([](GameSettings& s) { s.guideStep = FirstLaunchGuide::kRunStep; });
    registerScenes(world);
}

RunSceneFixture::~RunSceneFixture() {
    // The scene's screens talk to the run state while they go, so they go first.
    const std::vector<platform::GameObject*> roots = world.roots();
    for (platform::GameObject* r : roots) world.destroyImmediate(r);
    GameManager::Depose();
    SaveDataManager::Depose();
    platform::Prefs::close();
    // With an error code the removal doesn't throw, so a folder that can't be deleted won't end
    // the test program from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

MainView& RunSceneFixture::startRun(int tp) {
    gm.initGame(tp);
    frames(2, kFrame);
    return view();
}

MainView& RunSceneFixture::view() const {
    platform::GameObject* o = world.find("MainView");
    MainView* v = o ? o->getComponent<MainView>() : nullptr;
    if (!v) throw std::runtime_error("no run screen in the world");
    return *v;
}

platform::GameObject& RunSceneFixture::ballBody() const {
    platform::GameObject* ball = view().m_ballObj.get();
    if (!ball || ball->transform().childCount() == 0) throw std::runtime_error("no ball model");
    return ball->transform().child(0)->gameObject();
}

std::vector<float> RunSceneFixture::windowZ() const {
    std::vector<float> z;
    // Window entries whose object is gone are skipped, so the result can be shorter than
    // m_tunnels.
    for (const auto& t : view().m_tunnels)
        if (const platform::GameObject* s = t.get()) z.push_back(s->transform().localPosition().z);
    return z;
}

glm::vec2 RunSceneFixture::centreOf(const std::string& objectName) const {
    platform::GameObject* o = world.find(objectName);
    if (!o) throw std::runtime_error("no object " + objectName);
    const auto* rt = o->getComponent<platform::RectTransform>();
    const auto rect = rt ? rt->screenRect() : std::nullopt;
    if (!rect) throw std::runtime_error(objectName + " is not on a canvas");
    return rect->center();
}

void RunSceneFixture::press(glm::vec2 at) {
    world.service<platform::Input>().scripted().queue(platform::InputEvent::pointerDown(at));
}
void RunSceneFixture::moveTo(glm::vec2 at) {
    world.service<platform::Input>().scripted().queue(platform::InputEvent::pointerMove(at));
}
void RunSceneFixture::release(glm::vec2 at) {
    world.service<platform::Input>().scripted().queue(platform::InputEvent::pointerUp(at));
}

// The wall takes the ball's position at the time of the call and doesn't follow it afterwards, so
// a moving ball leaves it behind.
platform::GameObject& RunSceneFixture::wallAtBall(const std::string& tag, bool box) {
    platform::GameObject* wall = world.createObject("TestWall_" + tag);
    wall->setTag(tag);
    wall->transform().setPosition(ballBody().transform().position());
    if (box) {
        auto* b = wall->addComponent<platform::BoxCollider>();
        b->setSize({3.0f, 3.0f, 0.2f});
        b->setTrigger(true);
    } else {
        auto mesh = std::make_shared<platform::CollisionMesh>();
        mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
        // Two triangles sharing the diagonal from corner 0 to corner 2 form a flat 4 by 4 square
        // facing along z, centred on the ball.
        mesh->indices = {0, 1, 2, 0, 2, 3};
        auto* m = wall->addComponent<platform::MeshCollider>();
        m->setMesh(mesh);
        m->setTrigger(true);
    }
    return *wall;
}

}  // namespace gyro::testing
