#pragma once
// Small helpers the screen views share: showing a referenced object, changing a picture that
// may be missing, and reading the record's ownership lists by an index that may be out of range.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace gyro {

// Shows or hides an object that may be gone.
void setShown(platform::GameObject* o, bool on);
void setShown(const platform::Ref<platform::GameObject>& o, bool on);

// The sprite at `path`; a missing one logs "<owner> picture '<path>' is missing" and reads as null.
std::shared_ptr<platform::Sprite> loadPicture(const std::string& path, std::string_view owner);
// Gives the image the sprite at `path`; a missing sprite leaves the image as it was (logged as above).
void setPicture(platform::Image* image, const std::string& path, std::string_view owner);
void setPicture(const platform::Ref<platform::Image>& image, const std::string& path, std::string_view owner);

// The flag at n of an ownership list; a number outside the list reads as 0.
std::int32_t flagAt(const std::vector<std::int32_t>& list, std::int32_t n);

// The view at n of a list of cells; a number outside the list, or a cell that is gone, reads as null.
template <class T>
T* cellAt(const std::vector<platform::Ref<T>>& list, std::int32_t n) {
    return n >= 0 && static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)].get() : nullptr;
}

// Destroys every child of a grid at once, so that a page built next lays out alone.
void clearChildren(platform::GameObject* grid);

}  // namespace gyro
