// The accessibility options are read from the settings before the first scene, so the first
// frame already has them (the particle share among them).

#include "app/Startup.h"
#include "services/Accessibility.h"

namespace gyro::app {
namespace {

const StartupRegistrar accessibility{"accessibility", [](const AppOptions&, platform::World&) { Accessibility::Instance(); }};

}  // namespace
}  // namespace gyro::app
