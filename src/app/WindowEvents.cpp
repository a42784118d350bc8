#include "app/WindowEvents.h"

#include <SDL.h>

#include "app/Graphics.h"
#include "app/Startup.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace gyro::app {
namespace {

platform::GlRenderer* glRenderer(platform::World& world) {
    auto* service = world.findService<platform::RenderService>();
    return service ? dynamic_cast<platform::GlRenderer*>(service->renderer()) : nullptr;
}

// A resized or fullscreen-toggled window reports its new size; the drawable area (pixels, not
// window points) is what the game lays out on.
void onSdlEvent(const SDL_Event& e, platform::World& world) {
    if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    if (platform::GlRenderer* r = glRenderer(world)) {
        const glm::ivec2 size = r->size();
        resizeWindow(world, size.x, size.y);
    }
}

const StartupRegistrar windowEvents{"window events",
                                    [](const AppOptions&, platform::World&) { registerEventHandler(&onSdlEvent); }};

}  // namespace

void resizeWindow(platform::World& world, int width, int height) {
    if (width < kMinWindowSide || height < kMinWindowSide || width > kMaxWindowSide || height > kMaxWindowSide) {
        // Said once per size: the window build looks at its size every frame.
        static glm::ivec2 lastRefused{-1};
        if (lastRefused != glm::ivec2(width, height))
            platform::log::warnf("Window size {}x{} refused (each side {} to {} pixels); keeping the old size", width, height,
                                 kMinWindowSide, kMaxWindowSide);
        lastRefused = {width, height};
        return;
    }
    auto& screen = world.service<platform::Screen>();
    if (screen.width() == width && screen.height() == height) return;
    // A window on the screen has its size already; an offscreen one reallocates its frame buffer.
    if (platform::GlRenderer* r = glRenderer(world); r && r->size() != glm::ivec2(width, height))
        if (!r->window().resize(width, height)) return;
    screen.setSize(width, height);
    platform::Canvas::relayout(world);
    platform::log::infof("Window resized to {}x{}", width, height);
}

}  // namespace gyro::app
