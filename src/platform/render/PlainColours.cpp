/*
 * Remembers for each texture whether its pixels all have one colour, so a full scan is needed only
 * for a new texture or a changed revision.
 */
#include "platform/render/PlainColours.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace platform {

std::optional<glm::vec4> PlainColours::of(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return glm::vec4(1.0f);
    Entry& e = m_entries[texture.get()];
    // A new texture can get the address of a deleted one; comparing the weak pointer as well keeps
    // it from inheriting the old answer.
    if (e.source.lock() == texture && e.revision == texture->revision()) return e.colour;
    const auto& pixels = texture->pixels();
    const Texture::Rgba8 first = pixels.front();
    const bool plain = std::all_of(pixels.begin(), pixels.end(), [&](const Texture::Rgba8& p) { return p == first; });
    e.source = texture;
    e.revision = texture->revision();
    e.colour = plain ? std::optional<glm::vec4>(glm::vec4(first.r, first.g, first.b, first.a) / 255.0f) : std::nullopt;
    const std::optional<glm::vec4> colour = e.colour;
    if (m_entries.size() >= m_pruneAt) {
        std::erase_if(m_entries, [](const auto& kv) { return kv.second.source.expired(); });
        // With 100 live textures the next sweep waits for 200 entries, so sweeps stay rare.
        m_pruneAt = std::max<std::size_t>(64, 2 * m_entries.size());
    }
    return colour;
}

}  // namespace platform
