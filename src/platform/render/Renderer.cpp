/*
 * Draws the world at the drawing point when drawing is automatic, a renderer is set and the scene
 * is ready; the null renderer answers a screenshot request with a warning and false.
 */
#include "platform/render/Renderer.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Interpolation.h"

namespace platform {

bool NullRenderer::screenshot(World&, const std::string& path) {
    log::warnf("No screenshot written to {}: this run draws nothing (headless)", path);
    return false;
}

void RenderService::onDraw() {
    // Cleared first, so an early return counts as no new frame.
    m_drawn = false;
    if (!m_automatic || !m_renderer || !world().sceneReady()) return;
    m_drawn = true;
    beginInterpolatedDraw(world());
    m_renderer->render(world());
    endInterpolatedDraw(world());
}

}  // namespace platform
