// The player's key bindings are in force from the first frame on.

#include "app/Startup.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "services/InputSettings.h"

namespace {

const gyro::app::StartupRegistrar inputStart{
    "input", [](const gyro::app::AppOptions&, platform::World& world) {
        world.service<platform::Input>().actions().setBindings(gyro::InputSettings::bindings().table());
    }};

}  // namespace
