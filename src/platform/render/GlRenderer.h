#pragma once
// The OpenGL 3.3 backend: draws every camera's view of the world (meshes by layer, with
// materials, fog toward the far end, particles) and then the UI of every canvas.

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/DynamicResolution.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace platform {

class Material;
class Texture;
class Camera;
class MeshRenderer;
class ParticleSystem;
class UiPainter;

class GlRenderer final : public Renderer {
public:
    // Takes a window whose GL context is current. Null (logged) when the shaders do not build.
    static std::unique_ptr<GlRenderer> create(std::unique_ptr<Window> window);
    ~GlRenderer() override;

    void render(World& world) override;
    bool screenshot(World& world, const std::string& path) override;
    glm::ivec2 size() const override;
    const RenderStats& stats() const override { return m_stats; }
    bool drawsPixels() const override { return true; }

    Window& window() { return *m_window; }
    // Waits until the GPU (or the software rasteriser) has finished the frame.
    void finish();
    // Reads the colour of one pixel of the last frame (x from the left, y from the top).
    glm::u8vec4 readPixel(int x, int y) const;
    // Reads a block of the last frame: x, y from the lower-left; rows bottom to top.
    std::vector<glm::u8vec4> readPixels(int x, int y, int width, int height) const;

    // Used by the UI pass.
    unsigned textureFor(const Texture* texture, const std::shared_ptr<Texture>& owner);
    // Draws a mesh of a model that lies in a canvas (a turning ball in a popup's frame): `model`
    // takes its vertices to screen pixels in x and y and to a depth in z (smaller is nearer,
    // within a few screen widths of 0).
    // With `clearDepth` (the model's first mesh) the depth buffer is cleared first, so the model
    // lies over whatever the UI drew before it while its own meshes hide each other by depth.
    void drawUiMesh(const MeshRenderer& mesh, const glm::mat4& model, glm::ivec2 screen, bool clearDepth);
    unsigned whiteTexture() const { return m_white; }

    // The 3D view can be drawn at a fraction of the window's pixels (0.5 to 1; 1, the default,
    // draws it straight into the window) and stretched over it; the UI keeps full resolution.
    void setRenderScale(float scale);
    // With a budget (seconds per frame), the scale follows the frame times below the chosen
    // render scale (see DynamicResolution); a budget of 0 turns that off.
    void setDynamicResolution(double budgetSeconds);
    // The scale the next frame's 3D view is drawn at.
    float renderScale() const;
    RenderStats& mutableStats() { return m_stats; }

private:
    explicit GlRenderer(std::unique_ptr<Window> window);
    bool init();
    // The mesh programs and the particle program (GlSceneDraw.cpp); false when one does not build.
    bool buildScenePrograms();
    void drawScene(World& world, Camera& camera, glm::ivec2 viewport);
    void drawCameras(World& world, glm::ivec2 viewport);
    // The frame buffer the scaled 3D view is drawn into, made or remade at `size`; false (logged
    // once) when the driver refuses it, and the view is then drawn at full size.
    bool sceneTarget(glm::ivec2 size);
    void freeSceneTarget();
    void drawParticles(std::vector<ParticleSystem*>& systems, const glm::mat4& view, const glm::mat4& proj);
    // One build of the mesh program and where its uniforms are.
    struct MeshProgram {
        unsigned id = 0;
        int model = -1, view = -1, proj = -1, lit = -1, uvScale = -1, fog = -1, fogColor = -1, color = -1;
        bool build(bool fog, bool opaque);
    };
    // Sets a mesh program's material uniforms and binds its texture.
    void applyMaterial(const MeshProgram& program, const Material* material);

    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        std::uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        Mesh::Hull hull = Mesh::Hull::Open;
    };
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        std::uint64_t revision = 0;
        unsigned id = 0;
    };
    GpuMesh* meshFor(const std::shared_ptr<Mesh>& mesh);
    // Whether the material's texture is magnified over the whole mesh, so that it can be
    // sampled from its largest level alone. A material says when that holds with the float
    // "_MagnifiedWithin" (w): when the mesh's farthest point lies at a view depth d with
    // d * d <= w * focal length / texture height (both in pixels). For a wall seen edge-on
    // (the inside of a tube of radius r, its texture once along a length l) w is r * l.
    // `farthest` is the mesh's farthest view depth (see farthestDepth).
    static bool magnifiedEverywhere(const Material& material, float farthest, float focalPixels);
    // The largest view depth of the mesh's bounds.
    static float farthestDepth(const GpuMesh& mesh, const glm::mat4& modelView);
    // The winding (GL_CCW or GL_CW) of the faces that can show, for a closed mesh; 0 (draw both
    // sides) for an open one.
    static unsigned frontWinding(Mesh::Hull hull, const glm::mat4& modelView);

    std::unique_ptr<Window> m_window;
    std::unique_ptr<UiPainter> m_ui;
    MeshProgram m_meshPrograms[2][2];  // [with fog][opaque]
    unsigned m_particleProgram = 0;
    unsigned m_white = 0;
    unsigned m_magnifiedSampler = 0;
    unsigned m_particleVao = 0, m_particleVbo = 0;
    std::map<const Mesh*, GpuMesh> m_meshes;
    std::map<const Texture*, GpuTexture> m_textures;
    RenderStats m_stats;
    std::vector<MeshRenderer*> m_opaque, m_transparent;
    std::vector<std::pair<float, MeshRenderer*>> m_opaqueOrder;  // kept to spare an allocation per frame
    std::vector<ParticleSystem*> m_particles;
    std::vector<Camera*> m_cameras;
    std::vector<float> m_particleData;
    float m_renderScale = 1.0f;
    std::unique_ptr<DynamicResolution> m_dynamic;
    std::chrono::steady_clock::time_point m_lastFrame{};
    unsigned m_sceneFbo = 0, m_sceneColour = 0, m_sceneDepth = 0;
    glm::ivec2 m_sceneSize{0};
    bool m_sceneTargetFailed = false;
};

// Compiles and links a GL program; 0 (logged) on failure.
unsigned buildGlProgram(const char* vertexSource, const char* fragmentSource, const char* name);

}  // namespace platform
