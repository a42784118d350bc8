/*
 * Keeps two tables of named hooks, filled by registrars as static objects are built and run later
 * by the two run functions. A hook that throws a std::exception is logged, and the loop goes on to
 * the next one.
 */
#include "app/Startup.h"

#include <map>

#include "platform/log/Log.h"

namespace gyro::app {
namespace {

// A function-local static exists from its first use, so a registrar in another file can run before
// this file's globals are built.
std::map<std::string, StartupFn>& startups() {
    static std::map<std::string, StartupFn> m;
    return m;
}

std::map<std::string, ShutdownFn>& shutdowns() {
    static std::map<std::string, ShutdownFn> m;
    return m;
}

}  // namespace

// Registering a name again replaces the earlier hook.
void registerStartup(const std::string& name, StartupFn fn) { startups()[name] = std::move(fn); }
void registerShutdown(const std::string& name, ShutdownFn fn) { shutdowns()[name] = std::move(fn); }

void runStartup(const AppOptions& options, platform::World& world) {
    for (auto& [name, fn] : startups()) {
        try {
            fn(options, world);
        } catch (const std::exception& e) {
            platform::log::errorf("Start-up of {} failed: {}", name, e.what());
        }
    }
}

void runShutdown(platform::World& world) {
    // Name order here too, not the reverse of start-up.
    for (auto& [name, fn] : shutdowns()) {
        try {
            fn(world);
        } catch (const std::exception& e) {
            platform::log::errorf("Shutdown of {} failed: {}", name, e.what());
        }
    }
}

}  // namespace gyro::app
