#pragma once
// Drawing: one interface, an OpenGL backend (window or offscreen) and a null backend for
// headless runs. The RenderService draws the world at the frame's drawing point.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Service.h"

namespace platform {

class World;

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int uiQuads = 0;
    int plainUiQuads = 0;           // of the UI's quads, those of one colour, drawn without sampling
    int magnifiedDraws = 0;         // meshes whose texture was sampled from its largest level alone
    int oneSidedDraws = 0;          // closed meshes drawn without their back faces
    double drawMilliseconds = 0.0;  // CPU time spent in the last render
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(World& world) = 0;
    // Renders the world and writes the frame as a PNG; false (logged) on failure.
    virtual bool screenshot(World& world, const std::string& path) = 0;
    virtual glm::ivec2 size() const = 0;
    virtual const RenderStats& stats() const = 0;
    virtual bool drawsPixels() const = 0;
};

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 size = {720, 1280}) : m_size(size) {}
    void render(World&) override {}
    bool screenshot(World&, const std::string& path) override;
    glm::ivec2 size() const override { return m_size; }
    const RenderStats& stats() const override { return m_stats; }
    bool drawsPixels() const override { return false; }

private:
    glm::ivec2 m_size;
    RenderStats m_stats;
};

class RenderService final : public Service {
public:
    explicit RenderService(World& world) : Service(world) {}
    void setRenderer(std::unique_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }
    Renderer* renderer() const { return m_renderer.get(); }
    std::unique_ptr<Renderer> takeRenderer() { return std::move(m_renderer); }
    // Drawing happens every frame when automatic; the window loop may draw itself instead.
    void setAutomatic(bool automatic) { m_automatic = automatic; }
    // Draws, unless the scene that a switch just made is not ready yet (World::sceneReady):
    // then the window keeps showing the last frame drawn.
    void onDraw() override;
    // Whether this frame's drawing point drew a new frame (the window presents only then).
    bool frameDrawn() const { return m_drawn; }

private:
    std::unique_ptr<Renderer> m_renderer;
    bool m_automatic = true;
    bool m_drawn = false;
};

}  // namespace platform
