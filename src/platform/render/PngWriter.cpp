/*
 * Converts between RGBA8 buffers in memory and PNG files through libpng's simplified API.
 */
#include "platform/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/log/Log.h"

namespace platform {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widened before multiplying, so a large width times height cannot overflow int. A 2x3 image
    // needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log::errorf("Screenshot {}: bad image size {}x{}", path, width, height);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr)) {
        log::errorf("Cannot write PNG {}: {}", path, image.message);
        return false;
    }
    return true;
}

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    // The size macro depends on the format, so the format has to be set first.
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        // On this path rgba has already been resized, while width and height keep the caller's
        // values.
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace platform
