#pragma once
// The automation driver: one JSON command per input line, one JSON answer per line.
// Commands and object properties are registered by name, so each subsystem adds its own
// (see Commands.h); the core set lives in Driver.cpp.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace gyro::app {

using Json = nlohmann::ordered_json;

class Driver;

// A command answers with the fields to add to {"ok":true}, or throws CommandError.
using CommandFn = std::function<Json(Driver&, const Json& request)>;
// A property getter answers the value, or nullopt-like Json (discarded) when it does not apply.
using PropertyFn = std::function<bool(platform::GameObject&, Json& out)>;

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void registerCommand(const std::string& name, CommandFn fn);
void registerProperty(const std::string& name, PropertyFn fn);

// Registers at static-initialisation time: `static CommandRegistrar r{"state", fn};`
struct CommandRegistrar {
    CommandRegistrar(const std::string& name, CommandFn fn) { registerCommand(name, std::move(fn)); }
};
struct PropertyRegistrar {
    PropertyRegistrar(const std::string& name, PropertyFn fn) { registerProperty(name, std::move(fn)); }
};

class Driver {
public:
    Driver(platform::World& world, int fps);

    // The longest command line; a longer one is answered with an error and skipped.
    static constexpr std::size_t kMaxLineBytes = 1u << 20;

    // Runs on the commands read from `inFd` until "quit", the end of input or a stop signal.
    void run(int inFd, std::ostream& out);
    // One command line; the answer line without its newline.
    std::string handleLine(const std::string& line);

    platform::World& world() { return m_world; }
    int fps() const { return m_fps; }
    float frameSeconds() const { return 1.0f / static_cast<float>(m_fps); }
    void advanceFrames(long frames);
    bool quitRequested() const { return m_quit; }
    void requestQuit() { m_quit = true; }

    // Names joined by "/", each matching a descendant at any depth, first in tree order.
    platform::GameObject* findPath(const std::string& path) const;
    static std::string pathOf(const platform::GameObject& object);
    // The object named by request["path"], or a CommandError.
    platform::GameObject& requireObject(const Json& request) const;

    std::size_t& logCursor() { return m_logCursor; }

    // Called after each advanced frame (the window build draws and presents here).
    std::function<void()> afterFrame;

private:
    platform::World& m_world;
    int m_fps;
    bool m_quit = false;
    std::size_t m_logCursor = 0;
};

}  // namespace gyro::app
