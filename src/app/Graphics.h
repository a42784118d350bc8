#pragma once
// The drawing side of the app: the window build's renderer, and the offscreen renderer a
// headless run makes on demand for screenshots.

#include <string>

namespace platform {
class World;
class Renderer;
}  // namespace platform

namespace gyro::app {

struct AppOptions;

// Opens the window and installs its renderer; false (logged) when no window can be made.
bool openWindow(const AppOptions& options, platform::World& world);
// The renderer that can draw pixels: the window's, or an offscreen one made now (headless).
// Null (logged) when none can be made.
platform::Renderer* pixelRenderer(platform::World& world);
// At exit: the GL driver stays loaded until the process ends (tearing it down early costs
// time and hides the driver's own allocations from the leak checker).
void keepRendererUntilExit(platform::World& world);
// Renders the current frame to a PNG file.
bool takeScreenshot(platform::World& world, const std::string& path);

}  // namespace gyro::app

union SDL_Event;

namespace gyro::app {

// Window events reach the subsystems that registered for them (input, the back key).
using EventHandler = void (*)(const SDL_Event& event, platform::World& world);
void registerEventHandler(EventHandler handler);
void dispatchEvent(const SDL_Event& event, platform::World& world);

}  // namespace gyro::app
