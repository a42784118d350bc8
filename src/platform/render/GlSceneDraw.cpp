// The 3D view of one camera: its meshes in an opaque pass (front to back) and a blended pass
// (back to front), then its particles; and the meshes of a model placed in a canvas.
// The mesh and particle programs are built here too.
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// Set again because a macro from another source file does not reach this one.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/InsertionSort.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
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

// Has no version line, because MeshProgram::build puts one in front together with the FOG and
// OPAQUE switches. Squaring the fog makes it set in gently: half way between start and end it
// covers 0.25 of the colour. It is clamped here and not per vertex, so that a triangle crossing
// the fog's end still interpolates a straight distance.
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

// The corner offset is added after the view transform, so the square faces the camera however it
// is turned. With corners at -0.5 and 0.5, aSize is the length of an edge. vWorld carries the
// centre to all the corners, so the clip test shows or drops a particle as a whole.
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

// Fades the square into a round dot: the distance is 0 at the centre and 1 at the middle of an
// edge, so a point half way out has half the alpha. The corners come to about 1.41 and are clamped
// to nothing.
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

// Starts at the object itself and climbs to the root, so a canvas at any height above a mesh takes
// it out of the 3D view.
bool inCanvas(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

// Searching backwards from position 0 tests the start of the name only, so names that continue
// after "Game/Transparent" count as blended too, while "Game/Additive" must match exactly. Unknown
// shader names fall into the opaque pass.
bool isOpaqueShader(const std::string& shader) { return shader.rfind("Game/Transparent", 0) != 0 && shader != "Game/Additive"; }

}  // namespace

// GLSL wants the version line before all other code, so it is joined on here and not written in
// the shared sources. A uniform that a variant leaves out gets location -1, which GL ignores when
// it is set; callers can therefore set the fog values on all variants alike.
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
    // The sampler can be set only on the program in use. Its value is stored in the program, so
    // texture unit 0 needs to be chosen just once.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTex"), 0);
    return true;
}

// The loop numbers are the indices that drawing uses, [with fog][opaque]. It stops at the first
// program that fails, and the renderer is then not created.
bool GlRenderer::buildScenePrograms() {
    for (int fog = 0; fog < 2; ++fog)
        for (int opaque = 0; opaque < 2; ++opaque)
            if (!m_meshPrograms[fog][opaque].build(fog, opaque)) return false;
    m_particleProgram = buildGlProgram(kParticleVertex, kParticleFragment, "particles");
    return m_particleProgram != 0;
}

// Expects the target to be bound and cleared by drawCameras. It sorts the camera's visible
// components into three lists, sets the camera's values on the mesh programs, then draws opaque
// meshes, blended meshes and particles in that order. The lists are members refilled for each
// camera, so their memory is reused.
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
    // Distances are worked out once per mesh, not in each comparison. They run to the object's
    // position, not to its nearest surface.
    for (MeshRenderer* mr : m_opaque) m_opaqueOrder.push_back({glm::distance(mr->transform().position(), camPos), mr});
    std::sort(m_opaqueOrder.begin(), m_opaqueOrder.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder() != b.second->sortingOrder()) return a.second->sortingOrder() < b.second->sortingOrder();
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < m_opaque.size(); ++i) m_opaque[i] = m_opaqueOrder[i].second;
    // The sorting order wins over distance: order 0 at distance 5 is drawn before order 1 at
    // distance 50. Within one order, 50 comes before 5, because blending needs what lies behind to
    // be there already.
    std::sort(m_transparent.begin(), m_transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return glm::distance(a->transform().position(), camPos) > glm::distance(b->transform().position(), camPos);
    });

    const glm::vec4 bg = camera.backgroundColor;
    // Fog runs from 4 % to 16 % of the far clip distance. With a far clip of 500 it starts at 20
    // and is full at 80; a depth of 50 gives (50 - 20) / 60 = 0.5. Its colour is the camera's
    // background.
    const glm::vec2 fog(camera.farClip * 0.04f, camera.farClip * 0.16f);
    // Uniform values belong to a program, not to the context, so each variant needs the camera's
    // values before drawList switches between them.
    for (auto& programs : m_meshPrograms)
        for (MeshProgram& p : programs) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view));
            glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(proj));
            glUniform3f(p.fogColor, bg.r, bg.g, bg.b);
            glUniform2f(p.fog, fog.x, fog.y);
        }
    glActiveTexture(GL_TEXTURE0);

    // The size in pixels of one unit at view depth 1. A height of 1080 and a field of view of 90
    // degrees give 540 / tan(45) = 540.
    const float focalPixels = static_cast<float>(viewport.y) * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // Mirrors what is bound to unit 0, so that the sampler is changed only when the need for it
    // changes.
    bool magnifiedSampler = false;
    // Draws a sorted list and skips state that is already set. It relies on culling being off when
    // it starts, which is why lastFront begins at 0 and culling is switched off again at the end.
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
            // Material uniforms are stored in the program they were set on, so after a switch the
            // last material no longer counts as applied.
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
            // Culling and winding change only when this mesh needs something else than the one
            // before. Blended meshes and open ones ask for 0, which draws both sides.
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
    // Opaque meshes write depth, which later hides the blended meshes and particles behind them.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    drawList(m_opaque, true);
    // While bound, a sampler object overrides the texture's own filter settings. The flag is reset
    // with it, because drawList binds only on a difference.
    glBindSampler(0, 0);
    magnifiedSampler = false;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against the opaque depth but do not write their own, so one does
    // not cut away another drawn after it. The particles rely on this state too.
    glDepthMask(GL_FALSE);
    drawList(m_transparent, false);
    drawParticles(m_particles, view, proj);
    // Clearing the depth buffer obeys this mask, so the clear before the next camera would do
    // nothing if it stayed off.
    glDepthMask(GL_TRUE);
}

// Tests the eight corners of the bounding box, which enclose the mesh after the transform as well,
// so the result is never too small. The camera looks along negative z, hence the sign: z = -30 is
// a depth of 30. A mesh wholly behind the camera gives a negative value.
float GlRenderer::farthestDepth(const GpuMesh& mesh, const glm::mat4& modelView) {
    float farthest = -std::numeric_limits<float>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose maximum or minimum per axis: corner 5 is
        // binary 101 and takes the maximum x, minimum y and maximum z.
        const glm::vec3 p((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                          (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        farthest = std::max(farthest, -(modelView * glm::vec4(p, 1.0f)).z);
    }
    return farthest;
}

// An odd number of negative scale axes makes the determinant negative. A hull wound
// counter-clockwise outward and scaled by (-1, 1, 1) compares true with true, which is no
// difference, so GL_CW is returned.
unsigned GlRenderer::frontWinding(Mesh::Hull hull, const glm::mat4& modelView) {
    if (hull == Mesh::Hull::Open) return 0;
    // A mirroring transform turns the winding over.
    const bool mirrored = glm::determinant(glm::mat3(modelView)) < 0.0f;
    return (hull == Mesh::Hull::OutwardCounterClockwise) != mirrored ? GL_CCW : GL_CW;
}

// Answers no when the material gives no positive limit or has no usable texture, which keeps the
// mipmapped filter. With a limit of 2, a focal length of 540 and a texture 512 high, the right
// side is 0.7 * 2 * 540 / 512, about 1.48: a farthest depth of 1.2 passes with 1.44, and 1.3 fails
// with 1.69.
bool GlRenderer::magnifiedEverywhere(const Material& mat, float farthest, float focalPixels) {
    static const std::string kWithin = "_MagnifiedWithin";  // built once: longer than the inline buffer of a string
    const float within = mat.getFloat(kWithin);
    const Texture* tex = mat.mainTexture().get();
    if (within <= 0.0f || !tex || tex->height() == 0) return false;
    // A negative depth would turn positive when squared and make a mesh behind the camera look far
    // away.
    farthest = std::max(farthest, 0.0f);
    // A texel at most 0.7 of a pixel: the level-of-detail sums of drivers are approximations.
    return farthest * farthest <= 0.7f * within * focalPixels / static_cast<float>(tex->height());
}

// The program must be in use and unit 0 active, as the calls below act on the current program and
// unit. Called with a null material, it sets white, lit, tiling 1 and the white texture. Lighting
// goes off only for the exact name "Game/Unlit".
void GlRenderer::applyMaterial(const MeshProgram& program, const Material* mat) {
    const Color color = mat ? mat->color() : Color(1.0f);
    glUniform4f(program.color, color.r, color.g, color.b, color.a);
    glUniform1i(program.lit, mat && mat->shader() == "Game/Unlit" ? 0 : 1);
    // Only x and y, the tiling, are passed on; z and w are not used.
    const glm::vec4 tiling = mat && mat->hasVector("_MainTex_ST") ? mat->getVector("_MainTex_ST") : glm::vec4(1, 1, 0, 0);
    glUniform2f(program.uvScale, tiling.x, tiling.y);
    // The two branches differ in type, so this makes a temporary shared pointer, which the
    // reference keeps alive to the end of the function.
    const auto& tex = mat ? mat->mainTexture() : nullptr;
    glBindTexture(GL_TEXTURE_2D, textureFor(tex.get(), tex));
}

// Reuses the opaque program without fog, with a flat projection in place of a camera. The view is
// the identity, since the model matrix already leads to screen pixels. Culling is left as it is.
void GlRenderer::drawUiMesh(const MeshRenderer& mr, const glm::mat4& model, glm::ivec2 screen, bool clearDepth) {
    GpuMesh* g = meshFor(mr.mesh());
    if (!g || screen.x <= 0 || screen.y <= 0) return;
    // Pixels to clip space; depth reaches a few screens either side of the canvas plane.
    const float depth = 4.0f * static_cast<float>(std::max(screen.x, screen.y));
    // Maps 0 to -1 and the full width or height to 1: on a screen 1080 wide, x = 540 gives 540 * 2
    // / 1080 - 1 = 0. With 1080x1920 the depth range is 7680 either way, and what lies beyond it
    // is clipped.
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
    // Must come before the clear, which leaves the depth buffer alone while writes are off.
    glDepthMask(GL_TRUE);
    if (clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++m_stats.drawCalls;
    ++m_stats.meshes;
    // Hands back with depth testing off and blending on for whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
}

// Turns each particle into two triangles on the CPU and sends them through one shared buffer. It
// sets neither blending nor depth state, but uses what drawScene set for the blended pass.
// Positions go to the view matrix directly, so they are taken as world coordinates.
void GlRenderer::drawParticles(std::vector<ParticleSystem*>& systems, const glm::mat4& view, const glm::mat4& proj) {
    if (systems.empty()) return;
    insertionSort(systems.begin(), systems.end(),
                  [](ParticleSystem* a, ParticleSystem* b) { return a->sortingOrder < b->sortingOrder; });
    static const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    glUseProgram(m_particleProgram);
    glUniformMatrix4fv(glGetUniformLocation(m_particleProgram, "uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(glGetUniformLocation(m_particleProgram, "uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    // A vertex is ten floats: centre 3, corner 2, colour 4 and size 1, which puts them at offsets
    // 0, 3, 5 and 9.
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    // One draw per system: each has its own clip.
    for (ParticleSystem* ps : systems) {
        // Clearing keeps the memory for the next system. Ten particles make 60 vertices, or 600
        // floats.
        m_particleData.clear();
        for (const auto& p : ps->particles())
            for (const auto& c : corners)
                m_particleData.insert(m_particleData.end(), {p.position.x, p.position.y, p.position.z, c[0], c[1], p.color.r,
                                                             p.color.g, p.color.b, p.color.a, p.size});
        const Material* mat = ps->sharedMaterial.get();
        // Clipping needs all four limits; with one missing, the system is drawn whole. The switch
        // is sent for each system because the program remembers the value of the one before.
        const bool clip =
            mat && mat->hasFloat("_MinX") && mat->hasFloat("_MinY") && mat->hasFloat("_MaxX") && mat->hasFloat("_MaxY");
        glUniform1i(glGetUniformLocation(m_particleProgram, "uClipOn"), clip ? 1 : 0);
        if (clip)
            glUniform4f(glGetUniformLocation(m_particleProgram, "uClip"), mat->getFloat("_MinX"), mat->getFloat("_MinY"),
                        mat->getFloat("_MaxX"), mat->getFloat("_MaxY"));
        // Replaces the buffer's whole content, so the same buffer can serve the systems one after
        // another.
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

}  // namespace platform
