#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes RGBA8 pixels (rows top to bottom) as a PNG file; false (logged) on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads a PNG as RGBA8 rows top to bottom; false when the file is not a readable PNG.
bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace platform
