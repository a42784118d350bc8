#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/FontAtlas.h"
#include "platform/render/UiPainter.h"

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
    return std::max(widest, line);
}

float Text::preferredHeight() const {
    FontAtlas& font = measurer();
    if (!font.ok() || m_text.empty()) return 0.0f;
    const auto glyphs = glyphsOf(*this);
    const auto lines = 1 + std::count(glyphs.begin(), glyphs.end(), U'\n');
    return static_cast<float>(lines) * font.lineHeight(m_fontSize) * m_lineSpacing;
}

}  // namespace platform
