// The OpenGL backend on SDL's offscreen driver: what a camera sees reaches the pixels.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/Process.h"
#include "support/TestWorld.h"

namespace {

// Renders small scenes into a 160 x 240 offscreen surface and compares the pixels read back with
// colours worked out by hand. A test puts a camera and quads or canvas children into the world,
// renders, and samples points chosen to lie on one side or the other of an edge; where layout or
// new objects are involved, the world is stepped first. The renderer and its window are used by
// one test after another, so a test that changes the surface size has to put it back. Tests that
// run several cases in one world clear their objects between cases, or the earlier ones would show
// in later frames.
class Render : public render_tests::OffscreenRenderTest<160, 240> {
protected:
    // Holds only at the fixture's own size, where 160 / 2 = 80 and 240 / 2 = 120; a test that
    // resizes the surface reads its own coordinates instead.
    glm::u8vec4 centre() const { return s_renderer->readPixel(80, 120); }
    glm::u8vec4 corner() const { return s_renderer->readPixel(2, 2); }
};

// The corner must match the background exactly, while the quad's red is checked with margins. The
// corner also shows that the quad does not cover the whole frame, so both colours come from one
// render.
TEST_F(Render, TheCameraBackgroundAndAMeshInItsColourReachThePixels) {
    addCamera({0.0f, 0.0f, 1.0f, 1.0f});
    addQuad({1.0f, 0.0f, 0.0f, 1.0f});
    world.step(0.0f);
    s_renderer->render(world);
    EXPECT_EQ(corner(), glm::u8vec4(0, 0, 255, 255));
    const glm::u8vec4 c = centre();
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.b, 60);
    EXPECT_GT(s_renderer->stats().drawCalls, 0);
}

TEST_F(Render, HiddenObjectsAndCulledLayersAreNotDrawn) {
    // The mask has all bits set but bit 5, so the camera sees each layer except the one the white
    // quad is put on.
    addCamera({0.0f, 1.0f, 0.0f, 1.0f}, ~(1u << 5));
    platform::GameObject* hidden = addQuad({1.0f, 0.0f, 0.0f, 1.0f});
    hidden->setActive(false);
    addQuad({1.0f, 1.0f, 1.0f, 1.0f}, 5);  // on a layer the camera culls
    s_renderer->render(world);
    // Pure green in the middle rules out both quads at once: the hidden one would add red, the
    // culled one red and blue.
    EXPECT_EQ(centre(), glm::u8vec4(0, 255, 0, 255));
    // No step comes between this and the next render, so the renderer has to take the active state
    // as it is at that moment. The white quad is still there and still culled; if it were drawn on
    // top, green would be 255 and fail the check below 60.
    hidden->setActive(true);
    s_renderer->render(world);
    EXPECT_GT(centre().r, 200);
    EXPECT_LT(centre().g, 60);
}

TEST_F(Render, AScreenshotIsAPngOfTheFrame) {
    addCamera({1.0f, 1.0f, 0.0f, 1.0f});
    testing_support::TempDir dir;
    const std::string file = dir.path() + "/shot.png";
    // No render call comes before this: the screenshot draws the world it is given and then writes
    // the file.
    ASSERT_TRUE(s_renderer->screenshot(world, file));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(platform::readPng(file, w, h, rgba));
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 240);
    // Four bytes make one pixel, so the first three are the red, green and blue of one corner. The
    // camera's yellow gives 255, 255, 0.
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[2], 0);
    // The folder does not exist, so the write has to fail and be reported by the result; missing
    // folders are not made on the way.
    EXPECT_FALSE(s_renderer->screenshot(world, dir.path() + "/no/such/folder/shot.png"));
}

TEST_F(Render, AResizedOffscreenSurfaceDrawsOverItsWholeNewSize) {
    addCamera({0.0f, 0.0f, 1.0f, 1.0f});
    addQuad({1.0f, 0.0f, 0.0f, 1.0f});
    // Only the width changes, to three times 160, so a renderer that kept the old size would show
    // it in the columns past 159.
    ASSERT_TRUE(s_renderer->window().resize(480, 240));
    EXPECT_EQ(s_renderer->size(), glm::ivec2(480, 240));
    s_renderer->render(world);
    // The far corner has the background, the middle the quad.
    EXPECT_EQ(s_renderer->readPixel(477, 237), glm::u8vec4(0, 0, 255, 255));
    // The middle moves with the surface: 480 / 2 = 240 across, and still 120 down.
    EXPECT_GT(s_renderer->readPixel(240, 120).r, 200);
    ASSERT_TRUE(s_renderer->window().resize(160, 240));  // as the other tests expect it
    EXPECT_EQ(s_renderer->size(), glm::ivec2(160, 240));
}

}  // namespace

#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ImmediateGui.h"

namespace {

// The UI's drawing, a suite of its own.
class RenderUi : public Render {};

TEST_F(RenderUi, ImagesFillTheirRectanglesAndFilledImagesOnlyTheirShare) {
    addCamera({0.0f, 0.0f, 0.0f, 1.0f});
    platform::GameObject* root = canvas();
    auto* bar = child(root, "Bar", {0, 0}, {1, 0.5f})->addComponent<platform::Image>();
    bar->setColor({1, 0, 0, 1});
    bar->setType(platform::Image::Type::Filled);
    bar->setFillMethod(platform::Image::FillMethod::Horizontal);
    bar->setFillAmount(0.5f);
    world.step(0.0f);
    s_renderer->render(world);
    EXPECT_EQ(s_renderer->readPixel(20, 200), glm::u8vec4(255, 0, 0, 255)) << "left half of the lower half";
    EXPECT_EQ(s_renderer->readPixel(140, 200), glm::u8vec4(0, 0, 0, 255)) << "not filled";
    EXPECT_EQ(s_renderer->readPixel(20, 40), glm::u8vec4(0, 0, 0, 255)) << "upper half";
    // Rendered again without a step: an image switched off must be gone from the very next frame,
    // not after the next layout.
    bar->gameObject().setActive(false);
    s_renderer->render(world);
    EXPECT_EQ(s_renderer->readPixel(20, 200), glm::u8vec4(0, 0, 0, 255));
}

// Glyph shapes depend on the font, so no single pixel can be named; the test counts green pixels
// in a band instead and checks one pixel far from the text.
TEST_F(RenderUi, ALabelDrawsItsGlyphsInItsColour) {
    addCamera({0.0f, 0.0f, 0.0f, 1.0f});
    platform::GameObject* root = canvas();
    auto* label = child(root, "Label", {0, 0}, {1, 1})->addComponent<platform::Text>();
    label->setText("关卡 88");
    label->setFontSize(40);
    label->setColor({0, 1, 0, 1});
    label->setAlignment(platform::Text::Alignment::MiddleCenter);
    world.step(0.0f);
    s_renderer->render(world);
    int green = 0;
    // Rows 100 to 139 lie round the middle row 120, where the centred alignment puts a line of
    // size 40. A pixel counts when green passes 128, so the faint rims of smoothed glyphs are left
    // out.
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 160; ++x)
            if (s_renderer->readPixel(x, y).g > 128) ++green;
    EXPECT_GT(green, 60) << "glyph pixels in the label's colour";
    EXPECT_EQ(s_renderer->readPixel(5, 5), glm::u8vec4(0, 0, 0, 255)) << "nothing outside the text";
}

// A label's glyphs are laid out once and kept while nothing they depend on changes: after any
// such change the label draws as a label made with it would.
TEST_F(RenderUi, ALabelChangedAfterItWasDrawnDrawsAsANewLabelWould) {
    addCamera({0.0f, 0.0f, 0.0f, 1.0f});
    platform::GameObject* root = canvas();
    using Change = void (*)(platform::Text&);
    // A plain function pointer, so the lambdas in the table can capture nothing and work only on
    // the label they are handed. It may be null, which stands for no change.
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"text", [](platform::Text& t) { t.setText("35"); }},
        {"colour",
         [](platform::Text& t) {
             t.setColor({1, 0, 0, 1});
         }},
        {"font size", [](platform::Text& t) { t.setFontSize(28); }},
        {"alignment", [](platform::Text& t) { t.setAlignment(platform::Text::Alignment::UpperLeft); }},
        {"line spacing", [](platform::Text& t) { t.setLineSpacing(2.0f); }},
        {"rectangle",
         [](platform::Text& t) {
             t.rectTransform()->setAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
         }},
    };
    // Makes a label, draws it and returns the frame's pixels. With changeAfterDrawing the label is
    // drawn once as it was, then changed and drawn again, so anything kept from the first drawing
    // would show up in the result. Without it, the change is made before the first drawing, which
    // gives the frame to compare with.
    auto frameOf = [&](Change change, bool changeAfterDrawing) {
        auto* label = child(root, "Label", {0, 0}, {1, 1})->addComponent<platform::Text>();
        // Two lines of different length, since line spacing shows only where there is a second
        // line.
        label->setText("12\n3");
        label->setFontSize(40);
        label->setColor({0, 1, 0, 1});
        label->setAlignment(platform::Text::Alignment::MiddleCenter);
        // Only this branch allows for a null change; with changeAfterDrawing set, the change must
        // not be null.
        if (!changeAfterDrawing && change) change(*label);
        world.step(0.0f);
        s_renderer->render(world);
        if (changeAfterDrawing) {
            change(*label);
            world.step(0.0f);
            s_renderer->render(world);
        }
        auto pixels = frame();
        // The pixels are already copied, so the label can go. The step after it lets the removal
        // take effect before the next call adds its own label to the same canvas.
        world.destroy(&label->gameObject());
        world.step(0.0f);
        return pixels;
    };
    const auto unchanged = frameOf(nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto changed = frameOf(c.change, true);
        // Guards the next check: a change that did nothing visible would make both frames equal
        // and prove nothing about kept glyphs.
        EXPECT_TRUE(changed != unchanged) << "the change shows";
        EXPECT_TRUE(changed == frameOf(c.change, false)) << "as a label made with the change";
    }
}

// Without vsync nothing else holds the loop back: each swap must wait for the frame before last.
TEST_F(Render, SwapNeverLeavesMoreThanTwoFramesInFlight) {
    addCamera({0, 0, 0, 1});
    // Forty quads give each frame some work; their green runs from 0 to 0.9 and starts again after
    // ten.
    for (int i = 0; i < 40; ++i) addQuad({1.0f, 0.1f * static_cast<float>(i % 10), 0, 1});
    for (int frame = 0; frame < 30; ++frame) {
        s_renderer->render(world);
        s_renderer->window().swap();
        // Checked straight after each swap, the moment when the count has just grown by the new
        // frame. The assertion ends the test at the first frame over the limit, so the message
        // names where it began.
        ASSERT_LE(s_renderer->window().framesInFlight(), 2) << "frame " << frame;
    }
}

// An outline or shadow keeps a label readable where its own colour would vanish: drawn under
// the glyphs in the contrasting black or white, or in the effect's own colour.
TEST_F(RenderUi, AnOutlineOrShadowDrawsTheGlyphsEdgeInAContrastingColour) {
    // One label on a full background. In each row the ink equals the background, so the glyphs
    // themselves cannot be told from it and whatever else is seen comes from the effect.
    struct Case {
        const char* name;
        platform::Text::Effect effect;
        glm::vec4 background, ink;
        // Empty leaves the choice to the label, which takes black round light ink and white round
        // dark ink.
        std::optional<glm::vec4> edge;  // the effect's own colour, if any
        glm::u8vec4 expect;             // the edge as drawn
        bool drawn;
    };
    const glm::vec4 white{1, 1, 1, 1}, dark{0.1f, 0.1f, 0.12f, 1}, red{1, 0, 0, 1};
    const Case cases[] = {
        {"no effect", platform::Text::Effect::None, white, white, std::nullopt, {0, 0, 0, 255}, false},
        {"white text, outline", platform::Text::Effect::Outline, white, white, std::nullopt, {0, 0, 0, 255}, true},
        {"dark text, outline", platform::Text::Effect::Outline, dark, dark, std::nullopt, {255, 255, 255, 255}, true},
        {"red shadow", platform::Text::Effect::Shadow, white, white, red, {255, 0, 0, 255}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addCamera({0.0f, 0.0f, 0.0f, 1.0f});
        platform::GameObject* root = canvas();
        // Made before the label, so it is drawn first and lies under the text.
        child(root, "Back", {0, 0}, {1, 1})->addComponent<platform::Image>()->setColor(c.background);
        auto* label = child(root, "Label", {0, 0}, {1, 1})->addComponent<platform::Text>();
        label->setText("888");
        label->setFontSize(48);
        label->setColor(c.ink);
        label->setAlignment(platform::Text::Alignment::MiddleCenter);
        if (c.effect == platform::Text::Effect::Outline) label->setOutline(3.0f, c.edge);
        if (c.effect == platform::Text::Effect::Shadow) label->setShadow({4.0f, -4.0f}, c.edge);
        world.step(0.0f);
        s_renderer->render(world);
        int edge = 0;
        for (int y = 90; y < 150; ++y)
            for (int x = 0; x < 160; ++x) {
                // Widened to int before subtracting: in bytes 10 - 255 would wrap to 11 and look
                // like a near match, while in int it is -245.
                const glm::ivec4 d = glm::ivec4(s_renderer->readPixel(x, y)) - glm::ivec4(c.expect);
                // The three differences are added up, so (250, 10, 5) against red gives 5 + 10 + 5
                // = 20 and counts, while a half-blended rim pixel does not.
                if (std::abs(d.r) + std::abs(d.g) + std::abs(d.b) < 40) ++edge;
            }
        if (!c.drawn) {
            EXPECT_EQ(edge, 0) << "the glyphs alone vanish on their own colour";
        } else {
            EXPECT_GT(edge, 60) << "edge pixels in the contrasting colour";
        }
        // Loops over a copy of the roots, since destroying one alters the world's own list.
        // Removal is immediate, so the next case starts with no camera or canvas left from this
        // one.
        for (platform::GameObject* r : std::vector<platform::GameObject*>(world.roots())) world.destroyImmediate(r);
    }
}

// A refused call has to leave the earlier effect whole. After the outline of 2, the width of -1
// must not change the distance, and the shadow with a NaN offset must not turn the effect into a
// shadow; so the label still reports an outline of 2 on both axes.
TEST_F(RenderUi, AnOutlineOrShadowOfNoSizeIsRefused) {
    platform::GameObject* root = canvas();
    auto* label = child(root, "Label", {0, 0}, {1, 1})->addComponent<platform::Text>();
    label->setOutline(2.0f);
    label->setOutline(-1.0f);
    label->setShadow({NAN, 1.0f});
    EXPECT_EQ(label->effect(), platform::Text::Effect::Outline);
    EXPECT_EQ(label->effectDistance(), glm::vec2(2.0f));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "outline width -1 refused"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "shadow offset refused"));
}

// A sliced picture keeps its border at its size and stretches the middle: a 30 x 30 sprite
// with a 10-pixel red frame round a blue middle, drawn 120 x 60, shows a 10-pixel red edge; a
// rectangle narrower than both borders shares its width between them.
TEST_F(RenderUi, ASlicedImageKeepsItsBorderAtItsSizeAndStretchesTheMiddle) {
    std::vector<platform::Texture::Rgba8> px(30 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
            // Pixels are stored row after row, so column x of row y is at y * 30 + x. The frame is
            // the same on all four sides, which makes the row order irrelevant here.
            px[static_cast<std::size_t>(y * 30 + x)] =
                edge ? platform::Texture::Rgba8{255, 0, 0, 255} : platform::Texture::Rgba8{0, 0, 255, 255};
        }
    auto sprite = platform::Sprite::whole(std::make_shared<platform::Texture>(30, 30, px));
    sprite->setBorder({10, 10, 10, 10});
    // One column to sample in one way of drawing. The row is the image's middle, clear of the top
    // and bottom borders, so only the column decides between red and blue.
    struct Case {
        glm::vec2 size;
        bool sliced;
        int x;     // a column from the image's left
        bool red;  // what lies there, halfway up
    };
    // Sliced at 120 wide, red covers columns 0 to 9 and 110 to 119, so 14 is blue and 115 red.
    // Drawn simple, column 14 comes from source column 14 * 30 / 120 = 3.5, inside the red frame.
    // At 16 wide the borders need 20, so they get 8 each and no blue is left.
    const Case cases[] = {
        {{120, 60}, true, 4, true},    // inside the left border
        {{120, 60}, true, 14, false},  // just past it: the stretched middle
        {{120, 60}, true, 115, true},  // inside the right border
        {{120, 60}, false, 14, true},  // stretched whole, the border grows four times
        {{16, 60}, true, 3, true},     // narrower than both borders: red edge to edge
        {{16, 60}, true, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.size.x)) + (c.sliced ? " sliced at " : " simple at ") + std::to_string(c.x));
        addCamera({0.0f, 0.0f, 0.0f, 1.0f});
        platform::GameObject* root = canvas();
        platform::GameObject* o = root->createChild("Picture");
        auto* rt = o->addComponent<platform::RectTransform>();
        // Anchors and pivot all at the lower left make the anchored position the image's lower
        // left corner: 20 from the left and 100 up from the bottom.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(c.size);
        rt->setAnchoredPosition({20, 100});
        auto* img = o->addComponent<platform::Image>();
        img->setSprite(sprite);
        img->setType(c.sliced ? platform::Image::Type::Sliced : platform::Image::Type::Simple);
        world.step(0.0f);
        s_renderer->render(world);
        // readPixel counts rows from the top: the image's middle row is 240 - 100 - 30.
        const glm::u8vec4 p = s_renderer->readPixel(20 + c.x, 240 - 100 - static_cast<int>(c.size.y / 2));
        // The two checks together ask for one clear colour: a purple pixel, as from a blurred
        // seam, is neither red nor blue here and fails one of them.
        EXPECT_EQ(p.r > 200 && p.b < 60, c.red) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        EXPECT_EQ(p.b > 200 && p.r < 60, !c.red) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        for (platform::GameObject* r : std::vector<platform::GameObject*>(world.roots())) world.destroyImmediate(r);
    }
}

// The first and third values are the borders across, the second and fourth those up and down.
// Across, 30 + 30 is more than the width of 40, so each comes out as 20; the negative one becomes
// 0, and 8 fits in the height of 20 and stays.
TEST(SpriteBorder, IsKeptInsideTheSpriteRectangle) {
    auto sprite = platform::Sprite::whole(std::make_shared<platform::Texture>(40, 20));
    sprite->setBorder({30, -5, 30, 8});
    EXPECT_EQ(sprite->border(), glm::vec4(20, 0, 20, 8));
    EXPECT_TRUE(sprite->hasBorder());
}

}  // namespace

namespace {

// Each sample pair is chosen to tell the shapes apart. For the rectangle, 15 across and 25 down is
// inside 20 x 30 but about 29 from the centre, so a circle of radius 20 would miss it. For the
// circle, (12, 12) is about 17 away and inside, while (16, 16) is about 22.6 away and outside,
// though a square of half extent 20 would hold it.
TEST_F(RenderUi, GuidanceMaterialsCutTheirHoleOutOfTheImage) {
    struct Case {
        const char* shader;
        glm::vec2 extent;  // half extents, or the radius in x
        glm::ivec2 inside, outside;
    };
    // The canvas is the 160x240 screen at scale 1; its centre is pixel (80, 120).
    const Case cases[] = {
        {"UI/RectGuidance", {20, 30}, {80 + 15, 120 - 25}, {80 + 25, 120}},
        {"UI/CircleGuidance", {20, 0}, {80 + 12, 120 + 12}, {80 + 16, 120 + 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        platform::GameObject* cam = &addCamera({0.0f, 0.0f, 0.0f, 1.0f})->gameObject();
        platform::GameObject* root = canvas();
        auto* dim = child(root, "Guide", {0, 0}, {1, 1})->addComponent<platform::Image>();
        dim->setColor({1, 0, 0, 1});
        auto mat = std::make_shared<platform::Material>(c.shader);
        // Zero is the middle of the canvas, not its corner, which puts the hole round pixel (80,
        // 120).
        mat->setVector("_Center", {0, 0, 0, 0});
        mat->setFloat("_SliderX", c.extent.x);
        mat->setFloat("_SliderY", c.extent.y);
        mat->setFloat("_Slider", c.extent.x);
        dim->setMaterial(mat);
        // A second image on the default material beside it keeps its colour everywhere.
        auto* plain = child(root, "Plain", {0, 0}, {1, 1})->addComponent<platform::Image>();
        plain->setColor({0, 0, 1, 0.5f});
        // Kept off for the first render, or its blue would cover the hole and the exact black and
        // red checks would fail.
        plain->gameObject().setActive(false);
        world.step(0.0f);
        s_renderer->render(world);
        EXPECT_EQ(s_renderer->readPixel(c.inside.x, c.inside.y), glm::u8vec4(0, 0, 0, 255)) << "inside the hole";
        EXPECT_EQ(s_renderer->readPixel(c.outside.x, c.outside.y), glm::u8vec4(255, 0, 0, 255)) << "outside the hole";
        EXPECT_EQ(s_renderer->readPixel(80, 120), glm::u8vec4(0, 0, 0, 255)) << "the centre";

        plain->gameObject().setActive(true);
        s_renderer->render(world);
        const glm::u8vec4 mid = s_renderer->readPixel(80, 120);
        // Half-transparent blue over the black hole gives about 128. A hole that carried over from
        // the other material would leave 0.
        EXPECT_GT(mid.b, 100) << "a graphic on the default material draws over the hole";
        world.destroy(root);
        world.destroy(cam);
        // Both objects are only marked for removal until the world steps; without the step the
        // next case would render with two cameras and two canvases.
        world.step(0.0f);
    }
}

}  // namespace

namespace {

// Images of one colour all over (no sprite, or a plain sprite) are drawn without sampling: the
// same pixels as through the textured program, in tree order across the two programs.
TEST_F(RenderUi, PlainAndTexturedImagesGiveTheirColoursInTreeOrder) {
    using platform::Texture;
    // All sixteen texels are the same, which is what lets the sprite be drawn by its colour alone.
    auto plain = [](Texture::Rgba8 c) { return platform::Sprite::whole(std::make_shared<Texture>(4, 4, c)); };
    // Red in its left half, green in its right.
    auto halves = std::make_shared<Texture>(4, 1, Texture::Rgba8{255, 0, 0, 255});
    // Texels 2 and 3 of the four, so over the full width of 160 the colours meet at column 80.
    halves->setPixel(2, 0, {0, 255, 0, 255});
    halves->setPixel(3, 0, {0, 255, 0, 255});
    const auto textured = platform::Sprite::whole(halves);
    // One image of the stack. The corners are anchors, as shares of the canvas, and cover the
    // whole of it unless a case says otherwise.
    struct Layer {
        std::shared_ptr<platform::Sprite> sprite;
        glm::vec4 color;
        glm::vec2 min{0, 0}, max{1, 1};
    };
    struct Pixel {
        glm::ivec2 at;
        glm::ivec3 expect;
    };
    struct Case {
        const char* name;
        std::vector<Layer> layers;
        std::vector<Pixel> pixels;
        // How many of the layers must go through the program that does not sample; the textured
        // ones are not counted.
        int plainQuads;
    };
    const glm::ivec3 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    // Tinting multiplies: 255 * 0.5 gives 128 after rounding. White at alpha 128 tinted red covers
    // 128 / 255 of the blue, which leaves red 128 and blue 127. In the last case the inner
    // textured layer spans columns 40 to 119, so column 50 is in its red half, 20 shows the blue
    // below and 139 the green of the lowest layer.
    const Case cases[] = {
        {"no sprite", {{nullptr, {1, 0, 0, 1}}}, {{{80, 120}, red}}, 1},
        {"a plain sprite, tinted", {{plain({255, 128, 0, 255}), {0.5f, 1, 1, 1}}}, {{{80, 120}, {128, 128, 0}}}, 1},
        {"a half-transparent plain sprite over blue",
         {{nullptr, {0, 0, 1, 1}}, {plain({255, 255, 255, 128}), {1, 0, 0, 1}}},
         {{{80, 120}, {128, 0, 127}}},
         2},
        {"a textured sprite", {{textured, {1, 1, 1, 1}}}, {{{20, 120}, red}, {{139, 120}, green}}, 0},
        {"plain over textured over plain",
         {{nullptr, {0, 0, 1, 1}}, {textured, {1, 1, 1, 1}}, {nullptr, {1, 1, 0, 1}, {0.25f, 0.25f}, {0.75f, 0.75f}}},
         {{{80, 120}, {255, 255, 0}}, {{20, 120}, red}},
         2},
        {"textured over plain over textured",
         {{textured, {1, 1, 1, 1}},
          {nullptr, {0, 0, 1, 1}, {0, 0}, {0.5f, 1}},
          {textured, {1, 1, 1, 1}, {0.25f, 0.25f}, {0.75f, 0.75f}}},
         {{{50, 120}, red}, {{20, 120}, blue}, {{139, 120}, green}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject* cam = &addCamera({0.0f, 0.0f, 0.0f, 1.0f})->gameObject();
        platform::GameObject* root = canvas();
        // Children are added in list order, so a later layer lies over the earlier ones even when
        // the two are drawn by different programs.
        for (const Layer& l : c.layers) {
            auto* image = child(root, "Layer", l.min, l.max)->addComponent<platform::Image>();
            image->setSprite(l.sprite);
            image->setColor(l.color);
        }
        world.step(0.0f);
        s_renderer->render(world);
        for (const Pixel& p : c.pixels) {
            const glm::ivec3 got(glm::u8vec3(s_renderer->readPixel(p.at.x, p.at.y)));
            const glm::ivec3 d = glm::abs(got - p.expect);
            // The largest channel difference may be 1, which leaves room for rounding in tint and
            // blend but not for a wrong layer or order.
            EXPECT_LE(std::max({d.r, d.g, d.b}), 1)
                << "at " << p.at.x << "," << p.at.y << ": " << got.r << " " << got.g << " " << got.b;
        }
        EXPECT_EQ(s_renderer->stats().plainUiQuads, c.plainQuads);
        world.destroy(root);
        world.destroy(cam);
        world.step(0.0f);
    }
}

TEST_F(RenderUi, ImmediateLabelsAreDrawnForTheFrameThatAskedForThem) {
    addCamera({0.0f, 0.0f, 0.0f, 1.0f});
    canvas();
    // Counts yellow pixels in the top 40 rows, where the label's rectangle, rows 4 to 33, lies.
    // The comparison adds 1 or 0.
    auto countYellow = [&] {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x) {
                const glm::u8vec4 p = s_renderer->readPixel(x, y);
                n += p.r > 128 && p.g > 128 && p.b < 100;
            }
        return n;
    };
    world.step(0.0f);
    // Asked for after the step and before the render, so it belongs to this frame. The next step
    // comes with no new request, and the frame after it must be empty again.
    world.service<platform::ImmediateGui>().label({4, 4, 150, 30}, "FPS:60.00", 20, {1, 1, 0, 1});
    s_renderer->render(world);
    EXPECT_GT(countYellow(), 30) << "glyphs near the top-left corner";
    world.step(0.0f);
    s_renderer->render(world);
    EXPECT_EQ(countYellow(), 0) << "not asked for again";
}

// Models in a canvas are drawn by the UI pass over what came before them in the tree, in
// screen pixels; the meshes of one model hide each other by depth, whatever their order.
TEST_F(RenderUi, AModelInACanvasLiesOverTheUiBeforeItAndItsMeshesHideEachOtherByDepth) {
    addCamera({0.0f, 0.0f, 0.0f, 1.0f});
    platform::GameObject* root = canvas();
    child(root, "Back", {0, 0}, {1, 1})->addComponent<platform::Image>()->setColor({0, 0, 1, 1});
    platform::GameObject* model = root->createChild("Model");
    // One model unit becomes 20 pixels, so the quad of side 2 is 40 pixels wide.
    model->transform().setLocalScale(glm::vec3(20.0f));
    auto quad = std::make_shared<platform::Mesh>(platform::Mesh::quad(2.0f));
    // Adds one mesh to the model. Both meshes share the quad and differ in colour, depth and
    // sideways shift, so only depth can settle which is seen where they overlap.
    auto add = [&](const char* name, glm::vec4 color, float z, float x) {
        platform::GameObject* o = model->createChild(name);
        o->transform().setLocalPosition({x, 0.0f, z});
        auto mat = std::make_shared<platform::Material>("Game/Unlit");
        mat->setColor(color);
        o->addComponent<platform::MeshRenderer>(quad, mat);
    };
    add("Near", {1, 0, 0, 1}, -1.0f, 0.0f);  // nearer the viewer: drawn first, must stay in front
    // Shifted by one unit, or 20 pixels, it spans columns 80 to 120 and overlaps the near one from
    // 80 to 100.
    add("Far", {0, 1, 0, 1}, 1.0f, 1.0f);    // half behind the near one, half beside it
    world.step(0.0f);
    s_renderer->render(world);
    // The canvas centre is the screen centre (80, 120); the near quad spans 60..100 across.
    EXPECT_EQ(s_renderer->readPixel(70, 120), glm::u8vec4(255, 0, 0, 255)) << "the near mesh";
    // The deciding pixel: in drawing order alone the far green quad, added later, would cover the
    // red here.
    EXPECT_EQ(s_renderer->readPixel(95, 120), glm::u8vec4(255, 0, 0, 255)) << "the near mesh over the far one";
    EXPECT_EQ(s_renderer->readPixel(110, 120), glm::u8vec4(0, 255, 0, 255)) << "the far mesh beside it";
    EXPECT_EQ(s_renderer->readPixel(20, 120), glm::u8vec4(0, 0, 255, 255)) << "the UI under the model";
}

}  // namespace
