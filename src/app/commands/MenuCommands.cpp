// {"cmd":"menu"}: switches to the main menu scene, as the loading screen or a run's way home
// does, and runs the frame that loads it, so the menu's objects are there for the next command.
// Property "skin": the tube skin a segment wears.

#include "app/Driver.h"
#include "frame/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "run/TunnelView.h"

namespace gyro::app {
namespace {

const CommandRegistrar menuCmd{"menu", [](Driver& d, const Json&) -> Json {
                                   if (!SceneManager::Instance().LoadSceneAsync(kMainMenuScene))
                                       throw CommandError("the menu scene could not be loaded");
                                   d.advanceFrames(2);
                                   return Json{{"scene", d.world().activeScene()}};
                               }};

const PropertyRegistrar skinProp{"skin", [](platform::GameObject& o, Json& out) {
                                     const auto* tube = o.getComponent<TunnelView>();
                                     if (!tube) return false;
                                     out = tube->m_textureInd;
                                     return true;
                                 }};

}  // namespace
}  // namespace gyro::app
