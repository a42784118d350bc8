// What a player sees, through the real binary at several window sizes: screenshots read back
// and checked where the game draws a picture.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/render/PngWriter.h"
#include "support/DriverScript.h"
#include "support/Process.h"

namespace {
namespace looks_journey {

using Json = nlohmann::ordered_json;
using testing_support::answerLines;
using testing_support::DriverScript;
using testing_support::TempDir;

// A locked ball's detail popup shows the ball's model in its frame at every window shape: the
// frame's middle holds pixels of neither of the frame picture's own two tones.
TEST(LooksJourney, TheLockedBallPopupShowsItsModelAtEveryWindowSize) {
    const std::string frame = "m_ballInfoView/Popup/Page/Frame";
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{900, 900}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TempDir data;
        const std::string shot = data.path() + "/ball.png";
        DriverScript script;
        script.cmd("menu");
        script.frames(30);
        script.click("Canvas/SafeArea/m_downBg/clickShop");
        script.frames(5);  // the shop builds its cells
        script.click("Canvas/m_shopView/Page/Viewport/m_shopItemBg/shopItem_4");
        script.frames(10);
        const std::size_t frameRect = script.get(frame, "rect");
        script.cmd("screenshot", {{"file", shot}});
        const auto result =
            script.launch(data.path(), {"--width", std::to_string(width), "--height", std::to_string(height)}, 120);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto answers = answerLines(result.out);
        ASSERT_EQ(answers.size(), script.size());
        for (std::size_t i = 0; i < answers.size(); ++i)
            ASSERT_EQ(answers[i]["ok"], true) << script.lines()[i].dump() << " -> " << answers[i].dump();
        const Json rect = answers[frameRect]["value"];
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(platform::readPng(shot, w, h, rgba));
        ASSERT_EQ(w, width);
        // The middle half of the frame (the rectangle counts from the lower-left, the picture's
        // rows from the top).
        const int x0 = static_cast<int>(rect["x"].get<float>() + rect["width"].get<float>() * 0.25f);
        const int x1 = static_cast<int>(rect["x"].get<float>() + rect["width"].get<float>() * 0.75f);
        const int y0 = static_cast<int>(rect["y"].get<float>() + rect["height"].get<float>() * 0.25f);
        const int y1 = static_cast<int>(rect["y"].get<float>() + rect["height"].get<float>() * 0.75f);
        ASSERT_GT(x1 - x0, 20);
        const glm::vec3 tones[] = {{255, 255, 255}, {233, 235, 242}};
        int model = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
                const glm::vec3 p(rgba[i], rgba[i + 1], rgba[i + 2]);
                ++all;
                if (glm::length(p - tones[0]) > 60.0f && glm::length(p - tones[1]) > 60.0f) ++model;
            }
        EXPECT_GT(model, all / 3) << "the frame's middle is blank";
    }
}

}  // namespace looks_journey
}  // namespace
