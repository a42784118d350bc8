// Which textures the UI may draw without sampling: one colour all over, and looked at again
// when their pixels change.

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/render/PlainColours.h"
#include "platform/render/Texture.h"

namespace {

using platform::Texture;

// Each case pairs a texture with the colour it may be drawn in, or nullopt where it has to be
// sampled. One PlainColours answers for the whole table, so an answer given for one texture must
// not turn up for the next.
TEST(PlainColours, OnlyTexturesOfOneColourAllOverArePlain) {
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        std::optional<glm::vec4> expect;
    };
    auto twoColours = std::make_shared<Texture>(4, 4, Texture::Rgba8{255, 255, 255, 255});
    // The odd texel sits in the corner opposite (0, 0) and differs by one step in the last
    // channel. A scan that stopped early or looked at red, green and blue alone would call this
    // texture plain.
    twoColours->setPixel(3, 3, {255, 255, 255, 254});  // one texel, in alpha only
    const Case cases[] = {
        {"no texture: the white one", nullptr, glm::vec4(1.0f)},
        {"an empty texture: the white one", std::make_shared<Texture>(0, 0), glm::vec4(1.0f)},
        {"white", std::make_shared<Texture>(4, 4), glm::vec4(1.0f)},
        {"one colour", std::make_shared<Texture>(3, 2, Texture::Rgba8{255, 51, 0, 102}), glm::vec4(1.0f, 0.2f, 0.0f, 0.4f)},
        {"two colours", twoColours, std::nullopt},
    };
    platform::PlainColours plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so each channel must come out as its byte over 255: 51 gives
        // 0.2 and 102 gives 0.4.
        EXPECT_EQ(plain.of(c.texture), c.expect);
    }
}

// The same Texture object is asked about three times, so an answer remembered for it has to be
// given up after setPixel.
TEST(PlainColours, ATextureIsLookedAtAgainWhenItsPixelsChange) {
    platform::PlainColours plain;
    auto texture = std::make_shared<Texture>(8, 8, Texture::Rgba8{0, 0, 255, 255});
    ASSERT_EQ(plain.of(texture), glm::vec4(0, 0, 1, 1));
    texture->setPixel(5, 2, {255, 0, 0, 255});
    EXPECT_EQ(plain.of(texture), std::nullopt) << "painted on after it was first drawn";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->setPixel(x, y, {0, 255, 0, 255});
    EXPECT_EQ(plain.of(texture), glm::vec4(0, 1, 0, 1)) << "painted over in one colour";
}

// Each texture dies at the end of its pass, and a later one may be given the same address. Plain
// and mixed textures alternate, so an answer left over from the one before would be wrong.
TEST(PlainColours, TexturesThatAreGoneDoNotMixWithNewOnes) {
    platform::PlainColours plain;
    // Enough short-lived textures to make the table drop the dead ones; each keeps its own answer.
    for (int i = 0; i < 200; ++i) {
        const auto shade = static_cast<std::uint8_t>(i);
        auto texture = std::make_shared<Texture>(2, 2, Texture::Rgba8{shade, 0, 0, 255});
        if (i % 2) texture->setPixel(0, 0, {0, 0, 0, 0});
        const std::optional<glm::vec4> expect =
            i % 2 ? std::nullopt : std::optional<glm::vec4>(glm::vec4(static_cast<float>(shade) / 255.0f, 0, 0, 1));
        EXPECT_EQ(plain.of(texture), expect) << i;
    }
}

}  // namespace
