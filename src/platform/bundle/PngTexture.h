#pragma once
// PNG bytes to a Texture (rows bottom to top, as textures hold them). Bundles read assets of
// kind "png" through it. Pictures over kMaxPixels are refused rather than allocated.

#include <memory>
#include <string_view>

#include "platform/render/Texture.h"

namespace platform {

struct PngTexture {
    static constexpr long long kMaxPixels = 16ll << 20;
    // Null, with a logged line naming `source`, when the bytes are not a readable PNG.
    static std::shared_ptr<Texture> decode(std::string_view bytes, std::string_view source = "memory");
};

}  // namespace platform
