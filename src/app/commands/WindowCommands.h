#pragma once
// {"cmd":"window","event":NAME,...}: does to the game what a window manager does to its window.
// Each event is registered by name, like the driver's commands, from the file of the
// subsystem it concerns: `static const WindowEventRegistrar r{"resize", fn};`. Every event
// goes through the same path as the real window's (see app/WindowEvents.h).

#include <string>

#include "app/Driver.h"

namespace gyro::app {

void registerWindowEvent(const std::string& name, CommandFn fn);

struct WindowEventRegistrar {
    WindowEventRegistrar(const std::string& name, CommandFn fn) { registerWindowEvent(name, std::move(fn)); }
};

}  // namespace gyro::app
