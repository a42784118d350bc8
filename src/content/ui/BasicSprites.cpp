// Shapes every screen draws with: a white square, a disc, a rounded panel, a ring, a hand.

#include <algorithm>
#include <cmath>

#include "content/models/Paint.h"
#include "platform/render/Sprite.h"
#include "content/ui/SpritePaint.h"
#include "platform/resources/Resources.h"

namespace gyro::content {
namespace {

const platform::ContentRegistrar basics{[] {
    using platform::Resources;
    Resources::registerAsset("Texture/Ui/common/white",
                             [] { return sprite(paint(4, 4, [](float, float) { return glm::vec4(1); })); });
    Resources::registerAsset("Texture/Ui/common/circle", [] {
        return sprite(paint(128, 128, [](float u, float v) {
            const float d = std::hypot(u - 0.5f, v - 0.5f) * 128.0f;
            return glm::vec4(1, 1, 1, edge(63.0f - d, 0.5f));
        }));
    });
    Resources::registerAsset("Texture/Ui/common/ring", [] {
        return sprite(paint(128, 128, [](float u, float v) {
            const float d = std::hypot(u - 0.5f, v - 0.5f) * 128.0f;
            return glm::vec4(1, 1, 1, edge(63.0f - d, 0.5f) * (1.0f - edge(54.0f - d, 0.5f)));
        }));
    });
    Resources::registerAsset("Texture/Ui/common/panel", [] {
        auto panel = sprite(paint(128, 128, [](float u, float v) {
            // A rounded rectangle with a soft edge.
            const float r = 24.0f;
            const float x = std::max(std::abs(u - 0.5f) * 128.0f - (64.0f - r), 0.0f);
            const float y = std::max(std::abs(v - 0.5f) * 128.0f - (64.0f - r), 0.0f);
            return glm::vec4(1, 1, 1, edge(r - std::hypot(x, y), 0.5f));
        }));
        panel->setBorder(glm::vec4(25.0f));  // the corners, kept round at any size when sliced
        return panel;
    });
    Resources::registerAsset("Texture/Ui/run/hand", [] {
        return sprite(paint(96, 96, [](float u, float v) {
            // A pointing hand: a palm and one raised finger.
            const float px = u * 96.0f, py = v * 96.0f;
            const bool palm = std::hypot((px - 48.0f) / 26.0f, (py - 30.0f) / 24.0f) < 1.0f;
            const bool finger = std::abs(px - 44.0f) < 8.0f && py > 30.0f && py < 86.0f;
            const bool tip = std::hypot(px - 44.0f, py - 86.0f) < 8.0f;
            const float a = (palm || finger || tip) ? 1.0f : 0.0f;
            return glm::vec4(1.0f, 0.93f, 0.82f, a);
        }));
    });
}};

}  // namespace
}  // namespace gyro::content
