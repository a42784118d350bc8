/*
 * Measures a label and builds its glyph mesh. Measuring, meshing and characters() decode the text
 * through the same helper, so they agree on which characters are shown. The mesh is built in
 * passes: characters are sorted into lines, the lines are placed by alignment, each character's
 * quad is filled, and active mesh modifiers then rework the result. The layout is not kept: each
 * call works it out again from the current fields.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/FontAtlas.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Measuring needs advances only; an atlas that holds the largest glyph and wraps when full.
FontAtlas& measurer() {
    static FontAtlas atlas(1024);
    return atlas;
}

std::vector<char32_t> glyphsOf(const Text& t) {
    return FontAtlas::decodeUtf8(t.richText() ? UiPainter::plainText(t.text()) : t.text());
}

}  // namespace

void Text::setOutline(float width, std::optional<Color> color) {
    if (!std::isfinite(width) || width < 0.0f) {
        log::warnf("Text '{}': outline width {} refused", m_text, width);
        return;
    }
    // The fields change only after the check, so a refused width leaves the previous effect whole.
    m_effect = Effect::Outline;
    m_effectDistance = glm::vec2(width);
    m_effectColor = color;
}

void Text::setShadow(glm::vec2 offset, std::optional<Color> color) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        log::warnf("Text '{}': shadow offset refused", m_text);
        return;
    }
    m_effect = Effect::Shadow;
    m_effectDistance = offset;
    m_effectColor = color;
}

Color Text::drawnEffectColor() const {
    if (m_effectColor) return *m_effectColor;
    // Perceived lightness of the text's colour: a light text gets a black edge, a dark one white.
    const float light = 0.2126f * color().r + 0.7152f * color().g + 0.0722f * color().b;
    // Pure green weighs 0.7152, above 0.45, and gets black; pure red weighs 0.2126 and gets white.
    const float edge = light > 0.45f ? 0.0f : 1.0f;
    return {edge, edge, edge, 1.0f};
}

float Text::preferredWidth() const {
    FontAtlas& font = measurer();
    if (!font.ok()) return 0.0f;
    float widest = 0.0f, line = 0.0f;
    for (char32_t ch : glyphsOf(*this)) {
        if (ch == U'\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        line += font.glyph(ch, m_fontSize).advance;
    }
    // The last line has no line feed to close it, so it is compared here.
    return std::max(widest, line);
}

float Text::preferredHeight() const {
    FontAtlas& font = measurer();
    // Without the empty test an empty text would count as one line, since lines are line feeds
    // plus one: "a\n" counts two.
    if (!font.ok() || m_text.empty()) return 0.0f;
    const auto glyphs = glyphsOf(*this);
    const auto lines = 1 + std::count(glyphs.begin(), glyphs.end(), U'\n');
    return static_cast<float>(lines) * font.lineHeight(m_fontSize) * m_lineSpacing;
}

std::vector<char32_t> Text::characters() const { return glyphsOf(*this); }

VertexHelper Text::generateMesh() const { return generateMesh(measurer(), 1.0f); }

VertexHelper Text::generateMesh(FontAtlas& font, float screenScale) const {
    VertexHelper vh;
    RectTransform* rt = rectTransform();
    if (!font.ok() || m_text.empty() || !rt) return vh;
    const float scale = std::max(screenScale, 1e-4f);
    // Glyphs are measured at screen size and scaled back: size 14 at scale 2 is measured at 28
    // pixels, then each metric is halved.
    const int px = std::clamp(static_cast<int>(std::lround(m_fontSize * scale)), 4, 256);
    const float toLocal = 1.0f / scale;
    const Rect r = rt->rect();
    const float lineH = font.lineHeight(px) * m_lineSpacing * toLocal;
    const float ascent = font.ascender(px) * toLocal;

    // Lines hold indices into the characters, so that every character keeps its own quad in
    // source order; wrapping breaks between words (anywhere in CJK text) and drops the space
    // it breaks at.
    const std::vector<char32_t> chars = glyphsOf(*this);
    auto advance = [&](std::size_t i) { return chars[i] == U'\n' ? 0.0f : font.glyph(chars[i], px).advance * toLocal; };
    std::vector<std::vector<std::size_t>> lines(1);
    std::vector<float> widths(1, 0.0f);
    std::vector<int> lineOf(chars.size(), -1);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t ch = chars[i];
        if (ch == U'\n') {
            lines.back().push_back(i);
            lines.emplace_back();
            widths.push_back(0.0f);
            continue;
        }
        const float adv = advance(i);
        // The half unit leaves room for rounding in the summed advances. A line must hold
        // something before it can break, otherwise a character wider than the rectangle would
        // leave an empty line above it.
        if (r.width > 0 && widths.back() + adv > r.width + 0.5f && !lines.back().empty()) {
            auto& line = lines.back();
            auto space = std::find_if(line.rbegin(), line.rend(), [&](std::size_t k) { return chars[k] == U' '; });
            std::vector<std::size_t> carry;
            // If "ab cde" overflows at e, the carry is "cd": base() points just past the last
            // space, so "ab " stays and the new line becomes "cde". With no space, or for CJK, the
            // carry is empty and the break falls right before this character.
            if (ch != U' ' && ch < 0x2E80 && space != line.rend()) {
                carry.assign(space.base(), line.end());
                line.erase(space.base(), line.end());  // the space stays, as an empty quad at the line's end
            }
            float w = 0;
            for (std::size_t k : line) w += advance(k);
            // A trailing space is left out of the width, so centred and right-aligned lines are
            // placed by their visible end.
            if (!line.empty() && chars[line.back()] == U' ') w -= advance(line.back());
            widths.back() = w;
            lines.push_back(carry);
            float cw = 0;
            for (std::size_t k : carry) cw += advance(k);
            widths.push_back(cw);
            if (ch == U' ') {
                // Adding to lines may have moved its storage, so the ended line is reached by
                // index and not through the old reference.
                lines[lines.size() - 2].push_back(i);
                continue;
            }
        }
        lines.back().push_back(i);
        widths.back() += adv;
    }

    const int a = static_cast<int>(m_alignment);
    // This relies on the enum's order: MiddleRight is 5, giving column 2 and row 1.
    const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float blockH = lineH * static_cast<float>(lines.size());
    // With y up, height 100 and block 40 in the middle row put the top at 70, leaving 30 above and
    // below.
    const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + blockH) * 0.5f : r.y + blockH;
    const Color32 color(glm::round(glm::clamp(this->color(), 0.0f, 1.0f) * 255.0f));

    std::vector<std::array<UIVertex, 4>> quads(chars.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - widths[li]) * 0.5f : r.x + r.width - widths[li];
        const float baseline = top - ascent - lineH * static_cast<float>(li);
        for (std::size_t k : lines[li]) {
            auto& q = quads[k];
            // All four corners start at the pen position, so a space or line feed keeps a
            // zero-area quad.
            for (auto& v : q) {
                v.position = {x, baseline, 0.0f};
                v.color = color;
            }
            if (chars[k] != U'\n') {
                const FontAtlas::Glyph& g = font.glyph(chars[k], px);
                if (g.size.x > 0 && g.size.y > 0) {
                    const float gx = x + g.bearing.x * toLocal, gy = baseline + g.bearing.y * toLocal;
                    const float gw = g.size.x * toLocal, gh = g.size.y * toLocal;
                    // The atlas rows run top-down: v0 is the glyph's top.
                    q[0].position = {gx, gy - gh, 0}, q[0].uv0 = {g.uv.x, g.uv.w};
                    q[1].position = {gx, gy, 0}, q[1].uv0 = {g.uv.x, g.uv.y};
                    q[2].position = {gx + gw, gy, 0}, q[2].uv0 = {g.uv.z, g.uv.y};
                    q[3].position = {gx + gw, gy - gh, 0}, q[3].uv0 = {g.uv.z, g.uv.w};
                }
                x += g.advance * toLocal;
            }
        }
    }
    for (const auto& q : quads) vh.addQuad(q);

    // Modifiers run in component order, each on the mesh the one before it left.
    for (const auto& c : gameObject().components())
        if (!c->destroyPending() && c->isActiveAndEnabled())
            if (auto* m = dynamic_cast<MeshModifier*>(c.get())) m->modifyMesh(vh);
    return vh;
}

}  // namespace platform
