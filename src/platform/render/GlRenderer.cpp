// The renderer's lifetime, what it keeps on the GPU (meshes, textures, the scaled view's frame
// buffer) and the frame: cameras in depth order, then the UI. One camera's view is drawn in
// GlSceneDraw.cpp.
#include "platform/render/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <string>

// Must come before the header, which declares the newer GL functions only when this is set.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include "platform/core/GameObject.h"
#include "platform/core/InsertionSort.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Texture.h"
#include "platform/render/UiPainter.h"

namespace platform {
namespace {

// Returns 0 for a failed shader, a name GL gives to no real one, so the caller can test the result
// as a flag. The logged text is cut at 1023 characters.
unsigned compileShader(GLenum kind, const char* source, const char* name) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024];
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        log::errorf("Shader {} does not compile: {}", name, info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned buildGlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    const unsigned vs = compileShader(GL_VERTEX_SHADER, vertexSource, name);
    const unsigned fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and lives on until the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024];
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        log::errorf("Shader program {} does not link: {}", name, info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GlRenderer::GlRenderer(std::unique_ptr<Window> window) : m_window(std::move(window)) {}

// Set-up that can fail is kept out of the constructor, so that failure can be returned as null. If
// init stops half way, the destructor runs on what was made so far and finds 0 for the names not
// yet made.
std::unique_ptr<GlRenderer> GlRenderer::create(std::unique_ptr<Window> window) {
    if (!window) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(window)));
    if (!r->init()) return nullptr;
    return r;
}

bool GlRenderer::init() {
    if (!buildScenePrograms()) return false;
    // White leaves a material's colour unchanged when multiplied with it, so untextured surfaces
    // can use the same shaders. A single 1x1 level is already a complete mipmap chain, which the
    // mipmapped filter below needs.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Bilinear from the largest level only: where a texture is magnified everywhere on a mesh,
    // the same pixels as the mipmapped filter, without its level-of-detail work per pixel.
    glGenSamplers(1, &m_magnifiedSampler);
    glSamplerParameteri(m_magnifiedSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m_magnifiedSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(m_magnifiedSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(m_magnifiedSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_particleVbo);
    m_ui = std::make_unique<UiPainter>(*this);
    return m_ui->ok();
}

// The deletions need the window's GL context, and m_window is destroyed only after this body has
// run. The painter goes first because it was built on this renderer.
GlRenderer::~GlRenderer() {
    m_ui.reset();
    freeSceneTarget();
    for (auto& [_, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [_, t] : m_textures) glDeleteTextures(1, &t.id);
    if (m_white) glDeleteTextures(1, &m_white);
    if (m_magnifiedSampler) glDeleteSamplers(1, &m_magnifiedSampler);
    for (auto& programs : m_meshPrograms)
        for (MeshProgram& p : programs)
            if (p.id) glDeleteProgram(p.id);
    if (m_particleProgram) glDeleteProgram(m_particleProgram);
}

glm::ivec2 GlRenderer::size() const { return m_window->drawableSize(); }

// Gives the GPU copy of a mesh, uploading it on first use and again when its version changes. The
// map is keyed by address, which a new mesh can take over from a destroyed one; the weak pointer
// catches that, since it then no longer locks to the mesh asked for. Returns null for a missing
// mesh or one without indices. The pointer stays good while other meshes are added, as map entries
// do not move.
GlRenderer::GpuMesh* GlRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = m_meshes[mesh.get()];
    if (g.source.lock() != mesh || g.version != mesh->version()) {
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        // The vertex array is bound first because it records the index buffer and the attribute
        // layout set below, so drawing later needs only this one binding. Locations 0, 1 and 2
        // match the mesh vertex shader.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        g.source = mesh;
        g.version = mesh->version();
        g.indexCount = static_cast<int>(mesh->indices.size());
        // Bounds and hull are kept with the buffers, so culling and depth decisions match the
        // geometry that was uploaded.
        g.boundsMin = mesh->boundsMin();
        g.boundsMax = mesh->boundsMax();
        g.hull = mesh->hull();
    }
    return &g;
}

// Returns a texture name without leaving it bound, so the caller binds it. With an owner, a new
// texture at a reused address is noticed; without one, address and revision alone decide. The
// stored revision is one higher than the texture's, so the 0 of a new entry does not pass for an
// uploaded revision 0, which is stored as 1.
unsigned GlRenderer::textureFor(const Texture* texture, const std::shared_ptr<Texture>& owner) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return m_white;
    GpuTexture& g = m_textures[texture];
    const bool stale = owner ? g.source.lock() != owner : false;
    if (!g.id || stale || g.revision != texture->revision() + 1) {
        // Uploading must not disturb the binding a caller is batching with.
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        g.source = owner;
        g.revision = texture->revision() + 1;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    return g.id;
}

// Draws the 3D view first, straight into the window or into a smaller frame buffer that is then
// stretched over it, and the UI last at full resolution. The time recorded at the end covers this
// call on the CPU; it does not wait for the GPU to finish.
void GlRenderer::render(World& world) {
    const auto begin = std::chrono::steady_clock::now();
    m_stats = RenderStats{};
    const glm::ivec2 vp = size();
    glBindFramebuffer(GL_FRAMEBUFFER, m_window->framebuffer());
    glViewport(0, 0, vp.x, vp.y);

    if (m_dynamic) {
        // The interval runs from the start of one frame to the start of the next. The first frame
        // has no predecessor and is left out, as it would count the time since the clock's zero.
        if (m_lastFrame != std::chrono::steady_clock::time_point{} &&
            m_dynamic->onFrame(std::chrono::duration<double>(begin - m_lastFrame).count()))
            log::infof("Dynamic resolution: the 3D view is now drawn at {:.0f} % of the window's pixels",
                       m_dynamic->scale() * 100.0f);
        m_lastFrame = begin;
    }
    const float scale = renderScale();
    // The scale applies to each side: 0.5 turns 1920x1080 into 960x540. Neither side goes below 1,
    // because an empty frame buffer cannot be drawn into.
    const glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(glm::vec2(vp) * scale)), glm::ivec2(1));
    if (scaled != vp && sceneTarget(scaled)) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFbo);
        glViewport(0, 0, scaled.x, scaled.y);
        drawCameras(world, scaled);
        // Only colour is stretched: GL refuses linear filtering for a blit that includes depth.
        // The scene's depth therefore does not reach the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_window->framebuffer());
        glBlitFramebuffer(0, 0, scaled.x, scaled.y, 0, 0, vp.x, vp.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Resets the read and the draw target together, so that the UI goes to the window and
        // pixels read back afterwards come from it too.
        glBindFramebuffer(GL_FRAMEBUFFER, m_window->framebuffer());
        glViewport(0, 0, vp.x, vp.y);
    } else {
        drawCameras(world, vp);
    }
    m_ui->draw(world, vp);
    m_stats.drawMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Clears the bound target once with the first camera's background, or with black when there is no
// camera. The others draw over that picture in rising depth, so their own background colours are
// not used for clearing.
void GlRenderer::drawCameras(World& world, glm::ivec2 viewport) {
    std::vector<Camera*>& cameras = m_cameras;
    cameras.clear();
    world.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled() && !camera->destroyPending())
                cameras.push_back(camera);
    });
    insertionSort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const glm::vec4 bg = cameras.empty() ? glm::vec4(0, 0, 0, 1) : cameras.front()->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // A later camera drops the depth of the earlier ones, so its meshes cover theirs however
        // far away they are. The clear takes effect only with depth writes on, which drawScene
        // restores at its end.
        if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
        drawScene(world, *cameras[i], viewport);
    }
}

// The chosen scale is the upper limit of the dynamic one, so the controller is rebuilt with the
// same budget and the new limit. A scale of 1.5 is taken as 1.
void GlRenderer::setRenderScale(float scale) {
    m_renderScale = std::clamp(scale, DynamicResolution::kMinScale, 1.0f);
    if (m_dynamic) m_dynamic = std::make_unique<DynamicResolution>(m_dynamic->budget(), m_renderScale);
}

void GlRenderer::setDynamicResolution(double budgetSeconds) {
    if (budgetSeconds > 0.0)
        m_dynamic = std::make_unique<DynamicResolution>(budgetSeconds, m_renderScale);
    else
        m_dynamic.reset();
    // While dynamic resolution is off this time is not updated; without the reset, the whole pause
    // would count as one very slow frame once it is turned on again.
    m_lastFrame = {};
}

float GlRenderer::renderScale() const { return m_dynamic ? m_dynamic->scale() : m_renderScale; }

// Keeps one target and remakes it when the size changes. After a refusal no further size is tried,
// so the log gets one message and later frames go directly to full-size drawing. Making a target
// leaves the window's frame buffer bound, so the caller binds the target itself.
bool GlRenderer::sceneTarget(glm::ivec2 size) {
    if (m_sceneFbo && m_sceneSize == size) return true;
    if (m_sceneTargetFailed) return false;
    freeSceneTarget();
    glGenFramebuffers(1, &m_sceneFbo);
    glGenRenderbuffers(1, &m_sceneColour);
    glGenRenderbuffers(1, &m_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_sceneColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, m_sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_sceneColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_sceneDepth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, m_window->framebuffer());
    if (!ok) {
        log::errorf("Cannot make a {}x{} frame buffer for the scaled 3D view; drawing it at full size", size.x, size.y);
        freeSceneTarget();
        m_sceneTargetFailed = true;
        return false;
    }
    m_sceneSize = size;
    return true;
}

void GlRenderer::freeSceneTarget() {
    if (m_sceneFbo) glDeleteFramebuffers(1, &m_sceneFbo);
    if (m_sceneColour) glDeleteRenderbuffers(1, &m_sceneColour);
    if (m_sceneDepth) glDeleteRenderbuffers(1, &m_sceneDepth);
    // Zeroed names make a repeated call harmless and force sceneTarget to build anew.
    m_sceneFbo = m_sceneColour = m_sceneDepth = 0;
    m_sceneSize = glm::ivec2(0);
}

// Renders a fresh frame and reads it back at window size. In a picture of 3 rows, PNG row 0 is
// taken from GL row 2.
bool GlRenderer::screenshot(World& world, const std::string& path) {
    render(world);
    const glm::ivec2 s = size();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s.x) * static_cast<std::size_t>(s.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(s.x) * 4;
    for (int y = 0; y < s.y; ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(s.y - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    // Blending also changes the stored alpha: 0.5 over 1 leaves 0.5 * 0.5 + 1 * 0.5 = 0.75, which
    // would show as a see-through patch in the PNG.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return writePng(path, s.x, s.y, flipped);
}

void GlRenderer::finish() { glFinish(); }

// Turns y over for GL: with a height of 1080, y = 0 reads row 1079.
glm::u8vec4 GlRenderer::readPixel(int x, int y) const {
    const glm::ivec2 s = size();
    unsigned char px[4] = {0, 0, 0, 0};
    glReadPixels(x, s.y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2], px[3]};
}

// A negative width or height counts as 0 and gives an empty result without a GL call. Unlike
// readPixel, y is passed on unturned.
std::vector<glm::u8vec4> GlRenderer::readPixels(int x, int y, int width, int height) const {
    std::vector<glm::u8vec4> out(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)));
    if (out.empty()) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace platform
