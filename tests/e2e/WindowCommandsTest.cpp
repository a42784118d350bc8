// The driver's window command through the real binary: what a window manager does, refused
// cleanly when malformed, and a resized run that still steers from anywhere in the window.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/PngWriter.h"
#include "support/Process.h"

using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;

namespace {
namespace window_commands {

using Json = nlohmann::ordered_json;

std::vector<Json> drive(const std::string& script, std::vector<std::string> args = {}) {
    TempDir data;
    for (const char* a : {"--headless", "--no-guide", "--data-dir", data.path().c_str(), "--script", "-"}) args.emplace_back(a);
    auto result = runProcess(GYRO_EXE, args, script);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return answerLines(result.out);
}

TEST(WindowCommand, MalformedEventsAreRefusedAndTheWindowKeepsItsSize) {
    struct Step {
        const char* line;
        const char* errorFragment;
    };
    const std::vector<Step> refused = {
        {R"({"cmd":"window"})", "needs an \"event\""},
        {R"({"cmd":"window","event":"maximise"})",
         "unknown window event: maximise (known: \"focus-gained\", \"focus-lost\", \"resize\")"},
        {R"({"cmd":"window","event":"resize","width":1280})", "\"height\""},
        {R"({"cmd":"window","event":"resize","width":"wide","height":720})", "\"width\""},
        {R"({"cmd":"window","event":"resize","width":1280.5,"height":720})", "whole number \"width\""},
        {R"({"cmd":"window","event":"resize","width":10,"height":720})", "64 to 16384"},
        {R"({"cmd":"window","event":"resize","width":1280,"height":99999999999})", "64 to 16384"},
    };
    std::string script;
    for (const auto& s : refused) script += std::string(s.line) + "\n";
    script += R"({"cmd":"controls"})"
              "\n";
    script += R"({"cmd":"log"})"
              "\n";
    script += R"({"cmd":"window","event":"resize","width":1280,"height":720})"
              "\n";
    script += R"({"cmd":"controls"})"
              "\n";
    script += R"({"cmd":"log"})"
              "\n";
    const auto answers = drive(script);
    ASSERT_EQ(answers.size(), refused.size() + 5);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << refused[i].line << " -> " << answers[i].dump();
        EXPECT_NE(answers[i]["error"].get<std::string>().find(refused[i].errorFragment), std::string::npos)
            << refused[i].line << " -> " << answers[i].dump();
    }
    const std::size_t n = refused.size();
    EXPECT_EQ(answers[n]["screen"], Json::parse(R"({"width":720,"height":1280})")) << "the size is kept";
    for (const Json& line : answers[n + 1]["value"])
        EXPECT_EQ(line["text"].get<std::string>().find("Window resized"), std::string::npos) << line.dump();
    EXPECT_EQ(answers[n + 2]["width"], 1280);
    EXPECT_EQ(answers[n + 2]["height"], 720);
    EXPECT_EQ(answers[n + 3]["screen"], Json::parse(R"({"width":1280,"height":720})"));
    bool said = false;
    for (const Json& line : answers[n + 4]["value"]) said = said || line["text"] == "Window resized to 1280x720";
    EXPECT_TRUE(said) << answers[n + 4].dump();
}

// The run's input area fills the window, not only the portrait safe area: in a landscape
// window a drag left of the safe area steers as anywhere else: 0.35 degrees per pixel of the
// 1280-pixel-tall layout, so 10 pixels of a window 720 tall turn by 0.35 * 1280 / 720 * 10.
TEST(WindowCommand, AfterALandscapeResizeTheRunSteersFromAnywhereInTheWindow) {
    const auto answers = drive(
        "{\"cmd\":\"run\",\"tp\":0}\n"
        "{\"cmd\":\"advance\",\"frames\":3}\n"
        "{\"cmd\":\"window\",\"event\":\"resize\",\"width\":1280,\"height\":720}\n"
        "{\"cmd\":\"get\",\"path\":\"TouchArea\",\"prop\":\"rect\"}\n"
        "{\"cmd\":\"pointer\",\"action\":\"down\",\"x\":100,\"y\":360}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"pointer\",\"action\":\"move\",\"x\":110,\"y\":360}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"pointer\",\"action\":\"up\",\"x\":110,\"y\":360}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"get\",\"path\":\"m_ballBgObj\",\"prop\":\"localEuler\"}\n");
    ASSERT_EQ(answers.size(), 11u);
    EXPECT_EQ(answers[3]["value"], Json::parse(R"({"x":0.0,"y":0.0,"width":1280.0,"height":720.0})")) << answers[3].dump();
    EXPECT_NEAR(answers[10]["value"][2].get<double>(), 0.35 * 1280.0 / 720.0 * 10.0, 1e-4) << answers[10].dump();
}

// The autopilot's finger goes down on the play area of whatever window it plays in: in a
// landscape window it still threads the gaps (an unsteered ball dies at the first wall, without
// a point).
TEST(WindowCommand, TheAutopilotPlaysInALandscapeWindow) {
    const auto answers = drive(
        "{\"cmd\":\"run\",\"tp\":0}\n"
        "{\"cmd\":\"autopilot\",\"on\":true}\n"
        "{\"cmd\":\"advance\",\"seconds\":20}\n"
        "{\"cmd\":\"state\"}\n",
        {"--seed", "7", "--width", "1280", "--height", "720"});
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_GT(answers[3]["value"]["m_gamePoints"].get<int>(), 0) << answers[3].dump();
}

// Screenshots follow the window: after a resize the picture has the new size, and the 3D view
// fills it to the edges (no black bars beside the portrait layout).
TEST(WindowCommand, AScreenshotAfterAResizeHasTheNewSizeAndTheTubeReachesEveryEdge) {
    // LeakSanitizer's tracer can crash at exit while it stops the software rasteriser's threads
    // after frames of some sizes (a fault of the tool, not a leak): this run checks pictures.
    struct NoLeakCheck {
        std::string old = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        NoLeakCheck() { setenv("ASAN_OPTIONS", (old + ":detect_leaks=0").c_str(), 1); }
        ~NoLeakCheck() { setenv("ASAN_OPTIONS", old.c_str(), 1); }
    } noLeakCheck;
    TempDir shots;
    const std::string tall = shots.path() + "/tall.png", wide = shots.path() + "/wide.png";
    const auto answers = drive(
        "{\"cmd\":\"menu\"}\n"
        "{\"cmd\":\"advance\",\"frames\":30}\n"
        "{\"cmd\":\"screenshot\",\"file\":\"" +
        tall +
        "\"}\n"
        "{\"cmd\":\"window\",\"event\":\"resize\",\"width\":1280,\"height\":720}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"screenshot\",\"file\":\"" +
        wide + "\"}\n");
    ASSERT_EQ(answers.size(), 6u);
    for (const auto& a : answers) EXPECT_EQ(a["ok"], true) << a.dump();
    struct Shot {
        const std::string& file;
        int width, height;
    };
    for (const Shot& s : {Shot{tall, 720, 1280}, Shot{wide, 1280, 720}}) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(platform::readPng(s.file, w, h, rgba)) << s.file;
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
        if (w != s.width || h != s.height) continue;
        // Mid-points of the four edges: the tube's background colour, never the black of nothing drawn.
        for (const auto& [x, y] : {std::pair{1, h / 2}, std::pair{w - 2, h / 2}, std::pair{w / 2, 1}, std::pair{w / 2, h - 2}}) {
            const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
            EXPECT_GT(rgba[at] + rgba[at + 1] + rgba[at + 2], 60) << s.file << " at " << x << "," << y << " is black";
        }
    }
}

}  // namespace window_commands
}  // namespace
