/*
 * Runs tweens on UI components through simulated frames and checks the values those components end
 * up with. A test puts an object under a shared canvas, adds a graphic or slider to it, starts a
 * tween, and then advances time with frames(count, seconds) before it reads the component back.
 * The step lengths are chosen so that a linear tween's value at each stop can be worked out by
 * hand.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

namespace tw = platform::tween;
using platform::Color;
using platform::GameObject;
using tw::Ease;

class UiTweenTest : public testing_support::TestWorld {
protected:
    GameObject* widget(const char* name) {
        // The canvas is made by the first call and shared by later widgets of the same test. Each
        // test has its own fixture object, so the pointer starts null again.
        if (!m_canvas) {
            m_canvas = world.createObject("Canvas");
            m_canvas->addComponent<platform::RectTransform>();
            m_canvas->addComponent<platform::Canvas>();
        }
        GameObject* o = m_canvas->createChild(name);
        o->addComponent<platform::RectTransform>();
        return o;
    }
    static void expectColor(const Color& actual, const Color& expected) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
    }

private:
    GameObject* m_canvas = nullptr;
};

// The dimming background opening: alpha 0 at once, then up to 0.7, while the page's own
// code recolours it meanwhile.
TEST_F(UiTweenTest, FadeMovesOnlyTheAlpha) {
    auto* image = widget("mask")->addComponent<platform::Image>();
    image->setColor({1, 0.5f, 0, 1});
    tw::fade(*image, 0.0f, 0.0f);
    EXPECT_EQ(image->alpha(), 0.0f);
    tw::fade(*image, 0.7f, 0.25f).ease(Ease::Linear);
    frames(1, 0.125f);
    // Halfway through the fade, the page sets blue but keeps the alpha reached so far. A fade that
    // wrote back the whole colour it started from would bring the old colour back in the next
    // frame.
    image->setColor({0, 0, 1, image->alpha()});
    frames(1, 0.125f);
    expectColor(image->color(), {0, 0, 1, 0.7f});
}

TEST_F(UiTweenTest, ColorMovesAllFourComponentsOfATextOrImage) {
    auto* text = widget("label")->addComponent<platform::Text>();
    auto* image = widget("panel")->addComponent<platform::Image>();
    image->setColor({0, 0, 0, 0});
    tw::color(*text, {0, 0, 0, 0.5f}, 1.0f).ease(Ease::Linear);
    tw::color(*image, {0, 0, 0, 0.7f}, 0.27f);
    // Half of the text's second has passed: from white at alpha 1 towards black at alpha 0.5, that
    // gives 0.5 in each colour component and 0.75 in alpha.
    frames(2, 0.25f);
    expectColor(text->color(), {0.5f, 0.5f, 0.5f, 0.75f});
    frames(2, 0.25f);
    expectColor(text->color(), {0, 0, 0, 0.5f});
    expectColor(image->color(), {0, 0, 0, 0.7f});
}

TEST_F(UiTweenTest, SliderValueStepsReachListenersAndStayInRange) {
    auto* slider = widget("bar")->addComponent<platform::Slider>();
    std::vector<float> heard;
    slider->onValueChanged().addListener([&](float v) { heard.push_back(v); });
    // The target 2 lies past the slider's end at 1. The first quarter second gives 0.5, the second
    // gives 1, and the later steps are held there.
    tw::value(*slider, 2.0f, 1.0f).ease(Ease::Linear);
    frames(4, 0.25f);
    EXPECT_EQ(slider->value(), 1.0f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.front(), 0.5f, 1e-5f);
    EXPECT_EQ(heard.back(), 1.0f);
}

// The closing popup fades its texts while their objects are destroyed under it.
TEST_F(UiTweenTest, AFadeDiesWithItsGraphic) {
    GameObject* o = widget("text");
    auto* text = o->addComponent<platform::Text>();
    bool done = false;
    auto h = tw::fade(*text, 0.0f, 0.17f).onComplete([&] { done = true; });
    // Both callbacks set the same flag, so a completion from either the lone fade or the sequence
    // fails the test.
    auto seq = tw::sequence(*o).append(tw::fade(*text, 1.0f, 0.5f)).appendCallback([&] { done = true; });
    frames(1);
    platform::destroy(o);
    frames(30);
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(done);
    EXPECT_EQ(tw::TweenService::of(world).activeCount(), 0u);
}

}  // namespace
