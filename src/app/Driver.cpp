/*
 * Lets an outside program control the game through lines of JSON, one command per line and one
 * answer line for each. The run loop reads a line, handleLine looks its "cmd" up in a table of
 * handlers, and the handler's fields or the text of its exception become the answer. Handlers and
 * readable object properties enter their tables through registrars, so other sources can add their
 * own. Game time moves here only through the advance command, so the state stays put between
 * commands that merely query it. A quit or stop request ends the loop.
 */
#include "app/Driver.h"

#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "app/LineReader.h"
#include "app/Startup.h"
#include "app/StopSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace gyro::app {
namespace {

// A function-local static is built on first use, so registrars in other sources can run during
// static initialisation, in whatever order, and still find the table ready.
std::map<std::string, CommandFn>& commands() {
    static std::map<std::string, CommandFn> c;
    return c;
}

std::map<std::string, PropertyFn>& properties() {
    static std::map<std::string, PropertyFn> p;
    return p;
}

Json vec3(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Leaves out components already marked for destruction but still in the object's list.
Json componentNames(const platform::GameObject& o) {
    Json names = Json::array();
    for (const auto& c : o.components())
        if (!c->destroyPending()) names.push_back(c->typeName());
    return names;
}

}  // namespace

// Assigns rather than inserts, so a second registration under the same name replaces the first.
void registerCommand(const std::string& name, CommandFn fn) { commands()[name] = std::move(fn); }
void registerProperty(const std::string& name, PropertyFn fn) { properties()[name] = std::move(fn); }

namespace {

// The core commands.
const CommandRegistrar advanceCmd{
    "advance", [](Driver& d, const Json& req) -> Json {
        // One day of game time at most: a longer advance would keep the driver from answering
        // for longer than anyone waits.
        const double maxFrames = kMaxGameSeconds * d.fps();
        long frames = 0;
        // When both fields are given, "frames" wins and "seconds" is ignored.
        if (req.contains("frames")) {
            const Json& f = req["frames"];
            // The sign is tested only for signed values, since a huge unsigned one could turn
            // negative as int64. The upper limit is compared as double, so it is tested before the
            // conversion to long. A value such as 2.0 is refused because it is not stored as an
            // integer.
            if (!f.is_number_integer() || (!f.is_number_unsigned() && f.get<std::int64_t>() < 0) || f.get<double>() > maxFrames)
                throw CommandError("\"frames\" must be a whole number of frames from 0 to " +
                                   std::to_string(static_cast<long>(maxFrames)) + " (one day of game time)");
            frames = f.get<long>();
        } else if (req.contains("seconds")) {
            const Json& s = req["seconds"];
            // The negated test also refuses NaN.
            if (!s.is_number() || !(s.get<double>() >= 0.0 && s.get<double>() <= kMaxGameSeconds))
                throw CommandError("\"seconds\" must be a number from 0 to 86400 (one day of game time)");
            // Rounds up to whole frames: 0.51 s at 60 fps is 30.6, so 31. Taking off 1e-9 first
            // absorbs floating-point noise, so a product of 3.0000000001 gives 3 frames and not 4.
            frames = static_cast<long>(std::ceil(s.get<double>() * d.fps() - 1e-9));
        } else {
            throw CommandError("advance needs \"frames\" or \"seconds\"");
        }
        d.advanceFrames(frames);
        // A stop can cut the advance short, so the caller gets an error naming the frame reached
        // instead of a success that would suggest all frames ran.
        if (stopRequested())
            throw CommandError(std::string("stopped by ") + stopSignalName() + " at frame " +
                               std::to_string(d.world().time().frameCount) + "; the game saves and exits");
        return Json{{"frame", d.world().time().frameCount}, {"time", d.world().time().time}};
    }};

const CommandRegistrar sceneCmd{"scene", [](Driver& d, const Json&) -> Json {
                                    // The name is sent twice: "value" is the key under which tree,
                                    // get and log also answer.
                                    const std::string& name = d.world().activeScene();
                                    return Json{{"scene", name}, {"value", name}};
                                }};

const CommandRegistrar treeCmd{"tree", [](Driver& d, const Json&) -> Json {
                                   Json list = Json::array();
                                   // The list is flat; the nesting can be read only from each
                                   // entry's path.
                                   d.world().forEachObject([&](platform::GameObject& o) {
                                       list.push_back(Json{{"path", Driver::pathOf(o)},
                                                           {"active", o.activeSelf()},
                                                           {"activeInHierarchy", o.activeInHierarchy()},
                                                           {"tag", o.tag()},
                                                           {"layer", o.layer()},
                                                           {"components", componentNames(o)}});
                                   });
                                   return Json{{"value", list}};
                               }};

const CommandRegistrar getCmd{"get", [](Driver& d, const Json& req) -> Json {
                                  platform::GameObject& o = d.requireObject(req);
                                  if (!req.contains("prop") || !req["prop"].is_string())
                                      throw CommandError("get needs a \"prop\" string");
                                  const std::string prop = req["prop"].get<std::string>();
                                  auto it = properties().find(prop);
                                  if (it == properties().end()) throw CommandError("unknown prop: " + prop);
                                  Json value;
                                  // A property function fills value and returns true, or returns
                                  // false when the object has nothing to offer for it, which
                                  // becomes an error answer.
                                  if (!it->second(o, value))
                                      throw CommandError("prop " + prop + " does not apply to " + Driver::pathOf(o));
                                  return Json{{"value", value}};
                              }};

const CommandRegistrar logCmd{"log", [](Driver& d, const Json&) -> Json {
                                  Json lines = Json::array();
                                  // Answers only what was logged since the previous log command,
                                  // then moves the cursor to the end. A repeat with nothing logged
                                  // in between gives an empty list.
                                  const auto got = platform::log::linesSince(d.logCursor());
                                  d.logCursor() = platform::log::lineCount();
                                  for (const auto& l : got)
                                      lines.push_back(Json{{"level", platform::log::levelName(l.level)}, {"text", l.text}});
                                  return Json{{"value", lines}};
                              }};

const CommandRegistrar quitCmd{"quit", [](Driver& d, const Json&) -> Json {
                                   d.requestQuit();
                                   return Json::object();
                               }};

// Ends the process at once, as a crash or the phone's task killer would: no shutdown path, no
// save. What a later start reads back is what had reached the disk before. No answer.
const CommandRegistrar killCmd{"kill", [](Driver&, const Json&) -> Json {
                                   // Flushes the C streams only. SIGKILL cannot be caught, so the
                                   // return below is there just to satisfy the signature.
                                   std::fflush(nullptr);
                                   std::raise(SIGKILL);
                                   return Json::object();
                               }};

// The properties from here on exist on every object, so they always return true.
const PropertyRegistrar activeProp{"active", [](platform::GameObject& o, Json& out) {
                                       out = o.activeSelf();
                                       return true;
                                   }};
const PropertyRegistrar activeHProp{"activeInHierarchy", [](platform::GameObject& o, Json& out) {
                                        out = o.activeInHierarchy();
                                        return true;
                                    }};
const PropertyRegistrar tagProp{"tag", [](platform::GameObject& o, Json& out) {
                                    out = o.tag();
                                    return true;
                                }};
const PropertyRegistrar layerProp{"layer", [](platform::GameObject& o, Json& out) {
                                      out = o.layer();
                                      return true;
                                  }};
const PropertyRegistrar posProp{"localPosition", [](platform::GameObject& o, Json& out) {
                                    out = vec3(o.transform().localPosition());
                                    return true;
                                }};
const PropertyRegistrar eulerProp{"localEuler", [](platform::GameObject& o, Json& out) {
                                      out = vec3(o.transform().localEulerAngles());
                                      return true;
                                  }};
const PropertyRegistrar scaleProp{"localScale", [](platform::GameObject& o, Json& out) {
                                      out = vec3(o.transform().localScale());
                                      return true;
                                  }};
const PropertyRegistrar worldProp{"worldPosition", [](platform::GameObject& o, Json& out) {
                                      out = vec3(o.transform().position());
                                      return true;
                                  }};
const PropertyRegistrar compProp{"components", [](platform::GameObject& o, Json& out) {
                                     out = componentNames(o);
                                     return true;
                                 }};

}  // namespace

// An fps of zero or less becomes 60.
Driver::Driver(platform::World& world, int fps) : m_world(world), m_fps(fps > 0 ? fps : 60) {
    // Starting at the current count keeps lines logged before the driver existed out of the first
    // log answer.
    m_logCursor = platform::log::lineCount();
}

void Driver::advanceFrames(long frames) {
    // Quit is tested before each step, so a count of 0, or a quit already pending, steps nothing.
    for (long i = 0; i < frames && !m_quit; ++i) {
        m_world.step(frameSeconds());
        if (afterFrame) afterFrame();
        // Checked after the hook, so the frame in which a stop arrives is still completed. Storing
        // it in m_quit also ends the run loop once the current answer is written.
        if (stopRequested()) m_quit = true;
    }
}

// Finds the first object in tree order that matches the slash-separated names, or null if none
// does or the path is empty. Levels may be skipped: "A/C" finds C in A/B/C. Names must match
// exactly, including case.
platform::GameObject* Driver::findPath(const std::string& path) const {
    if (path.empty()) return nullptr;
    std::vector<std::string> names;
    std::size_t start = 0;
    // The <= lets a trailing slash count: for "A/" start reaches 2, the size, and an empty last
    // name is added, which only an object with an empty name can match.
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // The first name may be a root or any object; each next name any descendant of the last.
    std::function<platform::GameObject*(platform::GameObject*, std::size_t)> match = [&](platform::GameObject* at,
                                                                                         std::size_t i) -> platform::GameObject* {
        // Every name has been matched, so the object reached last is the answer.
        if (i == names.size()) return at;
        // Try every candidate in tree order, so "A/B" finds B under a later A when the first A has none.
        std::vector<platform::GameObject*> candidates;
        // Visits each child before its own descendants, at any depth, which gives the tree order
        // the search relies on.
        std::function<void(platform::Transform&)> collect = [&](platform::Transform& t) {
            for (platform::Transform* c : t.children()) {
                if (c->gameObject().name() == names[i]) candidates.push_back(&c->gameObject());
                collect(*c);
            }
        };
        // A null start means the first name is being matched, so the roots themselves are
        // candidates too.
        if (at) {
            collect(at->transform());
        } else {
            for (platform::GameObject* r : m_world.roots()) {
                if (r->name() == names[i]) candidates.push_back(r);
                collect(r->transform());
            }
        }
        for (platform::GameObject* c : candidates)
            if (auto* found = match(c, i + 1)) return found;
        return nullptr;
    };
    return match(nullptr, 0);
}

// Walks up the parents, putting each name in front, so C under B under A gives "A/B/C". Siblings
// with the same name share a path, and findPath then returns the first match.
std::string Driver::pathOf(const platform::GameObject& object) {
    std::string path = object.name();
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent())
        path.insert(0, t->gameObject().name() + "/");
    return path;
}

platform::GameObject& Driver::requireObject(const Json& request) const {
    // Presence is tested first because operator[] on a const Json must not be given a missing key.
    if (!request.contains("path") || !request["path"].is_string()) throw CommandError("needs a \"path\" string");
    const std::string path = request["path"].get<std::string>();
    platform::GameObject* o = findPath(path);
    if (!o) throw CommandError("no object at path: " + path);
    return *o;
}

// Turns any std::exception from parsing, lookup or a handler into an "ok": false answer, so a bad
// command does not end the session.
std::string Driver::handleLine(const std::string& line) {
    Json answer;
    try {
        Json req = Json::parse(line);
        if (!req.is_object()) throw CommandError("a command is a JSON object");
        if (!req.contains("cmd") || !req["cmd"].is_string()) throw CommandError("missing \"cmd\"");
        const std::string cmd = req["cmd"].get<std::string>();
        auto it = commands().find(cmd);
        if (it == commands().end()) throw CommandError("unknown command: " + cmd);
        Json fields = it->second(*this, req);
        answer = Json{{"ok", true}};
        // Copied after "ok" is set, so a handler field of that name would replace it. A result
        // that is not an object adds nothing.
        if (fields.is_object())
            for (auto& [k, v] : fields.items()) answer[k] = v;
    } catch (const Json::parse_error& e) {
        // parse_error also derives from std::exception, so its handler has to stand before the
        // general one.
        answer = Json{{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}};
    } catch (const std::exception& e) {
        answer = Json{{"ok", false}, {"error", e.what()}};
    }
    // Indent -1 keeps the answer on one line, with line breaks inside strings escaped. Invalid
    // UTF-8, as in an object name, is replaced; the default would throw here, outside the try
    // block.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Driver::run(int inFd, std::ostream& out) {
    // The reader also gets the stop descriptor, so a stop request can end a wait for input.
    LineReader reader(inFd, kMaxLineBytes, stopFd());
    std::string line;
    while (!m_quit && !stopRequested()) {
        const LineReader::Status got = reader.next(line);
        if (got == LineReader::Status::End || got == LineReader::Status::Stopped) break;
        if (got == LineReader::Status::TooLong) {
            platform::log::warn("Driver: a command line longer than 1 MiB was skipped");
            // An overlong line is answered too, so a client that counts answers stays in step with
            // its commands.
            out << Json{{"ok", false}, {"error", "command line longer than 1 MiB; skipped"}}.dump() << '\n';
        } else if (line.find_first_not_of(" \t\r") == std::string::npos) {
            // Blank lines get no answer at all.
            continue;
        } else {
            out << handleLine(line) << '\n';
        }
        // Flushed after each answer, since a client that waits for it before sending the next
        // command would otherwise hang.
        out.flush();
    }
}

}  // namespace gyro::app
