/*
 * Rasterises characters into one square alpha atlas the first time they are asked for, and answers
 * later requests from a cache keyed by character and pixel size. One face serves all sizes, so the
 * methods that read scaled data set the size first. Bitmaps go left to right in rows behind a
 * moving pen; when no row is left, pixels and cache are wiped together and filling starts again.
 * The revision rises with each added bitmap, which tells users of the pixels to refresh. Without a
 * face, the pixel size stands in for the metrics and glyphs come back empty.
 */
#include "platform/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "platform/core/Utf8.h"
#include "platform/log/Log.h"

namespace platform {

std::string FontAtlas::defaultFontPath() {
    for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

FontAtlas::FontAtlas(int atlasSize) : m_size(atlasSize), m_pixels(static_cast<std::size_t>(atlasSize) * atlasSize, 0) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        log::error("FreeType does not start; texts will not be drawn");
        return;
    }
    m_library = lib;
    const std::string path = defaultFontPath();
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        log::error("No font found (fonts-wqy-microhei); texts will not be drawn");
        return;
    }
    m_face = face;
}

FontAtlas::~FontAtlas() {
    // The face goes first, because closing the library also destroys the faces still open in it.
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

// Needs a face; the callers check for one. A width of 0 means the same as the height.
void FontAtlas::setSize(int pixelSize) {
    if (pixelSize == m_currentSize) return;
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(m_face), 0, static_cast<FT_UInt>(pixelSize));
    m_currentSize = pixelSize;
}

float FontAtlas::lineHeight(int pixelSize) {
    if (!m_face) return static_cast<float>(pixelSize);
    setSize(pixelSize);
    // FreeType gives this in 1/64 pixel: 1216 is 19 pixels.
    return static_cast<float>(static_cast<FT_Face>(m_face)->size->metrics.height) / 64.0f;
}

float FontAtlas::ascender(int pixelSize) {
    if (!m_face) return static_cast<float>(pixelSize);
    setSize(pixelSize);
    return static_cast<float>(static_cast<FT_Face>(m_face)->size->metrics.ascender) / 64.0f;
}

// The reference holds until a later call finds the atlas full and clears the cache. A character
// that fails to load is cached as an empty glyph and not tried again before then.
const FontAtlas::Glyph& FontAtlas::glyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    const auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    Glyph g;
    if (m_face) {
        FT_Face face = static_cast<FT_Face>(m_face);
        setSize(pixelSize);
        if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
            const FT_Bitmap& bmp = face->glyph->bitmap;
            const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
            // One pixel stays free between bitmaps. With an atlas of 2048, a pen at 2030 and a
            // width of 20 give 2051, so a new row begins; after a first row 18 high the pen drops
            // from 1 to 20.
            if (m_penX + w + 1 >= m_size) {
                m_penX = 1;
                m_penY += m_rowHeight + 1;
                m_rowHeight = 0;
            }
            if (m_penY + h + 1 >= m_size) {
                // Full: start over (glyphs still on screen are re-rasterised as they are asked for).
                std::fill(m_pixels.begin(), m_pixels.end(), 0);
                m_glyphs.clear();
                m_penX = m_penY = 1;
                m_rowHeight = 0;
            }
            // Source rows are stepped by the bitmap's pitch, which can differ from its width.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    m_pixels[static_cast<std::size_t>(m_penY + y) * m_size + (m_penX + x)] = bmp.buffer[y * bmp.pitch + x];
            const float s = static_cast<float>(m_size);
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
            g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            g.uv = {m_penX / s, m_penY / s, (m_penX + w) / s, (m_penY + h) / s};
            m_penX += w + 1;
            m_rowHeight = std::max(m_rowHeight, h);
            ++m_revision;
        }
    }
    return m_glyphs.emplace(key, g).first->second;
}

bool FontAtlas::hasGlyph(char32_t codepoint) const {
    return m_face && FT_Get_Char_Index(static_cast<FT_Face>(m_face), codepoint) != 0;
}

std::vector<char32_t> FontAtlas::decodeUtf8(std::string_view text) { return Utf8::decode(text); }

}  // namespace platform
