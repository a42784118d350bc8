/*
 * Opens a window with a GL context through SDL, presents frames and keeps the loop from running
 * far ahead of the GPU. Creation decides once whether the window is on a screen or offscreen, and
 * resizing, vsync and size queries branch on that choice or on the frame buffer it leads to. An
 * offscreen window draws into a frame buffer object that is swapped for a new one on resize. The
 * GL calls need the context made at creation, so teardown releases GL objects before the context
 * and the context before the window.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

// Must come before the GL header, which declares functions such as glFenceSync and
// glGenFramebuffers only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include "platform/log/Log.h"

namespace platform {

// The steps depend on each other: video system, attributes, window, context, then GL calls. An
// early return after the Window object exists lets its destructor undo whatever was reached; a
// failed video start returns before that, so the destructor's quit is always paired with a
// successful start.
std::unique_ptr<Window> Window::create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::errorf("Cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->m_offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    // SDL reads these attributes when it makes the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Nothing draws with a stencil, and a software rasteriser pays for keeping one on every
    // depth write; the offscreen frame buffers leave it out as well.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    int width = std::max(options.width, 64), height = std::max(options.height, 64);
    SDL_DisplayMode mode;
    // The smaller ratio wins and is capped at 1, so the window shrinks but never grows. For
    // 720x1280 on a 1920x1080 desktop the ratios are about 2.53 and 0.76, giving 546x972.
    if (!w->m_offscreen && options.fitToScreen && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        // Keep the portrait shape, leaving room for the title bar and panels.
        const float fit = std::min(1.0f, std::min(mode.w * 0.95f / width, mode.h * 0.9f / height));
        width = static_cast<int>(width * fit);
        height = static_cast<int>(height * fit);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->m_window) {
        log::errorf("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    w->m_fullscreen = options.fullscreen;
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        log::errorf("Cannot create an OpenGL 3.3 context: {}", SDL_GetError());
        return nullptr;
    }
    if (options.vsync && !w->m_offscreen) SDL_GL_SetSwapInterval(1);
    // Needs the current context, and uses the size after clamping. With no earlier buffer to fall
    // back on, failure here ends creation.
    if (w->m_offscreen && !w->makeFramebuffer(width, height)) return nullptr;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->m_glRenderer = name ? name : "unknown";
    log::infof("Window {}x{} on {} ({})", width, height, w->m_glRenderer, driver ? driver : "?");
    return w;
}

// Copes with a window that was only partly created: each handle is tested first. Fences and the
// frame buffer belong to the context, so they go while it still exists.
Window::~Window() {
    for (void* fence : m_fences)
        if (fence) glDeleteSync(static_cast<GLsync>(fence));
    if (m_context) freeFramebuffer();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Keeps draining after a quit event, so later events still reach the handler, which also sees the
// quit itself. An empty handler is allowed.
bool Window::pollEvents(const std::function<void(const SDL_Event&)>& handler) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (handler) handler(e);
    }
    return open;
}

void Window::swap() {
    SDL_GL_SwapWindow(m_window);
    // Never more than two frames ahead of the GPU: without vsync (a virtual display, a driver
    // that refuses it) nothing else makes the loop wait for drawing, thousands of frames queue
    // up and game time falls far behind real time. A fence marks each frame's end; the one of
    // two frames ago must have passed before the next frame starts.
    if (m_fences[m_nextFence]) {
        // With two slots, swaps 1 and 2 find them empty and only store fences; swap 3 comes back
        // to slot 0 and waits there for frame 1. The flush bit makes sure the fence has been
        // submitted, as otherwise the wait might never be satisfied.
        auto fence = static_cast<GLsync>(m_fences[m_nextFence]);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);  // 1 s: a lost device must not hang us
        glDeleteSync(fence);
    }
    m_fences[m_nextFence] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_nextFence = (m_nextFence + 1) % kFramesInFlight;
}

// Asks for each fence's status without waiting, so it can be called at any time between frames.
int Window::framesInFlight() const {
    int pending = 0;
    for (void* fence : m_fences) {
        if (!fence) continue;
        // Starts as signalled, so a query that writes nothing counts the frame as finished.
        GLint status = GL_SIGNALED;
        glGetSynciv(static_cast<GLsync>(fence), GL_SYNC_STATUS, 1, nullptr, &status);
        pending += status != GL_SIGNALED;
    }
    return pending;
}

void Window::toggleFullscreen() { setFullscreen(!m_fullscreen); }

void Window::setFullscreen(bool on) {
    if (on == m_fullscreen) return;
    m_fullscreen = on;
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::setVsync(bool on) {
    if (m_offscreen) return true;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    log::warnf("Vsync cannot be switched {}: {}", on ? "on" : "off", SDL_GetError());
    return false;
}

// On a screen, true means only that the size was requested; drawableSize tells what the window
// really got.
bool Window::resize(int width, int height) {
    width = std::max(width, 64);
    height = std::max(height, 64);
    if (!m_offscreen) {
        SDL_SetWindowSize(m_window, width, height);
        return true;
    }
    return makeFramebuffer(width, height);
}

// Builds the new buffer completely before releasing the old one, so a failure leaves the old
// buffer, its size and its binding in place. On success the new buffer stays bound. Its contents
// are undefined until something is drawn.
bool Window::makeFramebuffer(int width, int height) {
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::errorf("Cannot make an offscreen frame buffer of {}x{}; keeping {}x{}", width, height, m_fboSize.x, m_fboSize.y);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &colour);
        glDeleteRenderbuffers(1, &depth);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        return false;
    }
    // The new buffer is already bound here, so deleting the old one does not reset the binding to
    // 0.
    freeFramebuffer();
    m_fbo = fbo;
    m_colour = colour;
    m_depth = depth;
    m_fboSize = {width, height};
    return true;
}

// Zeroing the names makes a second call do nothing, and drawableSize then falls back to asking
// SDL.
void Window::freeFramebuffer() {
    if (!m_fbo) return;
    const GLuint fbo = m_fbo, colour = m_colour, depth = m_depth;
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    m_fbo = m_colour = m_depth = 0;
}

glm::ivec2 Window::drawableSize() const {
    if (m_fbo) return m_fboSize;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

}  // namespace platform

namespace platform {

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(m_window, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// Resizing an offscreen window replaces only its frame buffer, so this does not follow it;
// drawableSize does.
glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

}  // namespace platform
