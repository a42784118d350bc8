/*
 * Finds a layer's number by comparing the name, case included, with a fixed table; "ui" or an
 * empty name gives -1.
 */
#include "platform/core/LayerMask.h"

#include <array>
#include <utility>

namespace platform::LayerMask {

int NameToLayer(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{
        {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}}};
    for (const auto& [n, layer] : kLayers)
        if (n == name) return layer;
    return -1;
}

}  // namespace platform::LayerMask
