#pragma once
// What happens to the game's window: one path per kind of event, taken alike by SDL's window
// events in the window build and by the driver's {"cmd":"window","event":NAME,...} in headless
// runs (see commands/WindowCommands.cpp for the event names).

namespace platform {
class World;
}

namespace gyro::app {

// The smallest and largest window side the game lays out for, in pixels.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// The window's drawable area is now width x height pixels: the screen takes the size, an
// offscreen renderer (headless screenshots) follows it, and every screen, open popups included,
// is laid out again at once. The same size again changes nothing. Sides outside
// kMinWindowSide..kMaxWindowSide are refused with a warning and the old size is kept.
void resizeWindow(platform::World& world, int width, int height);

}  // namespace gyro::app
