#pragma once
// The real game binary driven line by line through its automation driver (headless, first-launch
// guidance off, its own data folder): one command, one answer, and waits for a condition with a
// deadline in game time or in real time.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"

namespace testing_support {

class DriverGame {
public:
    using Json = nlohmann::ordered_json;

    explicit DriverGame(const std::string& dir, std::vector<std::string> extra = {})
        : m_child(GYRO_EXE, arguments(dir, std::move(extra))) {}

    Json send(const Json& cmd) {
        EXPECT_TRUE(m_child.write(cmd.dump() + "\n"));
        std::optional<std::string> line = m_child.readLine(120);
        if (!line) return Json{{"ok", false}, {"error", "no answer"}};
        return Json::parse(*line);
    }
    Json get(const std::string& path, const std::string& prop) {
        return send({{"cmd", "get"}, {"path", path}, {"prop", prop}})["value"];
    }
    // A click, then the frames that let its popup or page build.
    bool click(const std::string& path) {
        const bool ok = send({{"cmd", "click"}, {"path", path}})["ok"] == true;
        send({{"cmd", "advance"}, {"frames", 2}});
        return ok;
    }
    void advance(double seconds) { send({{"cmd", "advance"}, {"seconds", seconds}}); }
    Json state() { return send({{"cmd", "state"}})["value"]; }
    std::string scene() { return send({{"cmd", "scene"}})["value"]; }
    // Advances until `done` holds, at most `seconds` of game time.
    template <class F>
    bool until(F done, double seconds, double step = 0.5) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            advance(step);
        }
        return done();
    }
    // Advances until `done` holds, at most `seconds` of real time (for work of another process).
    template <class F>
    bool untilReal(F done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            advance(0.1);
        }
        return done();
    }
    ChildProcess& child() { return m_child; }

private:
    static std::vector<std::string> arguments(const std::string& dir, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--no-guide", "--data-dir", dir};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--script", "-"});
        return args;
    }

    ChildProcess m_child;
};

}  // namespace testing_support
