// Mesh modifiers of texts: letter spacing per line and the vertical gradient, on the mesh the
// text builds with the real font.

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/Line.h"
#include "ui/TextSpacing.h"
#include "ui/UICustomTextGradient.h"

namespace {

using platform::Color32;
using platform::GameObject;

// Builds labels under one canvas and reads their meshes straight from generateMesh(), so no frame
// has to run between a change and its check.
class TextMesh : public testing_support::TestWorld {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running. It holds for the whole fixture and for
        // Gradient, which derives from it, including tests that build no text.
        if (platform::FontAtlas::defaultFontPath().empty()) GTEST_SKIP() << "no font installed";
    }
    platform::Text* text(const std::string& s) {
        // Made on the first call and shared by the later labels of the same test. Each test has
        // its own fixture object, so the pointer starts out null again.
        if (!canvas) {
            canvas = world.createObject("Canvas");
            canvas->addComponent<platform::Canvas>();
            canvas->addComponent<platform::RectTransform>();
        }
        GameObject* o = canvas->createChild("Label");
        o->addComponent<platform::RectTransform>()->setSizeDelta({600, 200});
        auto* t = o->addComponent<platform::Text>();
        t->setText(s);
        t->setFontSize(40);
        return t;
    }
    // The x of each character's lower-left corner.
    static std::vector<float> lefts(const platform::VertexHelper& vh) {
        std::vector<float> out;
        // Each character is a quad of four vertices with the lower-left corner first, so every
        // fourth vertex is read.
        for (int q = 0; q < vh.currentVertCount(); q += 4) out.push_back(vh.vertices()[static_cast<std::size_t>(q)].position.x);
        return out;
    }
    GameObject* canvas = nullptr;
};

TEST_F(TextMesh, SpacingMovesTheKthCharacterOfEachLineByKSpacings) {
    struct Case {
        const char* text;
        // A character moves by its index in its line times the spacing of 2. In "ab\ncd" the line
        // feed is the third quad of the first line and moves by 4, then c starts again at 0.
        std::vector<float> shift;  // per character quad, line feeds included
    };
    const Case cases[] = {
        {"abc", {0, 2, 4}},
        {"ab\ncd", {0, 2, 4, 0, 2}},
        {"a\nb\ncde", {0, 2, 0, 2, 0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Text* t = text(c.text);
        // Measured before the component is added, as the baseline for the shifts and for the check
        // after switching off.
        const std::vector<float> plain = lefts(t->generateMesh());
        auto* spacing = t->gameObject().addComponent<gyro::TextSpacing>();
        spacing->_textSpacing = 2.0f;
        const platform::VertexHelper spaced = t->generateMesh();
        const std::vector<float> moved = lefts(spaced);
        // Has to stop the test on a mismatch, because the loop below indexes the expected shifts
        // by the number of quads found.
        ASSERT_EQ(moved.size(), c.shift.size());
        for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_NEAR(moved[i] - plain[i], c.shift[i], 1e-4f) << "character " << i;
        // All four corners of a quad move together.
        const auto& v = spaced.vertices();
        // The corners run lower-left, upper-left, upper-right, lower-right. The bottom and top
        // edges must keep equal widths, which fails if one corner of a quad is moved differently
        // from the rest.
        for (std::size_t q = 0; q + 3 < v.size(); q += 4)
            EXPECT_NEAR(v[q + 3].position.x - v[q].position.x, v[q + 2].position.x - v[q + 1].position.x, 1e-4f);

        spacing->setEnabled(false);
        EXPECT_EQ(lefts(t->generateMesh()), plain);
    }
}

TEST_F(TextMesh, SpacingWithoutATextIsLoggedAndLeavesTheMeshAlone) {
    GameObject* o = world.createObject("Bare");
    auto* spacing = o->addComponent<gyro::TextSpacing>();
    platform::VertexHelper vh;
    // Two quads, because the first character of a line moves by zero spacings in any case; only
    // the second could show a shift.
    vh.addQuad({platform::UIVertex{{1, 0, 0}}, platform::UIVertex{{1, 1, 0}}, platform::UIVertex{{2, 1, 0}},
                platform::UIVertex{{2, 0, 0}}});
    vh.addQuad({platform::UIVertex{{3, 0, 0}}, platform::UIVertex{{3, 1, 0}}, platform::UIVertex{{4, 1, 0}},
                platform::UIVertex{{4, 0, 0}}});
    const auto before = lefts(vh);
    // Called directly, as this object has no Text that would build a mesh and pass it on.
    spacing->modifyMesh(vh);
    EXPECT_EQ(lefts(vh), before);
    EXPECT_TRUE(logged(platform::log::Level::Error, "Missing Text component"));
}

TEST(Line, SixVerticesPerCharacter) {
    // 3 characters times 6 vertices are 18. The end index is inclusive: 12 + 18 - 1 = 29.
    const gyro::Line l(12, 3);
    EXPECT_EQ(l.StartVertexIndex(), 12);
    EXPECT_EQ(l.VertexCount(), 18);
    EXPECT_EQ(l.EndVertexIndex(), 29);
}

class Gradient : public TextMesh {};

TEST_F(Gradient, ColoursFollowTheHeightAroundTheCentre) {
    // Stands alone without an object, since colorAt needs only the two colours and the centre.
    gyro::UICustomTextGradient g;
    g.topColor = {255, 255, 255, 255};
    g.bottomColor = {0, 0, 0, 255};
    struct Case {
        float center, t;
        Color32 want;
    };
    // At t equal to an inner centre the colour is halfway, 127.5 cut to 127. With centre 0.5 and t
    // 0.25 it is a quarter of the way, 63.75 cut to 63. Centre 0 gives the bottom colour and
    // centre 1 the top colour in the rows that test them.
    const Case cases[] = {
        {0.5f, 0.0f, {0, 0, 0, 255}},       {0.5f, 0.5f, {127, 127, 127, 255}},   {0.5f, 1.0f, {255, 255, 255, 255}},
        {0.5f, 0.25f, {63, 63, 63, 255}},   {0.25f, 0.25f, {127, 127, 127, 255}}, {0.0f, 0.9f, {0, 0, 0, 255}},
        {1.0f, 0.1f, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "center " << c.center << " t " << c.t);
        g.center = c.center;
        EXPECT_EQ(g.colorAt(c.t), c.want);
    }
}

TEST_F(Gradient, TextMeshTakesBottomColourBelowAndTopColourAbove) {
    platform::Text* t = text("Ag");
    auto* g = t->gameObject().addComponent<gyro::UICustomTextGradient>();
    g->topColor = {250, 200, 0, 255};
    g->bottomColor = {10, 0, 100, 255};
    const platform::VertexHelper vh = t->generateMesh();
    ASSERT_GT(vh.currentVertCount(), 0);
    // The start values lie far outside any vertex position, so the first vertex replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : vh.vertices()) lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
    // With no height every vertex would be lowest and highest at once, and the two colour checks
    // below would contradict each other.
    ASSERT_GT(hi, lo);
    for (const auto& v : vh.vertices()) {
        // Exact comparison of floats works here because lo and hi were copied from these same
        // vertices.
        if (v.position.y == lo) {
            EXPECT_EQ(v.color, g->bottomColor);
        }
        if (v.position.y == hi) {
            EXPECT_EQ(v.color, g->topColor);
        }
    }
    // Switched off, the text's own colour is back.
    g->setEnabled(false);
    const platform::VertexHelper plain = t->generateMesh();
    // White is the colour of a Text whose colour was never set, as in this test.
    for (const auto& v : plain.vertices()) EXPECT_EQ(v.color, Color32(255, 255, 255, 255));
}

}  // namespace
