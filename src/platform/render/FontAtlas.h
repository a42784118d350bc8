#pragma once
// Glyphs rasterised with FreeType into one alpha atlas, on demand, per pixel size. The default
// font has Chinese glyphs (WenQuanYi Micro Hei); a text the font cannot show falls back to
// the font's missing-glyph box rather than nothing.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class FontAtlas {
public:
    struct Glyph {
        glm::vec2 size{0.0f};     // bitmap size in pixels
        glm::vec2 bearing{0.0f};  // left and top of the bitmap from the pen position
        float advance = 0.0f;
        glm::vec4 uv{0.0f};  // u0, v0, u1, v1 in the atlas
    };

    // Null-safe: when no font file opens, every glyph is empty and texts draw nothing.
    explicit FontAtlas(int atlasSize = 2048);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool ok() const { return m_face != nullptr; }
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    // Whether the font draws the character itself rather than its missing-glyph box (false
    // without a font).
    bool hasGlyph(char32_t codepoint) const;
    float lineHeight(int pixelSize);
    float ascender(int pixelSize);

    int atlasSize() const { return m_size; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    // Bumped when glyphs were added, so the GPU copy is refreshed.
    std::uint64_t revision() const { return m_revision; }

    static std::vector<char32_t> decodeUtf8(std::string_view text);
    // The default font file, or empty when none is installed.
    static std::string defaultFontPath();

private:
    void setSize(int pixelSize);
    void* m_library = nullptr;
    void* m_face = nullptr;
    int m_currentSize = 0;
    int m_size;
    std::vector<std::uint8_t> m_pixels;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    std::uint64_t m_revision = 1;
    std::map<std::pair<char32_t, int>, Glyph> m_glyphs;
};

}  // namespace platform
