#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context. With SDL's offscreen video
// driver (SDL_VIDEODRIVER=offscreen) the same code renders without a display, through EGL.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;
struct SDL_Window;

namespace platform {

struct WindowOptions {
    std::string title = "Gyrotube";
    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    bool vsync = true;
    bool fitToScreen = true;  // scale the default size down to fit the display
};

class Window {
public:
    // Null (with a logged reason) when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains pending events, handing each to `handler`. False once the window was closed.
    bool pollEvents(const std::function<void(const SDL_Event&)>& handler);
    // Presents the frame; returns once the GPU has finished the frame before the last, so
    // the loop never runs more than two frames ahead of drawing.
    void swap();
    // Frames swapped whose drawing the GPU has not finished yet (at most two).
    int framesInFlight() const;
    void toggleFullscreen();
    // Full screen on or off; nothing happens when the window already is so.
    void setFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    // Whether a swap waits for the display. An offscreen window never waits; false (logged)
    // when the driver refuses.
    bool setVsync(bool on);
    // Gives the drawable area this size (at least 64 pixels either way). A window on the
    // screen asks the window manager; an offscreen one reallocates its frame buffer. False
    // (logged) when that fails; the old size is kept then.
    bool resize(int width, int height);
    // The GL frame buffer to draw into: an offscreen window draws into one of its own, since
    // SDL cannot grow an offscreen surface once made; 0 (the window's) otherwise.
    unsigned framebuffer() const { return m_fbo; }
    // Pixels of the drawable area, and the window's size in window points (they differ on
    // high-density displays).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    bool offscreen() const { return m_offscreen; }
    // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int refreshRate() const;
    const std::string& glRendererName() const { return m_glRenderer; }

private:
    Window() = default;
    bool makeFramebuffer(int width, int height);
    void freeFramebuffer();
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_fullscreen = false;
    bool m_offscreen = false;
    static constexpr int kFramesInFlight = 2;
    void* m_fences[kFramesInFlight] = {};  // GLsync of the last frames' ends, oldest next
    int m_nextFence = 0;
    std::string m_glRenderer;
    unsigned m_fbo = 0, m_colour = 0, m_depth = 0;
    glm::ivec2 m_fboSize{0};
};

}  // namespace platform
