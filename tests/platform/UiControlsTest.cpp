// Controls and graphics: slider range and display, toggle, image fill and native size,
// refused values.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

// Drives sliders, toggles, images and texts through their setters or through scripted pointer
// events, then checks the values, the rectangles on screen and the log. Controls are built under a
// canvas when their layout or a pointer hit matters, and as bare objects when only a value does. A
// pointer event is queued and one frame is run, so its effect can be read straight afterwards.
// Expected positions rest on a slider 400 wide that is centred at x 360.
class UiControls : public testing_support::TestWorld {
protected:
    // Makes a new canvas on each call, so a test that needs several controls on one canvas has to
    // keep the first result.
    GameObject* canvasObject() {
        auto* o = world.createObject("Canvas");
        o->addComponent<RectTransform>();
        o->addComponent<Canvas>();
        return o;
    }
    // A 400x40 slider centred on the screen with a fill under a full-size track.
    Slider* makeSlider() {
        auto* s = canvasObject()->createChild("Slider");
        auto* rt = s->addComponent<RectTransform>();
        rt->setSizeDelta({400, 40});
        s->addComponent<Image>();
        auto* track = s->createChild("FillArea")->addComponent<RectTransform>();
        track->setAnchors({0, 0}, {1, 1});
        track->setSizeDelta({0, 0});
        auto* fill = track->gameObject().createChild("Fill")->addComponent<RectTransform>();
        // With no size of its own the fill is as wide as the span between its anchors, so its
        // screen width shows the slider's share directly.
        fill->setSizeDelta({0, 0});
        auto* slider = s->addComponent<Slider>();
        slider->setFillRect(fill);
        return slider;
    }
    // Hands over one event and runs one frame. A press and its release therefore fall in different
    // frames, as they do in a real click.
    void pointer(const InputEvent& e) {
        world.service<Input>().scripted().queue(e);
        frames(1);
    }
};

TEST_F(UiControls, SliderValuesStayInTheirRange) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expected;
    };
    // Covers both ends, a negative range, rounding and an empty range. With whole numbers 42.6
    // goes to the nearest, 43; 250 is held at 100; and when both ends are 5 the only possible
    // value is 5.
    const std::vector<Case> cases = {
        {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 1.5f, 1.0f},      {0, 1, false, -3.0f, 0.0f}, {-10, 10, false, 12.0f, 10.0f},
        {0, 100, true, 42.6f, 43.0f}, {0, 100, true, 250.0f, 100.0f}, {5, 5, false, 7.0f, 5.0f},
    };
    for (const auto& c : cases) {
        auto* slider = world.createObject("s")->addComponent<Slider>();
        // The minimum is set first, so in the 5 to 5 case it stands above the default maximum of 1
        // for a moment; the final range must still come out right.
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
    // Narrowing the range pulls the value in; listeners hear each real change only.
    auto* slider = world.createObject("s")->addComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged().addListener([&](float v) { heard.push_back(v); });
    slider->setValue(0.8f);
    slider->setValue(0.8f);
    slider->setMaxValue(0.5f);
    slider->setValue(std::nanf(""));
    // Two entries from four calls: the second 0.8 changes nothing, the lower maximum pulls 0.8
    // down to 0.5 and is heard, and the NaN is refused with a warning, leaving 0.5.
    EXPECT_EQ(heard, (std::vector<float>{0.8f, 0.5f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(logged(log::Level::Warn, "non-finite value"));
}

TEST_F(UiControls, TheSliderFillCoversItsShareOfTheTrack) {
    Slider* slider = makeSlider();
    slider->setValue(0.25f);
    auto rect = slider->fillRect()->screenRect();
    ASSERT_TRUE(rect.has_value());
    // A quarter of 400 is 100, counted from the track's left end at 160. Right to left, the same
    // 100 ends at 560 and so begins at 460.
    EXPECT_NEAR(rect->x, 160, 1e-3);
    EXPECT_NEAR(rect->width, 100, 1e-3);
    slider->setDirection(Slider::Direction::RightToLeft);
    rect = slider->fillRect()->screenRect();
    EXPECT_NEAR(rect->x, 460, 1e-3);
    EXPECT_NEAR(rect->width, 100, 1e-3);

    // A filled image shows the share as its fill amount instead.
    slider->setDirection(Slider::Direction::LeftToRight);
    // Added long after setFillRect, so the slider has to notice the image later on and not only
    // when the fill is first assigned.
    auto* fillImage = slider->fillRect()->gameObject().addComponent<Image>();
    fillImage->setType(Image::Type::Filled);
    slider->setValue(0.6f);
    EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.6f);
}

TEST_F(UiControls, PressingAndDraggingAlongAnInteractableSliderSetsIt) {
    Slider* slider = makeSlider();
    // The track runs from x 160 to 560.
    pointer(InputEvent::pointerDown({260, 640}));
    // The value is the share of the track left of the pointer: (260 - 160) / 400 = 0.25, and for
    // the move to 265 it is 105 / 400 = 0.2625. At 900 the pointer is past the end and the value
    // stops at 1.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    pointer(InputEvent::pointerMove({265, 640}));  // under the drag threshold, still followed
    EXPECT_NEAR(slider->value(), 0.2625f, 1e-4);
    pointer(InputEvent::pointerMove({900, 640}));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    pointer(InputEvent::pointerUp({900, 640}));

    slider->setInteractable(false);
    pointer(InputEvent::pointerDown({200, 640}));
    pointer(InputEvent::pointerUp({200, 640}));
    // A press at 200 would have set 0.1, so a value still at 1 shows that the press was ignored.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UiControls, AToggleFlipsOnClickAndShowsItsMarkWhileOn) {
    auto* o = canvasObject()->createChild("Toggle");
    o->addComponent<RectTransform>()->setSizeDelta({100, 100});
    o->addComponent<Image>();
    auto* mark = o->createChild("Checkmark");
    mark->addComponent<RectTransform>();
    auto* markImage = mark->addComponent<Image>();
    auto* toggle = o->addComponent<Toggle>();
    toggle->setGraphic(markImage);
    std::vector<bool> heard;
    toggle->onValueChanged().addListener([&](bool on) { heard.push_back(on); });
    // The toggle starts on, so giving it a graphic leaves the mark visible. The first click
    // therefore turns it off.
    EXPECT_FLOAT_EQ(markImage->rendererAlpha(), 1.0f);

    pointer(InputEvent::pointerDown({360, 640}));
    pointer(InputEvent::pointerUp({360, 640}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(markImage->rendererAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(markImage->alpha(), 1.0f);  // the colour a fade works on is untouched
    toggle->setIsOnWithoutNotify(true);
    // One entry, from the click. Turning it on again without notifying changes the state but must
    // not reach the listener.
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(UiControls, ImageFillAndNativeSize) {
    auto* o = canvasObject()->createChild("Picture");
    auto* rt = o->addComponent<RectTransform>();
    // Stretched over the canvas on purpose: the size then depends on the parent, and setNativeSize
    // must still give the sprite's own size.
    rt->setAnchors({0, 0}, {1, 1});
    auto* image = o->addComponent<Image>();

    image->setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->setFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    image->setFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

    auto texture = std::make_shared<Texture>(256, 128);
    // The sprite is a 64 x 32 part of a 256 x 128 texture, so the sizes below show that the part
    // is measured and not the texture.
    image->setSprite(std::make_shared<Sprite>(texture, Rect{16, 8, 64, 32}));
    image->setNativeSize();
    const auto r = rt->screenRect();
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->width, 64, 1e-3);
    EXPECT_NEAR(r->height, 32, 1e-3);

    // The override sprite is what shows, and what native size measures.
    image->setOverrideSprite(Sprite::whole(texture));
    EXPECT_EQ(image->activeSprite(), image->overrideSprite());
    image->setNativeSize();
    EXPECT_NEAR(rt->screenRect()->width, 256, 1e-3);
}

TEST_F(UiControls, BadColoursAndSpriteRectanglesAreRefused) {
    auto* image = world.createObject("i")->addComponent<Image>();
    image->setColor({0.5f, 0.5f, 0.5f, 0.5f});
    // One bad component refuses the whole colour; the earlier one stays, with none of the new
    // values mixed in.
    image->setColor({std::nanf(""), 0, 0, 1});
    EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));

    auto texture = std::make_shared<Texture>(64, 64);
    Sprite sprite(texture, Rect{48, -8, 32, 32});
    // Across, 48 + 32 = 80 runs past 64, which leaves 16. Downwards the rectangle goes from -8 to
    // 24, and the part below 0 is cut off, which leaves 24. In texture shares that is 48 / 64 =
    // 0.75 and 24 / 64 = 0.375.
    EXPECT_EQ(sprite.rect(), (Rect{48, 0, 16, 24}));
    EXPECT_TRUE(logged(log::Level::Warn, "cut to it"));
    const glm::vec4 uv = sprite.uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
    EXPECT_FLOAT_EQ(uv.w, 0.375f);

    // Three pixels cannot fill 4 x 4, so the list is dropped as a whole: the texture keeps its
    // size, with 16 pixels of the default value.
    Texture wrong(4, 4, std::vector<Texture::Rgba8>(3));
    EXPECT_EQ(wrong.pixels().size(), 16u);
    EXPECT_EQ(wrong.pixel(0, 0), (Texture::Rgba8{}));
    EXPECT_TRUE(logged(log::Level::Warn, "left blank"));
}

TEST_F(UiControls, TextPreferredSizeCountsTheShownCharactersOnly) {
    auto* t = world.createObject("t")->addComponent<Text>();
    t->setFontSize(30);
    t->setText("_");
    // The width of one underscore is the unit for the later checks, so they hold for whatever font
    // is found. Without a font it is 0 and there is nothing to compare.
    const float one = t->preferredWidth();
    if (one == 0.0f) GTEST_SKIP() << "no font installed";
    t->setText("____");
    EXPECT_NEAR(t->preferredWidth(), 4 * one, 1e-3);
    t->setText("<color=#ff0000>__</color>");
    EXPECT_NEAR(t->preferredWidth(), 2 * one, 1e-3);
    t->setRichText(false);
    // With rich text off the tags are ordinary characters, so the line has 25 of them instead of
    // 2.
    EXPECT_GT(t->preferredWidth(), 10 * one);
    t->setRichText(true);
    t->setText("__\n____\n_");
    // The widest line decides, here the middle one with four characters; the height counts all
    // three lines.
    EXPECT_NEAR(t->preferredWidth(), 4 * one, 1e-3);
    const float threeLines = t->preferredHeight();
    t->setText("_");
    EXPECT_NEAR(threeLines, 3 * t->preferredHeight(), 1e-3);
    t->setFontSize(60);
    EXPECT_GT(t->preferredWidth(), 1.5f * one);
}

TEST_F(UiControls, ACopiedControlDrivesItsOwnParts) {
    Slider* original = makeSlider();
    auto* toggleObj = original->gameObject().createChild("Toggle");
    toggleObj->addComponent<RectTransform>();
    auto* mark = toggleObj->addComponent<Image>();
    auto* toggle = toggleObj->addComponent<Toggle>();
    toggle->setGraphic(mark);
    original->setValue(0.5f);

    // The toggle hangs under the slider, so one call copies both controls with their parts, and
    // each copied control must then point at the copied fill or mark.
    GameObject* copy = world.instantiate(original->gameObject(), original->transform().parent());
    auto* copiedSlider = copy->getComponent<Slider>();
    ASSERT_NE(copiedSlider->fillRect(), original->fillRect());
    EXPECT_TRUE(copiedSlider->fillRect()->transform().isChildOf(copy->transform()));
    copiedSlider->setValue(1.0f);
    // The copy at 1 fills all 400, while the original at 0.5 keeps its 200. A fill rectangle
    // shared by the two would give one width for both.
    EXPECT_NEAR(copiedSlider->fillRect()->screenRect()->width, 400, 1e-3);
    EXPECT_NEAR(original->fillRect()->screenRect()->width, 200, 1e-3);

    auto* copiedToggle = copy->transform().find("Toggle")->gameObject().getComponent<Toggle>();
    copiedToggle->setIsOn(false);
    EXPECT_FLOAT_EQ(copiedToggle->graphic()->rendererAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(mark->rendererAlpha(), 1.0f);
}

}  // namespace
