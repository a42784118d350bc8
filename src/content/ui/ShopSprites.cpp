// The shop's item pictures: each ball icon is that ball's own surface on a shaded sphere,
// each tube icon a look down a tube lined with that skin. Both read the same looks as the
// 3D models, so the icon and the model always agree.

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/models/Looks.h"
#include "content/models/Paint.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

namespace gyro::content {
namespace {

constexpr int kIcon = 96;
const glm::vec3 kLightDir = glm::normalize(glm::vec3(-0.5f, 0.6f, 0.65f));
const glm::vec3 kHighlightDir = glm::normalize(glm::vec3(-0.35f, 0.45f, 1.0f));
// List-B balls borrow a list-A ball's surface, shifted so no two share one.
constexpr int kListBOffset = 17;

glm::vec4 sample(const platform::Texture& t, float u, float v) {
    const int x = std::clamp(static_cast<int>(u * t.width()), 0, t.width() - 1);
    const int y = std::clamp(static_cast<int>(v * t.height()), 0, t.height() - 1);
    return t.pixelColor(x, y);
}

// A sphere seen from the front, lit from the upper left, wearing the ball's texture; a ring
// of `rim` colour around it when given.
std::shared_ptr<platform::Texture> ballIcon(int ball, const glm::vec4* rim) {
    const auto surface = ballTexture(ball);
    const BallShape shape = ballLook(ball).shape;
    return paint(kIcon, kIcon, [surface, shape, rim](float u, float v) {
        const float x = (u - 0.5f) * 2.0f / 0.84f, y = (v - 0.5f) * 2.0f / 0.84f;
        const float r2 = x * x + y * y;
        const float edge = std::clamp((1.0f - std::sqrt(r2)) * 40.0f, 0.0f, 1.0f);
        if (rim) {
            const float d = std::sqrt(r2);
            if (d > 1.0f && d < 1.15f) return glm::vec4(glm::vec3(*rim), std::clamp((1.15f - d) * 40.0f, 0.0f, 1.0f));
        }
        if (r2 >= 1.0f) return glm::vec4(0.0f);
        const glm::vec3 n(x, y, std::sqrt(1.0f - r2));
        // Spin the surface a little so the pattern's band is seen at an angle.
        const float lon = std::atan2(n.x, n.z) + 0.6f;
        const float lat = std::asin(std::clamp(n.y, -1.0f, 1.0f));
        const float su = lon / glm::two_pi<float>() + 0.5f;
        const float sv = lat / glm::pi<float>() + 0.5f;
        glm::vec3 c(sample(*surface, su - std::floor(su), sv));
        if (shape == BallShape::Faceted) {
            // Flat facets: quantised normals darken alternate faces.
            const int face =
                static_cast<int>(std::floor((lon + 4.0f) * 2.5f)) + static_cast<int>(std::floor((lat + 2.0f) * 2.5f));
            c *= face % 2 ? 0.86f : 1.0f;
        }
        const float light = 0.35f + 0.65f * std::max(0.0f, glm::dot(n, kLightDir));
        // The highlight's power of 40 by squaring (x^5, then three squarings): pow per pixel
        // was most of the cost of painting 66 icons.
        const float h1 = std::max(0.0f, glm::dot(n, kHighlightDir));
        const float h5 = (h1 * h1) * (h1 * h1) * h1;
        const float h10 = h5 * h5, h20 = h10 * h10;
        const float highlight = h20 * h20;
        c = c * light + glm::vec3(highlight * 0.6f);
        if (shape == BallShape::Ringed && std::abs(n.y) < 0.08f) c = glm::vec3(1.0f, 0.85f, 0.3f);
        return glm::vec4(c, edge);
    });
}

// Looking down the tube: angle around the tube is the texture's u, the depth its v, and the
// far end fades into the skin's base colour.
std::shared_ptr<platform::Texture> tubeIcon(int skin) {
    const auto surface = skinTexture(skin);
    const SkinLook look = skinLook(skin);
    return paint(kIcon, kIcon, [surface, look](float u, float v) {
        const float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 2.0f;
        const float r = std::max(std::abs(x), std::abs(y)) * 0.35f + std::hypot(x, y) * 0.65f;
        const float angle = std::atan2(y, x) / glm::two_pi<float>() + 0.5f;
        const float depth = 0.35f / std::max(r, 0.05f);
        const float fog = std::clamp((depth - 0.35f) / 3.0f, 0.0f, 1.0f);
        const glm::vec3 wall(sample(*surface, angle, depth * 0.5f - std::floor(depth * 0.5f)));
        const glm::vec3 c = glm::mix(wall, look.base * 0.7f, fog);
        return glm::vec4(c, 1.0f);
    });
}

const platform::ContentRegistrar shopPictures{[] {
    using platform::Resources;
    for (int ball = 1; ball <= kBallCount; ++ball)
        Resources::registerAsset("Texture/Ui/shop/Ball" + std::to_string(ball),
                                 [ball] { return platform::Sprite::whole(ballIcon(ball, nullptr)); });
    for (int n = 1; n <= 15; ++n)
        Resources::registerAsset("Texture/Ui/shop/Ball" + std::to_string(1000 + n), [n] {
            static const glm::vec4 gold{1.0f, 0.78f, 0.2f, 1.0f};
            return platform::Sprite::whole(ballIcon((n + kListBOffset - 1) % kBallCount + 1, &gold));
        });
    for (int skin = 1; skin <= kSkinCount; ++skin)
        Resources::registerAsset("Texture/Ui/shop/Tube" + std::to_string(skin),
                                 [skin] { return platform::Sprite::whole(tubeIcon(skin)); });
}};

}  // namespace
}  // namespace gyro::content
