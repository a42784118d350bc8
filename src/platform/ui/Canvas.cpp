/*
 * Works out how a UI tree maps to the screen: the scale factor, the canvas size, point conversion
 * and the placing of the root object. These questions are answered by the outermost canvas, so a
 * nested one first climbs to its root. The settings take effect when they are next read, but the
 * root's Transform changes only in placeOnScreen, which relayout and onEnable call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/RectTransform.h"

namespace platform {

const Screen& Canvas::screen() const {
    World& w = gameObject().world();
    // The cached screen belongs to one world, so it is looked up again if the object is found in
    // another.
    if (m_screenWorld != &w) {
        m_screen = &w.service<Screen>();
        m_screenWorld = &w;
    }
    return *m_screen;
}

Canvas::RenderMode Canvas::renderMode() const {
    const Canvas& root = rootCanvas();
    return &root == this ? m_renderMode : root.renderMode();
}

void Canvas::setReferenceResolution(glm::vec2 size) {
    // Written as a negated test so that NaN is refused too. Both sizes are divisors in scaleFactor
    // and must stay above zero.
    if (!(size.x > 0.0f && size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        log::warnf("Canvas: reference resolution {}x{} refused; keeping {}x{}", size.x, size.y, m_referenceResolution.x,
                   m_referenceResolution.y);
        return;
    }
    m_referenceResolution = size;
}

void Canvas::setMatchWidthOrHeight(float match) { m_match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f; }

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (&root != this) return root.scaleFactor();
    if (!m_scaleWithScreen) return 1.0f;
    const glm::vec2 px = screen().size();
    if (m_matchMode == ScreenMatchMode::Expand) return std::min(px.x / m_referenceResolution.x, px.y / m_referenceResolution.y);
    // Blending the logarithms makes equal growth and shrinkage cancel out. With a 720x1280
    // reference on a 1440x1280 screen the logs are 1 and 0, so match 0.5 gives 2^0.5, about 1.41;
    // Expand would give 1.
    const float logW = std::log2(px.x / m_referenceResolution.x);
    const float logH = std::log2(px.y / m_referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m_match);
}

glm::vec2 Canvas::size() const {
    const Canvas& root = rootCanvas();
    return root.screen().size() / root.scaleFactor();
}

bool Canvas::isRootCanvas() const { return &rootCanvas() == this; }

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The climb goes on to the top, so the last canvas found is the outermost. Disabled canvases
    // count as well.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = exactComponent<Canvas>(t->gameObject())) root = c;
    return *root;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas()); }

glm::vec2 Canvas::canvasToScreen(glm::vec2 p) const {
    const Canvas& root = rootCanvas();
    // On a 1440x2560 screen with factor 2, canvas point (100, 0) lands on pixel (920, 1280).
    return root.screen().size() * 0.5f + p * root.scaleFactor();
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 p) const {
    const Canvas& root = rootCanvas();
    return (p - root.screen().size() * 0.5f) / root.scaleFactor();
}

void Canvas::placeOnScreen() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const glm::vec2 centre = screen().size() * 0.5f;
    t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Dividing by the parent's world scale cancels it: factor 2 under a parent scaled by 4 needs a
    // local scale of 0.5.
    const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    const float s = scaleFactor();
    // A parent scale of almost zero would blow the quotient up, so the value is then used
    // undivided.
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    t.setLocalScale({safeDiv(s, parentScale.x), safeDiv(s, parentScale.y), safeDiv(1.0f, parentScale.z)});
    t.setPosition({centre.x, centre.y, 0.0f});
}

void Canvas::relayout(World& world) {
    // Roots go first, so that the rectangles in the second pass are laid out under canvases
    // already placed for the new screen.
    world.forEachObject([](GameObject& o) {
        if (auto* c = exactComponent<Canvas>(o); c && c->isRootCanvas()) c->placeOnScreen();
    });
    world.forEachObject([](GameObject& o) {
        if (const auto* rt = exactComponent<RectTransform>(o)) rt->applyLayout();
    });
}

void Canvas::awake() {
    // Every world with a canvas takes pointer input.
    if (!gameObject().world().isTemplateWorld()) gameObject().world().service<EventSystem>();
}

void Canvas::onEnable() { placeOnScreen(); }

}  // namespace platform
