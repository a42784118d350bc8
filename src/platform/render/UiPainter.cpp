/*
 * Draws the world's canvases and immediate-mode labels with OpenGL, back to front. draw sorts the
 * root canvases and walks the object tree of each; images, texts and labels add triangles to one
 * shared vertex list. flush sends that list as a single draw call under whatever program, texture,
 * effect uniforms and scissor are set at that moment. Code that changes one of these therefore has
 * to flush first, which keeps the painting order and lets neighbours with equal state share a
 * call. Meshes go to the GlRenderer instead, after which the remembered program and texture are
 * forgotten.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

// Has to stand before SDL_opengl.h, which declares prototypes for the newer GL functions only when
// this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <glm/gtc/matrix_transform.hpp>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/InsertionSort.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"

namespace platform {
namespace {

// Positions arrive in screen pixels counted from the lower-left corner: x 360 on a screen 720 wide
// becomes 360 / 720 * 2 - 1 = 0, the middle. The shake offset depends on the vertex's own position
// as well as on the progress, so the corners of a graphic move apart slightly and it wobbles.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
uniform vec2 uShake;  // strength in pixels, progress 0..1
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    vec2 p = aPos;
    if (uShake.x != 0.0) {
        float t = uShake.y * 40.0;
        p += uShake.x * vec2(sin(t * 1.7 + aPos.y * 0.03), cos(t * 2.3 + aPos.x * 0.03));
    }
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The guidance hole, shared by both programs: a colour keeps its alpha outside the hole and
// loses it inside, over a soft edge of about two pixels.
const char* kUiHole = R"(#version 330 core
uniform int uHole;       // 0 none, 1 rectangle, 2 circle
uniform vec2 uCanvasOrigin;
uniform float uCanvasScale;
uniform vec2 uHoleCenter;  // canvas units
uniform vec2 uHoleExtent;  // half width and height, or the radius in x
vec4 cutHole(vec4 c) {
    if (uHole != 0) {
        vec2 p = (gl_FragCoord.xy - uCanvasOrigin) / uCanvasScale - uHoleCenter;
        vec2 q = abs(p) - uHoleExtent;
        float outside = uHole == 1 ? max(q.x, q.y) : length(p) - uHoleExtent.x;
        c.a *= clamp(outside * uCanvasScale * 0.5 + 0.5, 0.0, 1.0);
    }
    return c;
}
)";

// Has no #version line of its own: it is appended to kUiHole, which brings that line and cutHole.
const char* kUiTextured = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (vMode > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);  // glyph atlas: coverage in red
    fragColor = cutHole(t * vColor);
}
)";

// The texel's colour is already in the vertex colour.
const char* kUiPlain = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = cutHole(vColor); }
)";

// The w of 1 makes the matrix's translation count; the resulting depth is dropped, since the UI is
// painted in order.
glm::vec2 apply(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

}  // namespace

// Needs a current GL context, as the destructor does.
UiPainter::UiPainter(GlRenderer& renderer) : m_renderer(renderer), m_font(std::make_unique<FontAtlas>()) {
    // The hole source goes in front because GLSL wants #version before any other code.
    m_programs[kTextured] = buildGlProgram(kUiVertex, (std::string(kUiHole) + kUiTextured).c_str(), "ui");
    m_programs[kPlain] = buildGlProgram(kUiVertex, (std::string(kUiHole) + kUiPlain).c_str(), "ui plain");
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    // Only level 0 of the atlas is ever uploaded. The default minifying filter expects mipmaps and
    // would leave the texture incomplete, so a plain linear one is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiPainter::~UiPainter() {
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_vbo);
    glDeleteTextures(1, &m_fontTexture);
    for (const unsigned program : m_programs)
        if (program) glDeleteProgram(program);
}

// Strips the known rich text tags, opening or closing, and keeps everything else. "<b>Hi</b> <3"
// becomes "Hi <3": both b tags are skipped whole, while the last '<' has no '>' after it and is
// copied like any character. Unknown tags such as "<x>" stay in the text.
std::string UiPainter::plainText(const std::string& text) {
    static constexpr std::string_view kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string_view inner(text.data() + i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
                // "color=red" gives the name "color"; without a '=' find returns npos and the name
                // is the whole tag.
                const std::string_view name = inner.substr(0, inner.find('='));
                const bool known = std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags);
                const bool valueOk = name.size() == inner.size() || inner.front() != '/';
                if (known && valueOk) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void UiPainter::draw(World& world, glm::ivec2 screen) {
    if (!ok()) return;
    m_screen = screen;
    // The text cache measures the age of its entries in these frames.
    ++m_frame;
    // The list is a member so that its memory is reused from frame to frame; the pointers in it
    // are refilled on each draw.
    std::vector<Canvas*>& canvases = m_canvases;
    canvases.clear();
    world.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* c = o.getComponent<Canvas>())
            if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
    });
    // Camera-mode canvases sit under the overlays; within a mode, by sorting order.
    insertionSort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        const bool oa = a->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
        const bool ob = b->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
        if (oa != ob) return !oa;
        return a->sortingOrder() < b->sortingOrder();
    });
    // Painting order alone decides what covers what, so depth testing is off. Culling is off too,
    // so a graphic that is mirrored by its transform still shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so each one needs the screen size set for itself.
    for (const unsigned program : m_programs) {
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "uScreen"), static_cast<float>(screen.x), static_cast<float>(screen.y));
    }
    glUniform1i(glGetUniformLocation(m_programs[kTextured], "uTex"), 0);
    m_current.reset();
    glActiveTexture(GL_TEXTURE0);
    // What other drawing left bound is not known here. With 0 remembered, the first bind of a real
    // texture goes through to GL.
    m_boundTexture = 0;
    for (Effect& e : m_effects) e.hole = -1;  // differs from every real state: the first graphic sets the uniforms
    setClip(std::nullopt);
    for (Canvas* c : canvases) {
        m_canvas = c;
        m_inModel = false;
        drawObject(c->gameObject());
    }
    m_canvas = nullptr;
    if (const ImmediateGui* gui = world.findService<ImmediateGui>()) {
        // emitLabel picks no program itself. use has to come before setEffect, which looks up the
        // effect of the current program.
        use(kTextured);
        setEffect(Effect{});
        for (const ImmediateGui::Label& l : gui->labels()) emitLabel(l);
    }
    // The last batch has to go out before the scissor and depth state change.
    flush();
    setClip(std::nullopt);
    glEnable(GL_DEPTH_TEST);
}

// Draws one object and, through drawContents, everything below it. An enabled mask narrows the
// clip for this whole subtree, and the former clip is put back afterwards so that siblings are not
// affected.
void UiPainter::drawObject(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    const Mask* mask = object.getComponent<Mask>();
    if (mask && mask->enabled()) {
        const std::optional<Rect> area = mask->clipRect();
        // A mask without a clip area hides its object and all of its children.
        if (!area) return;
        const std::optional<Rect> outer = m_clip;
        // A mask inside a mask clips to the overlap of both.
        glm::vec2 lo = area->min(), hi = area->max();
        if (outer) {
            lo = glm::max(lo, outer->min());
            hi = glm::min(hi, outer->max());
        }
        // Masks that do not overlap give hi below lo: 0..30 against 50..80 gives lo 50 and hi 30.
        // Raising hi to lo turns that into an empty rectangle instead of one with a negative size.
        hi = glm::max(hi, lo);
        // Quads queued so far belong to the outer clip; without this flush they would be drawn
        // under the new one. The flush after drawContents does the same for the masked quads.
        flush();
        setClip(Rect::fromMinMax(lo, hi));
        drawContents(object);
        flush();
        setClip(outer);
        return;
    }
    drawContents(object);
}

// Records the clip and applies it at once, without flushing: the caller has to send queued quads
// first, or they are cut by the wrong rectangle.
void UiPainter::setClip(const std::optional<Rect>& clip) {
    m_clip = clip;
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounded outwards, so pixels that are partly covered stay visible: x 10.4 with width 5.2 ends
    // at 15.6 and gives columns 10 up to 16, a scissor 6 wide.
    const int x = static_cast<int>(std::floor(clip->x)), y = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->width)), y1 = static_cast<int>(std::ceil(clip->y + clip->height));
    glScissor(x, y, std::max(0, x1 - x), std::max(0, y1 - y));
}

// An object's own components come first, in component order, and its children after them, so
// children lie over their parent.
void UiPainter::drawContents(GameObject& object) {
    for (const auto& comp : object.components()) {
        if (!comp->enabled() || comp->destroyPending()) continue;
        if (auto* img = dynamic_cast<Image*>(comp.get())) {
            // An image or text ends the run of meshes, so the next mesh starts a new model with
            // its own depth range.
            m_inModel = false;
            emitImage(*img);
        } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
            m_inModel = false;
            emitText(*txt);
        } else if (auto* mesh = dynamic_cast<MeshRenderer*>(comp.get()))
            emitMesh(*mesh);
    }
    for (Transform* child : object.transform().children()) drawObject(child->gameObject());
}

// Draws a mesh that sits inside a canvas. Its matrix leads from mesh space to world space, back
// into the canvas's local space and from there to screen pixels.
void UiPainter::emitMesh(MeshRenderer& mesh) {
    if (!m_canvas || !mesh.mesh()) return;
    // Canvas space to screen pixels, depth scaled like x and y so the model keeps its shape.
    const glm::vec2 centre = m_canvas->canvasToScreen({0.0f, 0.0f});
    const float s = m_canvas->scaleFactor();
    const glm::mat4 canvasWorld = m_canvas->transform().localToWorldMatrix();
    // A canvas scaled to 0 along an axis has no inverse, so its meshes are left out.
    if (std::abs(glm::determinant(canvasWorld)) < 1e-12f) return;
    glm::mat4 toScreen = glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f));
    toScreen = glm::scale(toScreen, glm::vec3(s));
    glm::mat4 model = toScreen * glm::inverse(canvasWorld) * mesh.transform().localToWorldMatrix();
    // The meshes of one model, drawn one after another, share one depth range, centred on the
    // first of them.
    const bool first = !m_inModel;
    // Column 3, row 2 is the depth of the mesh's origin. If the first mesh lies at 120 and the
    // next at 125, they are drawn at 0 and 5 and keep their distance.
    if (first) m_modelDepth = model[3][2];
    model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -m_modelDepth)) * model;
    // Quads queued earlier lie under the mesh, so they have to reach the screen first.
    flush();
    m_renderer.drawUiMesh(mesh, model, m_screen, first);
    m_inModel = true;
    // Back to the UI's own state; the programs keep their uniforms.
    m_current.reset();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The mesh may have bound a texture of its own; forgetting the remembered one makes the next
    // bind call GL again.
    m_boundTexture = 0;
}

// Queued quads sample the texture bound when they are flushed, so they go out before the switch.
// Graphics in a row that use the same texture stay in one batch.
void UiPainter::bind(unsigned texture) {
    if (texture == m_boundTexture) return;
    flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture = texture;
}

// Corners come in the order lower left, upper left, upper right, lower right, and uv holds the
// coordinates of the first and third corner. The two triangles share the diagonal from p[0] to
// p[2]. A mode of 1 makes the textured program read the red channel as glyph coverage.
void UiPainter::quad(const glm::vec2 (&p)[4], const glm::vec4& uv, const glm::vec4& c, float mode) {
    const Vertex v0{p[0].x, p[0].y, uv.x, uv.y, c.r, c.g, c.b, c.a, mode};
    const Vertex v1{p[1].x, p[1].y, uv.x, uv.w, c.r, c.g, c.b, c.a, mode};
    const Vertex v2{p[2].x, p[2].y, uv.z, uv.w, c.r, c.g, c.b, c.a, mode};
    const Vertex v3{p[3].x, p[3].y, uv.z, uv.y, c.r, c.g, c.b, c.a, mode};
    m_vertices.insert(m_vertices.end(), {v0, v1, v2, v0, v2, v3});
    countQuad();
}

// Reads the current program to tell plain quads from textured ones, so it has to be called after
// use.
void UiPainter::countQuad() {
    RenderStats& stats = m_renderer.mutableStats();
    ++stats.uiQuads;
    if (m_current == kPlain) ++stats.plainUiQuads;
}

// Translates a graphic's own material into shader settings. A graphic without one, or with a
// shader not named here, gets a default Effect, so setEffect also clears what the graphic before
// it had set.
UiPainter::Effect UiPainter::effectOf(const Graphic& graphic) {
    Effect e;
    if (!graphic.hasOwnMaterial()) return e;
    const Material& m = *graphic.material();
    if (m.shader() == "UI/RectGuidance" || m.shader() == "UI/CircleGuidance") {
        e.hole = m.shader() == "UI/RectGuidance" ? 1 : 2;
        e.center = glm::vec2(m.getVector("_Center"));
        e.extent =
            e.hole == 1 ? glm::vec2(m.getFloat("_SliderX"), m.getFloat("_SliderY")) : glm::vec2(m.getFloat("_Slider"), 0.0f);
        if (const Canvas* c = graphic.canvas()) {
            const Canvas& root = c->rootCanvas();
            // The hole is given in units of the root canvas, so the shader needs that canvas's
            // origin and scale to convert pixels. With origin 360 and scale 2, pixel 500 lies (500
            // - 360) / 2 = 70 units from the canvas origin.
            e.canvasOrigin = root.canvasToScreen({0.0f, 0.0f});
            e.canvasScale = root.scaleFactor();
        }
    } else if (m.shader() == "UI/Noise") {
        e.shake = {m.getFloat("_ShakeStrength") * kShakePixels, m.getFloat("_ProgressRate")};
    }
    return e;
}

// The queued vertices were meant for the old program, so they are drawn before the switch.
void UiPainter::use(Program program) {
    if (m_current == program) return;
    flush();
    glUseProgram(m_programs[program]);
    m_current = program;
}

// Each program keeps its own uniforms, so the last effect is remembered for each program. Going
// from textured to plain and back sends nothing again while the effects stay equal. A program must
// have been chosen with use before this is called.
void UiPainter::setEffect(const Effect& e) {
    Effect& current = m_effects[*m_current];
    if (e == current) return;
    flush();
    current = e;
    const unsigned p = m_programs[*m_current];
    glUniform1i(glGetUniformLocation(p, "uHole"), e.hole);
    glUniform2f(glGetUniformLocation(p, "uCanvasOrigin"), e.canvasOrigin.x, e.canvasOrigin.y);
    glUniform1f(glGetUniformLocation(p, "uCanvasScale"), e.canvasScale);
    glUniform2f(glGetUniformLocation(p, "uHoleCenter"), e.center.x, e.center.y);
    glUniform2f(glGetUniformLocation(p, "uHoleExtent"), e.extent.x, e.extent.y);
    glUniform2f(glGetUniformLocation(p, "uShake"), e.shake.x, e.shake.y);
}

// Turns an image into one quad, nine slices or a radial fan. The early returns come before use and
// bind where they can, so an invisible image does not break the current batch.
void UiPainter::emitImage(Image& image) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const auto m = rt->localToScreenMatrix();
    if (!m) return;
    glm::vec4 color = image.color();
    color.a *= image.rendererAlpha();
    if (color.a <= 0.0f) return;
    const auto& sprite = image.activeSprite();
    const std::shared_ptr<Texture> tex = sprite ? sprite->texture() : nullptr;
    // An image without a sprite has no texture, which counts as plain white, so it also takes the
    // path without sampling.
    const std::optional<glm::vec4> texel = m_plainColours.of(tex);
    use(texel ? kPlain : kTextured);
    setEffect(effectOf(image));
    // The plain program samples nothing, so the texel's colour is multiplied into the vertex
    // colour and no texture is bound. Plain images of different textures can thus share one draw
    // call.
    if (texel)
        color *= *texel;
    else
        bind(m_renderer.textureFor(tex.get(), tex));
    const glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
    Rect r = rt->rect();
    if (image.preserveAspect() && sprite && sprite->size().y > 0 && r.height > 0) {
        // The rectangle shrinks on one axis and stays centred. A square sprite in a 200x100
        // rectangle wants a ratio of 1 but finds 2, so the width becomes 100 and x moves by 50.
        const float want = sprite->size().x / sprite->size().y;
        if (r.width / r.height > want) {
            const float w = r.height * want;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / want;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    const float fill = image.type() == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    // corner and uvAt take the same shares (0..1) of the rectangle, so a partial fill uncovers the
    // picture instead of squeezing it.
    auto corner = [&](float fx, float fy) { return apply(*m, {r.x + r.width * fx, r.y + r.height * fy}); };
    auto uvAt = [&](float fx, float fy) { return glm::vec2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy); };
    if (image.type() == Image::Type::Sliced && sprite && sprite->hasBorder() && r.width > 0 && r.height > 0) {
        emitSliced(*m, r, *sprite, color);
        return;
    }
    // A radial fill of 1 covers the whole rectangle, so it is drawn as a simple quad as well.
    const bool linear = image.type() != Image::Type::Filled || image.fillMethod() == Image::FillMethod::Horizontal ||
                        image.fillMethod() == Image::FillMethod::Vertical || fill >= 1.0f;
    if (linear) {
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (image.type() == Image::Type::Filled && fill < 1.0f) {
            // Origin 1 fills from the top or the right: a vertical fill of 0.25 then sets y0 to
            // 0.75 and shows the top quarter.
            const bool fromEnd = image.fillOrigin() == 1;
            if (image.fillMethod() == Image::FillMethod::Vertical) {
                if (fromEnd)
                    y0 = 1 - fill;
                else
                    y1 = fill;
            } else {
                if (fromEnd)
                    x0 = 1 - fill;
                else
                    x1 = fill;
            }
        }
        const glm::vec2 p[4] = {corner(x0, y0), corner(x0, y1), corner(x1, y1), corner(x1, y0)};
        const glm::vec2 a = uvAt(x0, y0), b = uvAt(x1, y1);
        quad(p, {a.x, a.y, b.x, b.y}, color, 0.0f);
        return;
    }
    // Radial fill: a fan from the centre, from the origin edge, clockwise unless told otherwise.
    const float startByOrigin[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The origin is clamped so that an unexpected value cannot index past the table.
    const float start = glm::radians(startByOrigin[std::clamp(image.fillOrigin(), 0, 3)]);
    // Angles grow counter-clockwise because y points up, so clockwise needs a negative span. A
    // clockwise fill of 0.25 from the bottom runs from -90 to -180 degrees, ending at the left.
    const float span = glm::two_pi<float>() * fill * (image.fillClockwise() ? -1.0f : 1.0f);
    // A full turn would have 48 segments: a fill of 0.25 gets 12, and a tiny one still gets 2.
    const int steps = std::max(2, static_cast<int>(48 * fill));
    auto edgePoint = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Stretches the direction until it meets the edge of the unit square. At 45 degrees both
        // parts are about 0.707, so k is about 0.707 and the point is the corner (1, 1). Sine and
        // cosine are not 0 together, so the divisor stays above 0.
        const float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        return glm::vec2(0.5f + d.x * k, 0.5f + d.y * k);
    };
    const glm::vec2 c0 = corner(0.5f, 0.5f);
    const glm::vec2 uc = uvAt(0.5f, 0.5f);
    for (int i = 0; i < steps; ++i) {
        const glm::vec2 e0 = edgePoint(start + span * static_cast<float>(i) / steps);
        const glm::vec2 e1 = edgePoint(start + span * static_cast<float>(i + 1) / steps);
        const glm::vec2 p0 = corner(e0.x, e0.y), p1 = corner(e1.x, e1.y);
        const glm::vec2 u0 = uvAt(e0.x, e0.y), u1 = uvAt(e1.x, e1.y);
        m_vertices.push_back({c0.x, c0.y, uc.x, uc.y, color.r, color.g, color.b, color.a, 0.0f});
        m_vertices.push_back({p0.x, p0.y, u0.x, u0.y, color.r, color.g, color.b, color.a, 0.0f});
        m_vertices.push_back({p1.x, p1.y, u1.x, u1.y, color.r, color.g, color.b, color.a, 0.0f});
    }
    // The whole fan counts as one quad in the statistics, however many triangles it has.
    countQuad();
}

// Cuts rectangle and sprite by the same margins into a 3x3 grid. The corners keep the margin size,
// while the pieces between them stretch.
void UiPainter::emitSliced(const glm::mat4& m, const Rect& r, const Sprite& sprite, const glm::vec4& color) {
    // Margins in local units; a pair wider than the rectangle shrinks in proportion.
    const float units = 100.0f / std::max(sprite.pixelsPerUnit(), 1e-3f);
    glm::vec4 b = sprite.border() * units;
    // Margins of 30 and 10 in a width of 30 are multiplied by 0.75 and become 22.5 and 7.5, which
    // leaves the middle column empty. The vertical pair is not touched here.
    if (b.x + b.z > r.width) b *= glm::vec4(r.width / (b.x + b.z), 1.0f, r.width / (b.x + b.z), 1.0f);
    if (b.y + b.w > r.height) b *= glm::vec4(1.0f, r.height / (b.y + b.w), 1.0f, r.height / (b.y + b.w));
    const glm::vec2 px = sprite.size();
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // The same cuts in the sprite, as shares of its rectangle.
    const float us[4] = {0.0f, sprite.border().x / px.x, 1.0f - sprite.border().z / px.x, 1.0f};
    // Taken from the border in sprite pixels, not from the shrunken margins: a smaller margin on
    // screen still shows the whole margin of the picture.
    const float vs[4] = {0.0f, sprite.border().y / px.y, 1.0f - sprite.border().w / px.y, 1.0f};
    const glm::vec4 uv = sprite.uvRect();
    auto uvAt = [&](float fu, float fv) { return glm::vec2(uv.x + (uv.z - uv.x) * fu, uv.y + (uv.w - uv.y) * fv); };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A margin of 0, or margins that use up the whole rectangle, leave a row or column
            // without area, which needs no quad.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            const glm::vec2 p[4] = {apply(m, {xs[i], ys[j]}), apply(m, {xs[i], ys[j + 1]}), apply(m, {xs[i + 1], ys[j + 1]}),
                                    apply(m, {xs[i + 1], ys[j]})};
            const glm::vec2 a = uvAt(us[i], vs[j]), c = uvAt(us[i + 1], vs[j + 1]);
            quad(p, {a.x, a.y, c.x, c.y}, color, 0.0f);
        }
}

// Returns the laid-out glyphs of a text, laying them out again only when one of the compared
// values has changed. The result refers to the cache entry, so it is meant to be used before the
// next call.
const VertexHelper& UiPainter::textMesh(const Text& text, float scale) {
    // Texts not drawn for a while are forgotten (their objects may be gone).
    if (m_frame % kTextCacheFrames == 0)
        std::erase_if(m_texts, [this](const auto& entry) { return m_frame - entry.second.lastDrawn > kTextCacheFrames; });
    // Entries are keyed by address. A new text at the address of an old one finds that entry, but
    // it gets the old mesh only if all the values compared below are equal.
    CachedText& c = m_texts[&text];
    c.lastDrawn = m_frame;
    const RectTransform* rt = text.rectTransform();
    const Rect rect = rt ? rt->rect() : Rect{};
    // A changed atlas revision also discards the mesh, so a text is laid out again after other
    // texts have added glyphs.
    if (c.fontRevision == m_font->revision() && c.text == text.text() && c.scale == scale && c.rect == rect &&
        c.fontSize == text.fontSize() && c.alignment == text.alignment() && c.lineSpacing == text.lineSpacing() &&
        c.richText == text.richText() && c.color == text.color())
        return c.mesh;
    c.mesh = text.generateMesh(*m_font, scale);
    c.text = text.text();
    c.scale = scale;
    c.rect = rect;
    c.fontSize = text.fontSize();
    c.alignment = text.alignment();
    c.lineSpacing = text.lineSpacing();
    c.richText = text.richText();
    c.color = text.color();
    c.fontRevision = m_font->revision();  // after laying out: that may have added glyphs
    return c.mesh;
}

// Lays the text out first and only then sets program, effect and font, since the layout can add
// glyphs that bindFont has to upload.
void UiPainter::emitText(Text& text) {
    if (text.text().empty() || !m_font->ok()) return;
    RectTransform* rt = text.rectTransform();
    if (!rt) return;
    const auto m = rt->localToScreenMatrix();
    if (!m) return;
    const float alpha = text.rendererAlpha();
    if (text.color().a * alpha <= 0.0f) return;
    // Glyphs are rasterised at the size they appear on screen, then placed in local units.
    const float scale = std::max(glm::length(glm::vec2((*m)[0])), 1e-4f);
    const VertexHelper& mesh = textMesh(text, scale);

    use(kTextured);
    setEffect(effectOf(text));
    bindFont();
    const auto& v = mesh.vertices();
    // Every glyph moved by `shift` (local units), in its own colour or in `tint` times the
    // glyph's own alpha.
    auto glyphs = [&](glm::vec2 shift, const glm::vec4* tint) {
        // Every four vertices are one glyph, and an incomplete group at the end is ignored.
        for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
            if (v[q].uv0 == v[q + 2].uv0) continue;  // a space or a line feed
            Vertex out[4];
            for (std::size_t k = 0; k < 4; ++k) {
                const UIVertex& in = v[q + k];
                const glm::vec2 p = apply(*m, glm::vec2(in.position) + shift);
                glm::vec4 c = glm::vec4(in.color) / 255.0f;
                // The tint replaces the colour, but a faded glyph also fades its edge: alphas of
                // 0.5 and 0.5 give 0.25, before the text's own alpha is applied.
                if (tint) c = glm::vec4(glm::vec3(*tint), tint->a * c.a);
                out[k] = {p.x, p.y, in.uv0.x, in.uv0.y, c.r, c.g, c.b, c.a * alpha, 1.0f};
            }
            // Split along the same diagonal as in quad.
            m_vertices.insert(m_vertices.end(), {out[0], out[1], out[2], out[0], out[2], out[3]});
            countQuad();
        }
    };
    // The outline's or shadow's copies go first, so the glyphs lie over them.
    const glm::vec4 edge = text.drawnEffectColor();
    const glm::vec2 distance = text.effectDistance();
    if (text.effect() == Text::Effect::Outline && distance.x > 0.0f) {
        // Eight copies in steps of 45 degrees, on a circle of radius distance.x, make the outline;
        // with the glyphs themselves the text is drawn nine times. Only the x distance counts
        // here, while a shadow uses both.
        for (int k = 0; k < 8; ++k) {
            const float a = glm::quarter_pi<float>() * static_cast<float>(k);
            glyphs(distance.x * glm::vec2(std::cos(a), std::sin(a)), &edge);
        }
    } else if (text.effect() == Text::Effect::Shadow) {
        glyphs(distance, &edge);
    }
    glyphs(glm::vec2(0.0f), nullptr);
}

// Places a label directly in screen pixels, with no transform or clip. The caller has already
// chosen the textured program.
void UiPainter::emitLabel(const ImmediateGui::Label& label) {
    if (label.text.empty() || !m_font->ok()) return;
    const int px = std::clamp(label.fontSize, 4, 256);
    // The label's rectangle counts from the top-left corner; drawing counts from the bottom.
    const float lineH = m_font->lineHeight(px);
    // On a screen 1280 high, a label at y 100 with an ascender of 20 has its first baseline at
    // 1280 - 100 - 20 = 1160. Further lines go down by lineH.
    float baseline = static_cast<float>(m_screen.y) - label.rect.y - m_font->ascender(px);
    float x = label.rect.x;
    // The quads are collected first because glyph can add to the atlas. bindFont then runs once,
    // after the last lookup, and uploads all new glyphs together.
    std::vector<std::array<glm::vec2, 4>> quads;
    std::vector<glm::vec4> uvs;
    for (char32_t ch : FontAtlas::decodeUtf8(label.text)) {
        if (ch == U'\n') {
            x = label.rect.x;
            baseline -= lineH;
            continue;
        }
        const FontAtlas::Glyph& g = m_font->glyph(ch, px);
        // A glyph without a bitmap, such as a space, only moves x on.
        if (g.size.x > 0 && g.size.y > 0) {
            const float gx = x + g.bearing.x, gy = baseline + g.bearing.y;
            quads.push_back({glm::vec2(gx, gy - g.size.y), glm::vec2(gx, gy), glm::vec2(gx + g.size.x, gy),
                             glm::vec2(gx + g.size.x, gy - g.size.y)});
            // y and w change places because quad gives its second value to the lower corners, and
            // the glyph's lower edge is at uv.w.
            uvs.push_back({g.uv.x, g.uv.w, g.uv.z, g.uv.y});
        }
        x += g.advance;
    }
    bindFont();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const glm::vec2 p[4] = {quads[i][0], quads[i][1], quads[i][2], quads[i][3]};
        quad(p, uvs[i], label.color, 1.0f);
    }
}

// Writes into whichever texture is bound, so the font's texture has to be bound before the call.
// The storage is specified anew each time, which also allows for a changed atlas size.
void UiPainter::uploadFont() {
    // Rows hold one byte per pixel; the default alignment of 4 would misread an atlas whose width
    // is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_font->atlasSize(), m_font->atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 m_font->pixels().data());
    m_fontRevision = m_font->revision();
}

// Makes the atlas texture current in both senses: bound, and holding the latest glyphs. It belongs
// after the layout and before the new quads are queued.
void UiPainter::bindFont() {
    bind(m_fontTexture);
    // Glyphs added since the last upload: the quads drawn so far were laid out before them.
    if (m_fontRevision != m_font->revision()) {
        flush();
        uploadFont();
    }
}

// Draws the queued triangles with the current state and empties the list. An empty list costs
// nothing, so callers flush without checking.
void UiPainter::flush() {
    if (m_vertices.empty()) return;
    // The layout of the next text can add glyphs while quads still wait. The upload happens only
    // when the font's texture is the bound one, or it would overwrite another picture.
    if (m_boundTexture == m_fontTexture && m_fontRevision != m_font->revision()) uploadFont();
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(), GL_STREAM_DRAW);
    // A vertex is nine floats: position at 0, texture coordinates at 2, colour at 4 and mode at 8.
    // These offsets have to match the field order of Vertex and the locations in kUiVertex.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    ++m_renderer.mutableStats().drawCalls;
    // clear keeps the vector's capacity, so later batches can reuse the memory.
    m_vertices.clear();
}

}  // namespace platform
