#pragma once
// A whole script for the automation driver, written before the game runs it: each line added
// answers the index of its answer, so a test reads the answers it wants by name.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/DriverCommand.h"
#include "support/Process.h"

namespace testing_support {

class DriverScript {
public:
    using Json = nlohmann::ordered_json;

    DriverScript() = default;
    explicit DriverScript(std::vector<Json> lines) : m_lines(std::move(lines)) {}

    // Each of these adds one line (tap and padTap three) and answers the index of its answer.
    std::size_t add(Json line) {
        m_lines.push_back(std::move(line));
        return m_lines.size() - 1;
    }
    std::size_t cmd(const std::string& name, Json fields = Json::object()) { return add(driverCommand(name, std::move(fields))); }
    std::size_t seconds(double s) { return cmd("advance", {{"seconds", s}}); }
    std::size_t frames(int n) { return cmd("advance", {{"frames", n}}); }
    std::size_t click(const std::string& path) { return cmd("click", {{"path", path}}); }
    std::size_t get(const std::string& path, const std::string& prop) { return cmd("get", {{"path", path}, {"prop", prop}}); }
    // A key pressed and let go between two frames, and the frame that reads it.
    void tap(const std::string& key) {
        cmd("key", {{"key", key}, {"action", "down"}});
        cmd("key", {{"key", key}, {"action", "up"}});
        frames(1);
    }
    void padTap(const std::string& button) {
        cmd("pad", {{"button", button}, {"action", "down"}});
        cmd("pad", {{"button", button}, {"action", "up"}});
        frames(1);
    }

    const std::vector<Json>& lines() const { return m_lines; }
    std::size_t size() const { return m_lines.size(); }

    // Runs the script in a fresh game (headless, without the first-launch guidance) on the data
    // folder `dataDir`, with `extra` arguments, killed after `timeoutSeconds`.
    ProcessResult launch(const std::string& dataDir, const std::vector<std::string>& extra = {}, int timeoutSeconds = 180) const {
        std::vector<std::string> args{"--headless", "--no-guide", "--data-dir", dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--script", "-"});
        std::string input;
        for (const Json& line : m_lines) input += line.dump() + "\n";
        return runProcess(GYRO_EXE, args, input, timeoutSeconds);
    }
    // Each of the answers says its line succeeded.
    void expectEachOk(const std::vector<Json>& answers) const {
        for (std::size_t i = 0; i < answers.size() && i < m_lines.size(); ++i)
            EXPECT_EQ(answers[i]["ok"], true) << m_lines[i].dump() << " -> " << answers[i].dump();
    }
    // Launches it and expects a clean exit with one successful answer a line; the answers.
    std::vector<Json> run(const std::string& dataDir, const std::vector<std::string>& extra = {},
                          int timeoutSeconds = 180) const {
        const ProcessResult result = launch(dataDir, extra, timeoutSeconds);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<Json> answers = answerLines(result.out);
        EXPECT_EQ(answers.size(), m_lines.size()) << result.out;
        expectEachOk(answers);
        return answers;
    }

private:
    std::vector<Json> m_lines;
};

}  // namespace testing_support
