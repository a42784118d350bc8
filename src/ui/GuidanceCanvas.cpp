/*
 * Converts a target's rectangle and the canvas bounds into the same canvas units, so that the
 * overlays can compare them, and supplies the material that draws the hole. A caller picks the
 * canvas first, then measures on it, and touches the material only once measuring succeeded.
 */
#include "ui/GuidanceCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gyro::guidance {

platform::Canvas* sceneCanvas(const platform::Image& overlay) {
    if (platform::GameObject* o = overlay.gameObject().world().find("Canvas"))
        if (auto* c = o->getComponent<platform::Canvas>()) return c;
    platform::log::warn("Guidance: no scene object \"Canvas\" with a canvas; measuring on the overlay's own canvas");
    platform::Canvas* own = overlay.canvas();
    return own ? &own->rootCanvas() : nullptr;
}

glm::vec2 WorldToCanvasPos(const platform::Canvas& canvas, glm::vec3 world) { return canvas.screenToCanvas(glm::vec2(world)); }

std::shared_ptr<platform::Material> holeMaterial(platform::Image& overlay, const char* shader) {
    // An overlay that already owns a material keeps it, and the shader name is then unused.
    if (!overlay.hasOwnMaterial()) overlay.setMaterial(std::make_shared<platform::Material>(shader));
    return overlay.material();
}

bool measure(const platform::Canvas& canvas, const platform::Image& target, Hole& out) {
    const platform::RectTransform* rt = target.rectTransform();
    // Leaves `out` untouched on failure.
    if (!rt || !rt->canvas()) return false;
    const auto world = rt->worldCorners();
    for (std::size_t i = 0; i < 4; ++i) out.corners[i] = WorldToCanvasPos(canvas, world[i]);
    // The middle is taken before conversion: left 100, right 300, bottom 50 and top 150 give (200,
    // 100).
    const glm::vec3 mid{(world[0].x + world[3].x) * 0.5f, (world[0].y + world[1].y) * 0.5f, 0.0f};
    out.center = WorldToCanvasPos(canvas, mid);
    return true;
}

// Runs in the same order as Hole::corners.
std::array<glm::vec2, 4> canvasCorners(const platform::Canvas& canvas) {
    const platform::Rect r = canvas.rect();
    return {glm::vec2(r.x, r.y), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y + r.height),
            glm::vec2(r.x + r.width, r.y)};
}

}  // namespace gyro::guidance
