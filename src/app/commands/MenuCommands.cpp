// {"cmd":"menu"}: switches to the main menu scene, as the loading screen or a run's way home
// does, and runs the frame that loads it, so the menu's objects are there for the next command.

#include "app/Driver.h"
#include "frame/SceneManager.h"
#include "platform/core/World.h"

namespace gyro::app {
namespace {

const CommandRegistrar menuCmd{"menu", [](Driver& d, const Json&) -> Json {
    if (!SceneManager::Instance().LoadSceneAsync(kMainMenuScene)) throw CommandError("the menu scene could not be loaded");
    d.advanceFrames(2);
    return Json{{"scene", d.world().activeScene()}};
}};

}  // namespace
}  // namespace gyro::app
