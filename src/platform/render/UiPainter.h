#pragma once
// Draws the UI of every canvas over the scene: images (sprites, colour, alpha, fill), texts and
// models placed in a canvas, in tree order, batched while the program and the texture stay the
// same. Images of one colour all over (no sprite, the white square, any plain sprite) go through a
// program that does not sample: on a software rasteriser a full-window veil costs a texture fetch
// per pixel otherwise. A Mask clips its subtree to its screen rectangle (scissor).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/PlainColours.h"
#include "platform/render/Rect.h"
#include "platform/render/Color.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Text.h"

namespace platform {

class World;
class GlRenderer;
class FontAtlas;
class Image;
class Text;
class GameObject;
class Graphic;
class Sprite;
class Canvas;
class MeshRenderer;

class UiPainter {
public:
    explicit UiPainter(GlRenderer& renderer);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool ok() const { return m_programs[kTextured] != 0 && m_programs[kPlain] != 0; }
    void draw(World& world, glm::ivec2 screen);

    // Strips the markup of rich text ("<color=#fff>", "<b>", "</size>"...).
    static std::string plainText(const std::string& text);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, mode;
    };
    // Shader state that a graphic's own material asks for: a guidance hole or a shake.
    struct Effect {
        int hole = 0;
        glm::vec2 canvasOrigin{0.0f};
        float canvasScale = 1.0f;
        glm::vec2 center{0.0f}, extent{0.0f};
        glm::vec2 shake{0.0f};
        bool operator==(const Effect&) const = default;
    };
    // Pixels a shake of strength 1 moves a vertex.
    static constexpr float kShakePixels = 8.0f;
    enum Program { kTextured, kPlain, kProgramCount };
    static Effect effectOf(const Graphic& graphic);
    // Makes `program` the one the next vertices are drawn with; a change ends the batch.
    void use(Program program);
    // Sets the current program's effect uniforms; a change ends the batch.
    void setEffect(const Effect& e);
    void drawObject(GameObject& object);
    void drawContents(GameObject& object);
    // Scissor to a screen rectangle, or none.
    void setClip(const std::optional<Rect>& clip);
    void emitImage(Image& image);
    // Nine quads: the corners at the border's size, the edges and middle stretched.
    void emitSliced(const glm::mat4& m, const Rect& r, const Sprite& sprite, const glm::vec4& color);
    void emitText(Text& text);
    // The text's glyph quads, laid out again only when something they depend on changed.
    const VertexHelper& textMesh(const Text& text, float scale);
    // A model in a canvas: drawn at once, over what came before it in the tree.
    void emitMesh(MeshRenderer& mesh);
    void emitLabel(const ImmediateGui::Label& label);
    void quad(const glm::vec2 (&p)[4], const glm::vec4& uv, const glm::vec4& color, float mode);
    void countQuad();
    void bind(unsigned texture);
    // Binds the glyph atlas, uploading it first when glyphs were added.
    void bindFont();
    void uploadFont();
    void flush();

    GlRenderer& m_renderer;
    std::unique_ptr<FontAtlas> m_font;
    unsigned m_programs[kProgramCount] = {};
    std::optional<Program> m_current;  // none after something else drew: bound again on next use
    unsigned m_vao = 0, m_vbo = 0;
    unsigned m_fontTexture = 0;
    std::uint64_t m_fontRevision = 0;
    unsigned m_boundTexture = 0;
    std::vector<Vertex> m_vertices;
    std::vector<Canvas*> m_canvases;
    struct CachedText {
        std::string text;
        float scale = 0.0f;
        Rect rect;
        int fontSize = 0;
        Text::Alignment alignment{};
        float lineSpacing = 0.0f;
        bool richText = false;
        Color color{0.0f};
        std::uint64_t fontRevision = 0;  // 0: never laid out
        std::uint64_t lastDrawn = 0;
        VertexHelper mesh;
    };
    static constexpr std::uint64_t kTextCacheFrames = 600;
    std::unordered_map<const Text*, CachedText> m_texts;
    std::uint64_t m_frame = 0;
    glm::ivec2 m_screen{0};
    std::optional<Rect> m_clip;
    Canvas* m_canvas = nullptr;       // the root canvas being drawn
    bool m_inModel = false;           // the last thing drawn was a model's mesh
    float m_modelDepth = 0.0f;        // the depth that model's meshes are centred on
    Effect m_effects[kProgramCount];  // what each program's uniforms are set to
    PlainColours m_plainColours;
};

}  // namespace platform
