#pragma once
// Which textures are one colour all over. An image drawn from such a texture needs no sampling:
// its colour times the texel is the colour of every pixel it covers, at any size or filter.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include <glm/glm.hpp>

namespace platform {

class Texture;

class PlainColours {
public:
    // The colour (0..1) every texel of `texture` has, or none when they differ. A null or empty
    // texture is white: the renderer draws it with its 1x1 white texture. A texture is looked at
    // again when its pixels change.
    std::optional<glm::vec4> of(const std::shared_ptr<Texture>& texture);

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        std::uint64_t revision = 0;
        std::optional<glm::vec4> colour;
    };
    std::unordered_map<const Texture*, Entry> m_entries;
    // Textures that are gone are dropped when the table has grown to this size.
    std::size_t m_pruneAt = 64;
};

}  // namespace platform
