#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Image::setFillAmount(float amount) {
    if (!std::isfinite(amount)) {
        log::warn("Image: non-finite fill amount refused");
        return;
    }
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    const auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // Sprites and canvases both count 100 pixels to a unit, so a sprite pixel is a canvas unit.
    const glm::vec2 size = s->size() * (100.0f / s->pixelsPerUnit());
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(size);
}

}  // namespace platform
