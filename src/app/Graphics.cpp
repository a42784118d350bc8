/*
 * Chooses between a visible window's renderer and an offscreen one built at the first request for
 * pixels, and passes SDL events on to registered handlers. The render service holds whichever
 * renderer was installed, and pixelRenderer looks there before it makes anything. The options must
 * be copied before an offscreen renderer is made, because its render scale comes from that copy.
 */
#include "app/Graphics.h"

#include <cstdlib>
#include <vector>

#include "app/SdlInput.h"
#include "app/Startup.h"
#include "platform/input/Screen.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"

namespace gyro::app {
namespace {
AppOptions g_options;
// Set before the first attempt, so a failed one is neither repeated nor logged again; later
// requests get null at once.
bool g_triedOffscreen = false;
}  // namespace

bool openWindow(const AppOptions& options, platform::World& world) {
    g_options = options;
    platform::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    auto renderer = platform::GlRenderer::create(platform::Window::create(wo));
    if (!renderer) return false;
    installSdlInput(world, renderer->window());
    // The size is read before the renderer moves into the service, which leaves the local pointer
    // null.
    const glm::ivec2 size = renderer->size();
    world.service<platform::Screen>().setSize(size.x, size.y);
    auto& service = world.service<platform::RenderService>();
    service.setRenderer(std::move(renderer));
    service.setAutomatic(true);
    return true;
}

platform::Renderer* pixelRenderer(platform::World& world) {
    auto& service = world.service<platform::RenderService>();
    if (service.renderer() && service.renderer()->drawsPixels()) return service.renderer();
    if (g_triedOffscreen) return nullptr;
    g_triedOffscreen = true;
    // Headless: draw into SDL's offscreen surface, never a visible window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowOptions wo;
    const auto& screen = world.service<platform::Screen>();
    wo.width = screen.width();
    wo.height = screen.height();
    wo.fitToScreen = false;
    auto renderer = platform::GlRenderer::create(platform::Window::create(wo));
    if (!renderer) {
        platform::log::error("No offscreen renderer could be made; screenshots are not available");
        return nullptr;
    }
    // The window's render scale comes with the display settings; a headless run's from --render-scale.
    renderer->setRenderScale(g_options.renderScale);
    // Headless layouts use the screen's size; the offscreen surface matches it.
    service.setRenderer(std::move(renderer));
    service.setAutomatic(false);  // a headless run draws only when asked
    return service.renderer();
}

void keepRendererUntilExit(platform::World& world) {
    // Ownership passes to a static raw pointer that is never deleted. Once a renderer is kept,
    // further calls leave the service as it is.
    if (auto* service = world.findService<platform::RenderService>()) {
        static platform::Renderer* kept = nullptr;
        if (!kept) kept = service->takeRenderer().release();
    }
}

bool takeScreenshot(platform::World& world, const std::string& path) {
    platform::Renderer* r = pixelRenderer(world);
    return r && r->screenshot(world, path);
}

// Headless runs remember the size a screenshot should have.
const StartupRegistrar graphicsOptions{"graphics", [](const AppOptions& o, platform::World& world) {
                                           g_options = o;
                                           if (o.headless) world.service<platform::Screen>().setSize(o.width, o.height);
                                       }};

}  // namespace gyro::app

namespace gyro::app {
namespace {
// Built at first use, so a handler registered during another file's static initialisation still
// finds a constructed list.
std::vector<EventHandler>& handlers() {
    static std::vector<EventHandler> h;
    return h;
}
}  // namespace

void registerEventHandler(EventHandler handler) { handlers().push_back(handler); }

void dispatchEvent(const SDL_Event& event, platform::World& world) {
    // Handlers run in the order they registered. One must not register another from inside this
    // loop, since growing the vector would invalidate the iteration.
    for (EventHandler h : handlers()) h(event, world);
}

}  // namespace gyro::app
