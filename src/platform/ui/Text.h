#pragma once
// A label: the text, its font size and alignment, tinted by the colour. Drawing the glyphs is
// the renderer's work; the preferred size is measured with the same default font.
// An effect drawn under the glyphs keeps a label readable on any background: an outline (the
// glyphs repeated all round at a distance) or a shadow (one copy moved by an offset). Without a
// colour of its own the effect is black or white, whichever lies further from the text's colour.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/VertexHelper.h"

namespace platform {

class FontAtlas;

class Text final : public ComponentOf<Text, Graphic> {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    int fontSize() const { return m_fontSize; }
    // At least 1; smaller sizes are raised to 1.
    void setFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
    // A font by resource path; empty: the default font.
    const std::string& font() const { return m_font; }
    void setFont(std::string path) { m_font = std::move(path); }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a) { m_alignment = a; }
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s) { m_lineSpacing = s; }
    bool richText() const { return m_richText; }
    void setRichText(bool on) { m_richText = on; }

    enum class Effect { None, Outline, Shadow };
    Effect effect() const { return m_effect; }
    // Outline: the width all round; shadow: the offset (y up). In the label's own units.
    glm::vec2 effectDistance() const { return m_effectDistance; }
    const std::optional<Color>& effectColor() const { return m_effectColor; }
    // A negative or non-finite width or offset is refused with a warning; the effect stays.
    void setOutline(float width, std::optional<Color> color = std::nullopt);
    void setShadow(glm::vec2 offset, std::optional<Color> color = std::nullopt);
    void clearEffect() { m_effect = Effect::None; }
    // The effect's colour as drawn: its own, or the contrasting black or white (opaque); the
    // drawing multiplies in each glyph's own alpha.
    Color drawnEffectColor() const;

    // The size the text wants unwrapped, in canvas units: the widest line's advance and the
    // lines' height at the font size (rich-text markup not counted). 0 without a font.
    float preferredWidth() const;
    float preferredHeight() const;

    // The text's mesh in local units: one quad per character of the shown text (rich-text
    // markup stripped), line feeds and spaces included as empty quads on their line, wrapped
    // at the rectangle's width, coloured with the text's colour; then every active mesh
    // modifier on the object has reworked it. Glyphs are measured at fontSize x screenScale
    // pixels (the size they appear on screen); the default font measures when none is given.
    VertexHelper generateMesh(FontAtlas& font, float screenScale) const;
    VertexHelper generateMesh() const;
    // The characters the mesh has a quad for, in order.
    std::vector<char32_t> characters() const;

private:
    std::string m_text;
    int m_fontSize = 14;
    std::string m_font;
    Alignment m_alignment = Alignment::UpperLeft;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    Effect m_effect = Effect::None;
    glm::vec2 m_effectDistance{0.0f};
    std::optional<Color> m_effectColor;
};

}  // namespace platform
