// Popup page motions on real frames: opening and dimming reach their end values, closing
// removes texts or fades them, and takes page and background 0.4 s after the press.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/PopRewardEff.h"
#include "ui/SecPageClose.h"
#include "ui/SecPageMaskPop.h"
#include "ui/SecPagePop.h"
#include "ui/TrdPageClose.h"

namespace {

using platform::GameObject;
using platform::Ref;

constexpr float kDt = 1.0f / 60.0f;

// Works on the component level: buttons are pressed by a direct call, so no canvas or pointer
// input is needed, and time moves only through frames of kDt.
class PopPages : public testing_support::TestWorld {
protected:
    // A dimming background holding a page with a picture, a text, a particle effect and a
    // close button.
    struct Popup {
        // Held as Ref because the tests ask after a close whether an object still exists: get()
        // then gives nullptr, where a raw pointer would dangle.
        Ref<GameObject> background, page, text, particles, button;
        // dim stays empty after popup(false), so tests must check for that case before they use
        // it.
        Ref<platform::Image> dim, pageImage, picture;
        Ref<platform::Text> label;
    };
    Popup popup(bool dimImage = true) {
        Popup p;
        GameObject* bg = world.createObject("Mask");
        if (dimImage) p.dim = bg->addComponent<platform::Image>();
        GameObject* page = bg->createChild("SecPage");
        p.pageImage = page->addComponent<platform::Image>();
        GameObject* pic = page->createChild("Picture");
        p.picture = pic->addComponent<platform::Image>();
        GameObject* text = page->createChild("Label");
        p.label = text->addComponent<platform::Text>();
        GameObject* fx = page->createChild("Sparkle");
        fx->addComponent<platform::ParticleSystem>();
        GameObject* close = page->createChild("close");
        close->addComponent<platform::Image>();
        close->addComponent<platform::Button>();
        p.background = bg;
        p.page = page;
        p.text = text;
        p.particles = fx;
        p.button = close;
        return p;
    }
    // Rounds to the nearest frame, since plain truncation could lose one when the division falls
    // just below a whole number. 0.2 s gives 12 frames, 0.06 s gives 3.6 and so 4.
    void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f), kDt); }
    static glm::vec3 scaleOf(const Ref<GameObject>& o) { return o.get()->transform().localScale(); }
};

TEST_F(PopPages, SecPagePopGrowsPastFullSizeSettlesAtOneAndDimsTheBackground) {
    for (bool dimImage : {true, false}) {
        SCOPED_TRACE(dimImage ? "background with an image" : "background without an image");
        Popup p = popup(dimImage);
        GameObject* opener = world.createObject("Opener");
        opener->setActive(false);
        // Added while the opener is inactive, so the component starts work at setActive(true). The
        // zero scale and alpha are then checked before any frame has run.
        opener->addComponent<gyro::SecPagePop>(p.page.get());
        opener->setActive(true);  // created
        EXPECT_EQ(scaleOf(p.page), glm::vec3(0.0f));
        if (dimImage) {
            EXPECT_EQ(p.dim.get()->alpha(), 0.0f);
        }

        float peak = 0.0f;
        // 30 frames are 0.5 s. The peak is sampled once per frame and may miss the exact top,
        // hence the tolerance, while the end value has to be exact.
        for (int i = 0; i < 30; ++i) {
            frames(1, kDt);
            peak = std::max(peak, scaleOf(p.page).x);
        }
        EXPECT_NEAR(peak, 1.1f, 0.01f);
        EXPECT_EQ(scaleOf(p.page), glm::vec3(1.0f));
        if (dimImage) {
            EXPECT_FLOAT_EQ(p.dim.get()->alpha(), 0.7f);
        }
        // Both are destroyed at once, so the pass without an image starts without objects or
        // motions of the first pass.
        world.destroyImmediate(p.background.get());
        world.destroyImmediate(opener);
    }
}

TEST_F(PopPages, SecPageMaskPopDimsToSeventyPercentBlack) {
    GameObject* bg = world.createObject("Mask");
    auto* img = bg->addComponent<platform::Image>();
    // A start colour that is not black shows that the component replaces all channels and not just
    // the alpha.
    img->setColor({1.0f, 0.5f, 0.2f, 1.0f});
    bg->addComponent<gyro::SecPageMaskPop>();
    EXPECT_EQ(img->color(), platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    seconds(0.1f);
    EXPECT_GT(img->alpha(), 0.0f);
    EXPECT_LT(img->alpha(), 0.7f);
    // Together with the 0.1 s before, 0.35 s have now passed and the fade has to be at its exact
    // end value.
    seconds(0.25f);
    EXPECT_EQ(img->color(), platform::Color(0.0f, 0.0f, 0.0f, 0.7f));
}

TEST_F(PopPages, SecPageCloseWithoutAPageIgnoresPresses) {
    Popup p = popup();
    auto* closer = p.button.get()->addComponent<gyro::SecPageClose>();
    frames(1, kDt);  // started: listening
    // An unchanged count, together with scale and alpha below, shows that the press started
    // nothing. The 0.6 s wait is longer than the 0.4 s a close takes.
    const std::size_t before = world.objectCount();
    p.button.get()->getComponent<platform::Button>()->press();
    seconds(0.6f);
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_EQ(scaleOf(p.page), glm::vec3(1.0f));
    EXPECT_EQ(p.pageImage.get()->alpha(), 1.0f);
    (void)closer;
}

TEST_F(PopPages, SecondLevelCloseDropsTextsAtOnceAndThirdLevelCloseFadesThem) {
    for (bool third : {false, true}) {
        SCOPED_TRACE(third ? "TrdPageClose" : "SecPageClose");
        Popup p = popup();
        // The two components want different things: TrdPageClose takes the page object,
        // SecPageClose the Image on the page.
        if (third)
            p.button.get()->addComponent<gyro::TrdPageClose>()->TrdPage = p.page;
        else
            p.button.get()->addComponent<gyro::SecPageClose>()->SecPage = p.pageImage;
        // The closer starts listening to its button in its first frame; a press before that would
        // go unheard.
        frames(1, kDt);
        p.button.get()->getComponent<platform::Button>()->press();
        frames(1, kDt);

        if (third) {
            // An assertion that stops the test, because the next line reads through the label that
            // would be gone with this object.
            ASSERT_NE(p.text.get(), nullptr) << "the text stays to fade";
            EXPECT_LT(p.label.get()->alpha(), 1.0f);
            ASSERT_NE(p.particles.get(), nullptr) << "only the effect component goes";
            EXPECT_EQ(p.particles.get()->getComponent<platform::ParticleSystem>(), nullptr);
        } else {
            EXPECT_EQ(p.text.get(), nullptr) << "texts vanish at once";
            EXPECT_EQ(p.particles.get(), nullptr);
        }
        // One frame after the press the picture must be on its way: below 1 shows that the fade
        // began, above 0 that it did not jump to the end.
        EXPECT_LT(p.picture.get()->alpha(), 1.0f);
        EXPECT_GT(p.picture.get()->alpha(), 0.0f);

        seconds(0.2f);  // the page's own fades and shrink are over
        EXPECT_EQ(p.picture.get()->alpha(), 0.0f);
        EXPECT_EQ(p.pageImage.get()->alpha(), 0.0f);
        if (third) {
            EXPECT_EQ(p.label.get()->alpha(), 0.0f);
        }
        EXPECT_EQ(scaleOf(p.page), glm::vec3(0.5f, 0.5f, 0.0f));
        EXPECT_GT(p.dim.get()->alpha(), 0.0f) << "the background fades after the shrink";
        EXPECT_LT(p.dim.get()->alpha(), 1.0f);

        seconds(0.15f);  // 0.37 s after the press
        ASSERT_NE(p.background.get(), nullptr);
        // Frames since the press: 1 + 12 + 9 = 22, or 0.37 s, at the check before. Four more make
        // 26, or 0.43 s, so the removal at 0.4 s is enclosed from both sides.
        seconds(0.06f);
        EXPECT_EQ(p.background.get(), nullptr) << "page and background go together";
        EXPECT_EQ(p.page.get(), nullptr);
    }
}

TEST_F(PopPages, ASecondPressDuringACloseDoesNotDelayTheEnd) {
    Popup p = popup();
    p.button.get()->addComponent<gyro::SecPageClose>()->SecPage = p.pageImage;
    frames(1, kDt);
    auto* button = p.button.get()->getComponent<platform::Button>();
    button->press();
    seconds(0.2f);
    // Pressed again 0.2 s into the close. If this restarted the wait, the end would come at 0.6 s.
    // The popup is still expected at 0.35 s and gone at 0.45 s, counted from the first press.
    button->press();
    seconds(0.15f);
    ASSERT_NE(p.background.get(), nullptr);
    seconds(0.1f);
    EXPECT_EQ(p.background.get(), nullptr);
    // Runs past the time at which the second close would have finished, so that any late work on
    // destroyed objects would show up here.
    seconds(0.5f);  // the second close dies with the objects it worked on
}

TEST_F(PopPages, ARootPageWithoutBackgroundIsFreedItself) {
    GameObject* page = world.createObject("Lonely");
    page->addComponent<platform::Image>();
    GameObject* close = page->createChild("close");
    close->addComponent<platform::Button>();
    close->addComponent<gyro::TrdPageClose>()->TrdPage = page;
    // Taken before the press, since the raw pointer may not be used to ask whether the page is
    // gone.
    const Ref<GameObject> ref(page);
    frames(1, kDt);
    close->getComponent<platform::Button>()->press();
    seconds(0.45f);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(PopPages, PopRewardEffBouncesAndEndsAtOne) {
    GameObject* reward = world.createObject("Reward");
    // Starts at 3 to show that activation itself sets the scale to 1, before the first frame.
    reward->transform().setLocalScale(glm::vec3(3.0f));
    reward->setActive(false);
    reward->addComponent<gyro::PopRewardEff>();
    reward->setActive(true);
    EXPECT_EQ(reward->transform().localScale(), glm::vec3(1.0f));
    float peak = 0.0f, dip = 10.0f;
    for (int i = 0; i < 40; ++i) {
        frames(1, kDt);
        const float x = reward->transform().localScale().x;
        peak = std::max(peak, x);
        // The dip counts only once the growth has passed 1.3, so it is the low point after the
        // peak. For scales 1, 1.35, 0.9, 1 the result is peak 1.35 and dip 0.9; the start value 10
        // lies above any scale reached.
        if (peak > 1.3f) dip = std::min(dip, x);
        EXPECT_EQ(reward->transform().localScale().z, 1.0f);
    }
    EXPECT_NEAR(peak, 1.35f, 0.01f);
    EXPECT_NEAR(dip, 0.9f, 0.01f);
    EXPECT_EQ(reward->transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
