#pragma once
// Layer names. The built-in layers have fixed numbers; cameras draw layers by number.

#include <string_view>

namespace platform::LayerMask {

// The number of a named layer ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5); -1 for a name that is not a layer.
int NameToLayer(std::string_view name);

}  // namespace platform::LayerMask
