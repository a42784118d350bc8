#include "platform/render/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/InsertionSort.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Texture.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

// Lighting is worked out per vertex: the meshes are smooth (tube walls, balls, gems) with
// enough vertices that the shading reads the same, and a software GL driver shades a
// full screen of tube walls every frame. So is all else that is linear across a triangle
// (the texture's tiling, the fog's distance), leaving a texture fetch and the fog's curve per pixel.
// Built four times: with FOG 0 for a mesh nearer than where the fog begins, and with OPAQUE 1
// for the opaque pass, whose meshes write an alpha of 1 whatever their colour's.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform int uLit;
uniform vec2 uUvScale;
uniform vec2 uFog;  // start, end distance
out vec2 vUv;
out float vShade;
#if FOG
out float vFog;  // 0 where the fog begins, 1 where it ends
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec4 view = uView * world;
    vUv = aUv * uUvScale;
#if FOG
    vFog = (-view.z - uFog.x) / max(uFog.y - uFog.x, 0.001);
#endif
    vShade = 1.0;
    if (uLit == 1) {
        vec3 n = normalize(mat3(uModel) * aNormal);
        float key = max(dot(n, normalize(vec3(0.3, 0.8, -0.5))), 0.0);
        float rim = abs(n.z);
        vShade = 0.55 + 0.35 * key + 0.25 * (1.0 - rim);
    }
    gl_Position = uProj * view;
}
)";

const char* kMeshFragment = R"(
in vec2 vUv;
in float vShade;
#if FOG
in float vFog;
uniform vec3 uFogColor;
#endif
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
    c.rgb *= vShade;
#if FOG
    float fog = clamp(vFog, 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, fog * fog);
#endif
#if OPAQUE
    fragColor = vec4(c.rgb, 1.0);
#else
    fragColor = c;
#endif
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uView;
uniform mat4 uProj;
out vec4 vColor;
out vec2 vCorner;
out vec2 vWorld;
void main() {
    vWorld = aCenter.xy;
    vec4 view = uView * vec4(aCenter, 1.0);
    view.xy += aCorner * aSize;
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uProj * view;
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
in vec2 vWorld;
uniform int uClipOn;
uniform vec4 uClip;  // min x, min y, max x, max y in world units
out vec4 fragColor;
void main() {
    if (uClipOn != 0 && (vWorld.x < uClip.x || vWorld.y < uClip.y || vWorld.x > uClip.z || vWorld.y > uClip.w)) discard;
    float d = length(vCorner) * 2.0;
    float a = clamp(1.0 - d, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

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

unsigned g_particleProgram = 0;

bool inCanvas(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

bool isOpaqueShader(const std::string& shader) { return shader.rfind("Game/Transparent", 0) != 0 && shader != "Game/Additive"; }

}  // namespace

unsigned buildGlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    const unsigned vs = compileShader(GL_VERTEX_SHADER, vertexSource, name);
    const unsigned fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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

std::unique_ptr<GlRenderer> GlRenderer::create(std::unique_ptr<Window> window) {
    if (!window) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(window)));
    if (!r->init()) return nullptr;
    return r;
}

bool GlRenderer::MeshProgram::build(bool fog, bool opaque) {
    const std::string head =
        std::string("#version 330 core\n#define FOG ") + (fog ? "1" : "0") + "\n#define OPAQUE " + (opaque ? "1" : "0") + "\n";
    const std::string name = std::string(opaque ? "opaque" : "blended") + " mesh" + (fog ? "" : " without fog");
    id = buildGlProgram((head + kMeshVertex).c_str(), (head + kMeshFragment).c_str(), name.c_str());
    if (!id) return false;
    model = glGetUniformLocation(id, "uModel");
    view = glGetUniformLocation(id, "uView");
    proj = glGetUniformLocation(id, "uProj");
    lit = glGetUniformLocation(id, "uLit");
    uvScale = glGetUniformLocation(id, "uUvScale");
    this->fog = glGetUniformLocation(id, "uFog");
    fogColor = glGetUniformLocation(id, "uFogColor");
    color = glGetUniformLocation(id, "uColor");
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTex"), 0);
    return true;
}

bool GlRenderer::init() {
    bool meshes = true;
    for (int fog = 0; fog < 2; ++fog)
        for (int opaque = 0; opaque < 2; ++opaque) meshes = meshes && m_meshPrograms[fog][opaque].build(fog, opaque);
    g_particleProgram = buildGlProgram(kParticleVertex, kParticleFragment, "particles");
    if (!meshes || !g_particleProgram) return false;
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
    if (g_particleProgram) glDeleteProgram(g_particleProgram);
    g_particleProgram = 0;
}

glm::ivec2 GlRenderer::size() const { return m_window->drawableSize(); }

GlRenderer::GpuMesh* GlRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = m_meshes[mesh.get()];
    if (g.source.lock() != mesh || g.version != mesh->version()) {
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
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
        g.boundsMin = mesh->boundsMin();
        g.boundsMax = mesh->boundsMax();
        g.hull = mesh->hull();
    }
    return &g;
}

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

void GlRenderer::drawScene(World& world, Camera& camera, glm::ivec2 viewport) {
    const float aspect = viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 proj = camera.projectionMatrix(aspect);
    const glm::vec3 camPos = camera.transform().position();

    m_opaque.clear();
    m_transparent.clear();
    m_particles.clear();
    world.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || !camera.drawsLayer(o.layer())) return;
        for (const auto& c : o.components()) {
            if (!c->enabled() || c->destroyPending()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) {
                if (!mr->mesh() || inCanvas(o)) continue;  // the UI pass draws those
                const auto& mat = mr->sharedMaterial();
                if (mat && !isOpaqueShader(mat->shader()))
                    m_transparent.push_back(mr);
                else
                    m_opaque.push_back(mr);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
                if (!ps->particles().empty()) m_particles.push_back(ps);
            }
        }
    });
    // Opaque by sorting order, then front to back, so that the depth test spares the shading of
    // what is hidden (a software driver pays per pixel, and state changes are few at this draw
    // count); transparent by sorting order, then back to front.
    m_opaqueOrder.clear();
    for (MeshRenderer* mr : m_opaque) m_opaqueOrder.push_back({glm::distance(mr->transform().position(), camPos), mr});
    std::sort(m_opaqueOrder.begin(), m_opaqueOrder.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder() != b.second->sortingOrder()) return a.second->sortingOrder() < b.second->sortingOrder();
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < m_opaque.size(); ++i) m_opaque[i] = m_opaqueOrder[i].second;
    std::sort(m_transparent.begin(), m_transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return glm::distance(a->transform().position(), camPos) > glm::distance(b->transform().position(), camPos);
    });

    const glm::vec4 bg = camera.backgroundColor;
    const glm::vec2 fog(camera.farClip * 0.04f, camera.farClip * 0.16f);
    for (auto& programs : m_meshPrograms)
        for (MeshProgram& p : programs) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view));
            glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(proj));
            glUniform3f(p.fogColor, bg.r, bg.g, bg.b);
            glUniform2f(p.fog, fog.x, fog.y);
        }
    glActiveTexture(GL_TEXTURE0);

    const float focalPixels = static_cast<float>(viewport.y) * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    bool magnifiedSampler = false;
    auto drawList = [&](const std::vector<MeshRenderer*>& list, bool opaque) {
        const Material* lastMaterial = nullptr;
        const MeshProgram* lastProgram = nullptr;
        unsigned lastFront = 0;  // faces drawn: 0 both, else the winding of the front ones
        for (MeshRenderer* mr : list) {
            GpuMesh* g = meshFor(mr->mesh());
            if (!g) continue;
            const Material* mat = mr->sharedMaterial().get();
            const glm::mat4 model = mr->transform().localToWorldMatrix();
            const glm::mat4 modelView = view * model;
            const float farthest = farthestDepth(*g, modelView);
            // Nearer than the fog's start all over, the fog would add nothing.
            const MeshProgram& program = m_meshPrograms[farthest > fog.x][opaque];
            if (&program != lastProgram) {
                glUseProgram(program.id);
                lastProgram = &program;
                lastMaterial = nullptr;
            }
            if (mat != lastMaterial) {
                applyMaterial(program, mat);
                lastMaterial = mat;
            }
            const bool magnified = mat && magnifiedEverywhere(*mat, farthest, focalPixels);
            if (magnified != magnifiedSampler) {
                glBindSampler(0, magnified ? m_magnifiedSampler : 0);
                magnifiedSampler = magnified;
            }
            if (magnified) ++m_stats.magnifiedDraws;
            // A closed mesh's back faces are hidden behind its front faces; blended ones show.
            const unsigned front = opaque ? frontWinding(g->hull, modelView) : 0;
            if (front != lastFront) {
                if (front) {
                    glEnable(GL_CULL_FACE);
                    glFrontFace(front);
                } else {
                    glDisable(GL_CULL_FACE);
                }
                lastFront = front;
            }
            if (front) ++m_stats.oneSidedDraws;
            glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
            ++m_stats.drawCalls;
            ++m_stats.meshes;
        }
        glDisable(GL_CULL_FACE);
    };
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    drawList(m_opaque, true);
    glBindSampler(0, 0);
    magnifiedSampler = false;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawList(m_transparent, false);
    drawParticles(m_particles, view, proj);
    glDepthMask(GL_TRUE);
}

float GlRenderer::farthestDepth(const GpuMesh& mesh, const glm::mat4& modelView) {
    float farthest = -std::numeric_limits<float>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                          (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        farthest = std::max(farthest, -(modelView * glm::vec4(p, 1.0f)).z);
    }
    return farthest;
}

unsigned GlRenderer::frontWinding(Mesh::Hull hull, const glm::mat4& modelView) {
    if (hull == Mesh::Hull::Open) return 0;
    // A mirroring transform turns the winding over.
    const bool mirrored = glm::determinant(glm::mat3(modelView)) < 0.0f;
    return (hull == Mesh::Hull::OutwardCounterClockwise) != mirrored ? GL_CCW : GL_CW;
}

bool GlRenderer::magnifiedEverywhere(const Material& mat, float farthest, float focalPixels) {
    static const std::string kWithin = "_MagnifiedWithin";  // built once: longer than the inline buffer of a string
    const float within = mat.getFloat(kWithin);
    const Texture* tex = mat.mainTexture().get();
    if (within <= 0.0f || !tex || tex->height() == 0) return false;
    farthest = std::max(farthest, 0.0f);
    // A texel at most 0.7 of a pixel: the level-of-detail sums of drivers are approximations.
    return farthest * farthest <= 0.7f * within * focalPixels / static_cast<float>(tex->height());
}

void GlRenderer::applyMaterial(const MeshProgram& program, const Material* mat) {
    const Color color = mat ? mat->color() : Color(1.0f);
    glUniform4f(program.color, color.r, color.g, color.b, color.a);
    glUniform1i(program.lit, mat && mat->shader() == "Game/Unlit" ? 0 : 1);
    const glm::vec4 tiling = mat && mat->hasVector("_MainTex_ST") ? mat->getVector("_MainTex_ST") : glm::vec4(1, 1, 0, 0);
    glUniform2f(program.uvScale, tiling.x, tiling.y);
    const auto& tex = mat ? mat->mainTexture() : nullptr;
    glBindTexture(GL_TEXTURE_2D, textureFor(tex.get(), tex));
}

void GlRenderer::drawUiMesh(const MeshRenderer& mr, const glm::mat4& model, glm::ivec2 screen, bool clearDepth) {
    GpuMesh* g = meshFor(mr.mesh());
    if (!g || screen.x <= 0 || screen.y <= 0) return;
    // Pixels to clip space; depth reaches a few screens either side of the canvas plane.
    const float depth = 4.0f * static_cast<float>(std::max(screen.x, screen.y));
    glm::mat4 proj(1.0f);
    proj[0][0] = 2.0f / static_cast<float>(screen.x);
    proj[1][1] = 2.0f / static_cast<float>(screen.y);
    proj[2][2] = 1.0f / depth;
    proj[3] = glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f);
    const glm::mat4 view(1.0f);
    const MeshProgram& program = m_meshPrograms[0][1];  // opaque, and no fog in the UI
    glUseProgram(program.id);
    glUniformMatrix4fv(program.view, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(program.proj, 1, GL_FALSE, glm::value_ptr(proj));
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
    glActiveTexture(GL_TEXTURE0);
    applyMaterial(program, mr.sharedMaterial().get());
    glDepthMask(GL_TRUE);
    if (clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++m_stats.drawCalls;
    ++m_stats.meshes;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
}

void GlRenderer::drawParticles(std::vector<ParticleSystem*>& systems, const glm::mat4& view, const glm::mat4& proj) {
    if (systems.empty()) return;
    insertionSort(systems.begin(), systems.end(),
                  [](ParticleSystem* a, ParticleSystem* b) { return a->sortingOrder < b->sortingOrder; });
    static const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    glUseProgram(g_particleProgram);
    glUniformMatrix4fv(glGetUniformLocation(g_particleProgram, "uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(glGetUniformLocation(g_particleProgram, "uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    // One draw per system: each has its own clip.
    for (ParticleSystem* ps : systems) {
        m_particleData.clear();
        for (const auto& p : ps->particles())
            for (const auto& c : corners)
                m_particleData.insert(m_particleData.end(), {p.position.x, p.position.y, p.position.z, c[0], c[1], p.color.r,
                                                             p.color.g, p.color.b, p.color.a, p.size});
        const Material* mat = ps->sharedMaterial.get();
        const bool clip =
            mat && mat->hasFloat("_MinX") && mat->hasFloat("_MinY") && mat->hasFloat("_MaxX") && mat->hasFloat("_MaxY");
        glUniform1i(glGetUniformLocation(g_particleProgram, "uClipOn"), clip ? 1 : 0);
        if (clip)
            glUniform4f(glGetUniformLocation(g_particleProgram, "uClip"), mat->getFloat("_MinX"), mat->getFloat("_MinY"),
                        mat->getFloat("_MaxX"), mat->getFloat("_MaxY"));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_particleData.size() * sizeof(float)), m_particleData.data(),
                     GL_STREAM_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(9 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_particleData.size() / 10));
        ++m_stats.drawCalls;
    }
}

void GlRenderer::render(World& world) {
    const auto begin = std::chrono::steady_clock::now();
    m_stats = RenderStats{};
    const glm::ivec2 vp = size();
    glBindFramebuffer(GL_FRAMEBUFFER, m_window->framebuffer());
    glViewport(0, 0, vp.x, vp.y);

    if (m_dynamic) {
        if (m_lastFrame != std::chrono::steady_clock::time_point{} &&
            m_dynamic->onFrame(std::chrono::duration<double>(begin - m_lastFrame).count()))
            log::infof("Dynamic resolution: the 3D view is now drawn at {:.0f} % of the window's pixels",
                       m_dynamic->scale() * 100.0f);
        m_lastFrame = begin;
    }
    const float scale = renderScale();
    const glm::ivec2 scaled = glm::max(glm::ivec2(glm::round(glm::vec2(vp) * scale)), glm::ivec2(1));
    if (scaled != vp && sceneTarget(scaled)) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFbo);
        glViewport(0, 0, scaled.x, scaled.y);
        drawCameras(world, scaled);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_window->framebuffer());
        glBlitFramebuffer(0, 0, scaled.x, scaled.y, 0, 0, vp.x, vp.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, m_window->framebuffer());
        glViewport(0, 0, vp.x, vp.y);
    } else {
        drawCameras(world, vp);
    }
    m_ui->draw(world, vp);
    m_stats.drawMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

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
        if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
        drawScene(world, *cameras[i], viewport);
    }
}

void GlRenderer::setRenderScale(float scale) {
    m_renderScale = std::clamp(scale, DynamicResolution::kMinScale, 1.0f);
    if (m_dynamic) m_dynamic = std::make_unique<DynamicResolution>(m_dynamic->budget(), m_renderScale);
}

void GlRenderer::setDynamicResolution(double budgetSeconds) {
    if (budgetSeconds > 0.0)
        m_dynamic = std::make_unique<DynamicResolution>(budgetSeconds, m_renderScale);
    else
        m_dynamic.reset();
    m_lastFrame = {};
}

float GlRenderer::renderScale() const { return m_dynamic ? m_dynamic->scale() : m_renderScale; }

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
    m_sceneFbo = m_sceneColour = m_sceneDepth = 0;
    m_sceneSize = glm::ivec2(0);
}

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
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return writePng(path, s.x, s.y, flipped);
}

void GlRenderer::finish() { glFinish(); }

glm::u8vec4 GlRenderer::readPixel(int x, int y) const {
    const glm::ivec2 s = size();
    unsigned char px[4] = {0, 0, 0, 0};
    glReadPixels(x, s.y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2], px[3]};
}

std::vector<glm::u8vec4> GlRenderer::readPixels(int x, int y, int width, int height) const {
    std::vector<glm::u8vec4> out(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)));
    if (out.empty()) return out;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace platform
