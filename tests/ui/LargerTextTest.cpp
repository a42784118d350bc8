// Larger menu texts on live frames: labels grow when the option comes on, each only as far as
// its rectangle holds it on one line; labels made later and labels given a new text are fitted
// as they come; off again, every label has its own size back.

#include <string>

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "platform/ui/Text.h"
#include "services/Accessibility.h"
#include "ui/LargerText.h"

namespace {

using platform::GameObject;

class LargerTextTest : public ui_tests::PointerWorld {
protected:
    ~LargerTextTest() override { gyro::Accessibility::Instance().set({}); }
    platform::Text* label(GameObject* parent, const std::string& name, platform::Rect r, const std::string& text, int size) {
        GameObject* o = box(parent, name, r);
        auto* t = o->addComponent<platform::Text>();
        t->setText(text);
        t->setFontSize(size);
        return t;
    }
    static void larger(bool on) {
        gyro::AccessibilityOptions o;
        o.largerText = on;
        gyro::Accessibility::Instance().set(o);
    }
    static bool fits(const platform::Text& t) {
        const platform::Rect r = t.rectTransform()->rect();
        return t.preferredWidth() <= r.width && t.preferredHeight() <= r.height;
    }
};

TEST_F(LargerTextTest, LabelsGrowAsFarAsTheirBoxesHoldAndGetTheirOwnSizeBack) {
    GameObject* canvas = makeCanvas();
    canvas->addComponent<gyro::LargerText>();
    platform::Text* roomy = label(canvas, "Roomy", {0, 0, 400, 80}, "Shop", 28);
    platform::Text* tight = label(canvas, "Tight", {0, 100, 0, 0}, "Levels", 28);
    platform::Text* snug = label(canvas, "Snug", {0, 200, 0, 0}, "Settings", 28);
    tight->rectTransform()->setSizeDelta({tight->preferredWidth() + 1.0f, tight->preferredHeight() + 1.0f});
    snug->setFontSize(32);
    snug->rectTransform()->setSizeDelta({snug->preferredWidth() + 1.0f, snug->preferredHeight() + 1.0f});
    snug->setFontSize(28);
    frames(1);
    EXPECT_EQ(roomy->fontSize(), 28) << "nothing changes with the option off";

    larger(true);
    EXPECT_EQ(roomy->fontSize(), 35);
    EXPECT_EQ(tight->fontSize(), 28) << "no room to grow";
    EXPECT_GT(snug->fontSize(), 28);
    EXPECT_LT(snug->fontSize(), 35);
    EXPECT_TRUE(fits(*snug));

    // A label made later grows in its first frame; one given a longer text is fitted again.
    platform::Text* later = label(canvas, "Later", {0, 300, 400, 80}, "Coins", 20);
    roomy->setText("Shop and the skins of the tube");
    frames(1);
    EXPECT_EQ(later->fontSize(), 25);
    EXPECT_TRUE(fits(*roomy));
    EXPECT_GE(roomy->fontSize(), 28);

    larger(false);
    EXPECT_EQ(roomy->fontSize(), 28);
    EXPECT_EQ(snug->fontSize(), 28);
    EXPECT_EQ(later->fontSize(), 20);
}

}  // namespace
