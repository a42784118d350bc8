// Pointer, key and click commands through the real binary.

#include <gtest/gtest.h>

#include "support/Process.h"

using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;

namespace {
namespace ui_commands {

std::vector<nlohmann::ordered_json> drive(const std::string& script) {
    // A new data directory for each call, so no stored setting carries over and the defaults, such
    // as 0.35 degrees a pixel, hold.
    TempDir data;
    // The script goes in on standard input, which "--script -" asks for. Refused commands do not
    // fail the process: the exit code is expected to be 0 for scripts that contain them too, so
    // refusals have to be read from the answers.
    auto result = runProcess(GYRO_EXE, {"--headless", "--no-guide", "--data-dir", data.path(), "--script", "-"}, script);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return answerLines(result.out);
}

TEST(UiCommands, PointerAndKeyCommandsKeepPressesPairedAndRefuseBadInput) {
    // errorFragment is looked for only when ok is false, and as a part of the message, so the rest
    // of the wording can change.
    struct Step {
        const char* line;
        bool ok;
        const char* errorFragment;
    };
    // One process runs the steps in turn, so their order matters: the second down is refused
    // because the first is still held, and the second up because the first has released it. A
    // refused command must leave that state alone, or a later step would get the other answer.
    const std::vector<Step> steps = {
        {R"({"cmd":"pointer","action":"down","x":100,"y":200})", true, ""},
        {R"({"cmd":"pointer","action":"down","x":100,"y":200})", false, "already down"},
        {R"({"cmd":"advance","frames":1})", true, ""},
        {R"({"cmd":"pointer","action":"move","x":140.5,"y":200})", true, ""},
        {R"({"cmd":"pointer","action":"up","x":140.5,"y":200})", true, ""},
        {R"({"cmd":"pointer","action":"up","x":140.5,"y":200})", false, "not down"},
        {R"({"cmd":"pointer","action":"wiggle","x":1,"y":1})", false, "action"},
        {R"({"cmd":"pointer","action":"move","x":"left","y":1})", false, "\"x\""},
        {R"({"cmd":"pointer","action":"move","x":1e300,"y":1})", false, "out of range"},
        {R"({"cmd":"key","key":"back","action":"down"})", true, ""},
        {R"({"cmd":"key","key":"back","action":"down"})", false, "already down"},
        {R"({"cmd":"key","key":"back","action":"up"})", true, ""},
        {R"({"cmd":"key","key":"hyper","action":"down"})", false, "unknown key"},
        {R"({"cmd":"advance","frames":1})", true, ""},
        {R"({"cmd":"click","path":"NoSuchObject"})", false, "no object"},
        {R"({"cmd":"click","path":"StartView"})", false, "no screen rectangle"},
        {R"({"cmd":"get","path":"StartView","prop":"rect"})", false, "does not apply"},
        {R"({"cmd":"get","path":"StartView","prop":"text"})", false, "does not apply"},
    };
    // This leading frame has an answer too, which moves the answer to steps[i] to answers[i + 1].
    std::string script = "{\"cmd\":\"advance\",\"frames\":1}\n";
    for (const auto& s : steps) script += std::string(s.line) + "\n";
    const auto answers = drive(script);
    ASSERT_EQ(answers.size(), steps.size() + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& a = answers[i + 1];
        EXPECT_EQ(a["ok"], steps[i].ok) << steps[i].line << " -> " << a.dump();
        if (!steps[i].ok) {
            // Stops here if there is no message, because get<std::string>() below would throw on
            // another type.
            ASSERT_TRUE(a["error"].is_string()) << a.dump();
            EXPECT_NE(a["error"].get<std::string>().find(steps[i].errorFragment), std::string::npos)
                << steps[i].line << " -> " << a.dump();
        }
    }
    // answers[4] belongs to steps[3], the move to 140.5: fractions of a pixel are kept.
    EXPECT_EQ(answers[4]["x"], 140.5);
}

// The run screen steers by the finger on its play area: the press goes through the event
// system to the area's handler, and a 10 px move turns the carrier by 3.5 degrees.
TEST(UiCommands, PressesAndClicksReachTheRunScreenThroughTheEventSystem) {
    // The answers are used by position, counted from 0 for the run command, so a command put in
    // here shifts the index of those after it.
    const auto answers = drive(
        "{\"cmd\":\"run\",\"tp\":0}\n"
        "{\"cmd\":\"advance\",\"frames\":3}\n"
        "{\"cmd\":\"scene\"}\n"
        "{\"cmd\":\"get\",\"path\":\"TouchArea\",\"prop\":\"rect\"}\n"
        "{\"cmd\":\"click\",\"path\":\"TouchArea\"}\n"
        "{\"cmd\":\"click\",\"path\":\"m_faileView\"}\n"
        "{\"cmd\":\"click\",\"path\":\"m_scoreTxt\"}\n"
        "{\"cmd\":\"pointer\",\"action\":\"down\",\"x\":360,\"y\":640}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"pointer\",\"action\":\"move\",\"x\":370,\"y\":640}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"pointer\",\"action\":\"up\",\"x\":370,\"y\":640}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"get\",\"path\":\"m_ballBgObj\",\"prop\":\"localEuler\"}\n"
        "{\"cmd\":\"get\",\"path\":\"TouchArea\",\"prop\":\"sprite\"}\n"
        "{\"cmd\":\"get\",\"path\":\"TouchArea\",\"prop\":\"color\"}\n"
        "{\"cmd\":\"get\",\"path\":\"TouchArea\",\"prop\":\"fill\"}\n"
        "{\"cmd\":\"get\",\"path\":\"m_misSlider\",\"prop\":\"value\"}\n"
        "{\"cmd\":\"get\",\"path\":\"m_misSlider\",\"prop\":\"enabled\"}\n"
        "{\"cmd\":\"get\",\"path\":\"m_scoreTxt\",\"prop\":\"text\"}\n");
    ASSERT_EQ(answers.size(), 20u);
    ASSERT_EQ(answers[2]["scene"], "MainView") << answers[2].dump();
    EXPECT_EQ(answers[3]["value"], nlohmann::ordered_json::parse(R"({"x":0.0,"y":0.0,"width":720.0,"height":1280.0})"))
        << answers[3].dump();
    // A click goes to the centre of the rectangle: 720 / 2 and 1280 / 2.
    ASSERT_EQ(answers[4]["ok"], true) << answers[4].dump();
    EXPECT_EQ(answers[4]["x"], 360.0);
    EXPECT_EQ(answers[4]["y"], 640.0);
    // Three frames were advanced above and the click takes two itself, which makes 5.
    EXPECT_EQ(answers[4]["frame"], 5);  // a press frame and a release frame
    EXPECT_EQ(answers[5]["ok"], false);
    EXPECT_NE(answers[5]["error"].get<std::string>().find("hidden"), std::string::npos) << answers[5].dump();
    // The score label takes no pointer: a press at its centre lands on the play area under it.
    EXPECT_EQ(answers[6]["ok"], false);
    EXPECT_NE(answers[6]["error"].get<std::string>().find("lands on Canvas/TouchArea"), std::string::npos) << answers[6].dump();
    // At the default 0.35 degrees a pixel, 370 - 360 = 10 pixels make 3.5. The angle is a total
    // from zero, so this also shows that the earlier click, which did not move, turned nothing.
    EXPECT_NEAR(answers[13]["value"][2].get<double>(), 3.5, 1e-4) << answers[13].dump();
    EXPECT_EQ(answers[14]["value"], "Texture/Ui/common/white");
    // Alpha is 0: the play area is invisible and still takes the presses.
    EXPECT_EQ(answers[15]["value"], nlohmann::ordered_json::parse("[1.0,1.0,1.0,0.0]"));
    EXPECT_EQ(answers[16]["value"], 1.0);
    EXPECT_EQ(answers[17]["value"], 0.0);
    EXPECT_EQ(answers[18]["value"], false);  // the progress bar is shown, not used
    // Only the type is checked, not the score.
    EXPECT_TRUE(answers[19]["value"].is_string()) << answers[19].dump();
}

}  // namespace ui_commands
}  // namespace
