/*
 * Decodes a PNG in memory through libpng's simplified API: the header is read first, the size
 * checked, and only then the pixels allocated and filled. Failures after the first call free the
 * image state and return null.
 */
#include "platform/bundle/PngTexture.h"

#include <png.h>

#include <cstring>

#include "platform/log/Log.h"

namespace platform {

std::shared_ptr<Texture> PngTexture::decode(std::string_view bytes, std::string_view source) {
    png_image image;
    // libpng expects a zeroed structure with the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        log::errorf("Picture {} is not a PNG ({}); not shown", source, image.message);
        png_image_free(&image);
        return nullptr;
    }
    // Widened before multiplying, so large sides cannot wrap in 32 bits. 4096x4096 is exactly the
    // limit of 16777216 and passes.
    if (static_cast<long long>(image.width) * image.height > kMaxPixels) {
        log::errorf("Picture {} is {}x{}, larger than allowed; not shown", source, image.width, image.height);
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    const auto w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    std::vector<Texture::Rgba8> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // A negative stride writes the last PNG row first: textures keep their bottom row first.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        log::errorf("Picture {} is damaged ({}); not shown", source, image.message);
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<Texture>(w, h, std::move(pixels));
}

}  // namespace platform
