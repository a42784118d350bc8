#include "ui/UICustomTextGradient.h"

#include <algorithm>
#include <cmath>

namespace gyro {
namespace {

// Per 8-bit channel, the fraction clamped to 0..1 (a NaN fraction counts as 0).
platform::Color32 blend(platform::Color32 a, platform::Color32 b, float t) {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const glm::vec4 fa(a), fb(b);
    return platform::Color32(fa + (fb - fa) * t);
}

}  // namespace

platform::Color32 UICustomTextGradient::colorAt(float t) const {
    if (center == 0.0f) return bottomColor;
    if (center == 1.0f) return topColor;
    const platform::Color32 middle = blend(bottomColor, topColor, 0.5f);
    if (t < center) return blend(bottomColor, middle, t / center);
    return blend(middle, topColor, (t - center) / (1.0f - center));
}

void UICustomTextGradient::modifyMesh(platform::VertexHelper& vh) {
    const int count = vh.currentVertCount();
    if (!isActiveAndEnabled() || count == 0) return;
    platform::UIVertex v;
    vh.populateUIVertex(v, 0);
    float lowest = v.position.y, highest = v.position.y;
    for (int i = 1; i < count; ++i) {
        vh.populateUIVertex(v, i);
        if (v.position.y > highest)
            highest = v.position.y;
        else if (v.position.y < lowest)
            lowest = v.position.y;
    }
    const float height = highest - lowest;
    for (int i = 0; i < count; ++i) {
        vh.populateUIVertex(v, i);
        // A flat mesh (one row of empty quads) has no height to spread over: it takes the middle.
        v.color = colorAt(height > 0.0f ? (v.position.y - lowest) / height : 0.5f);
        vh.setUIVertex(v, i);
    }
}

}  // namespace gyro
