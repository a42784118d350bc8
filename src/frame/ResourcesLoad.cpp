/*
 * Wraps the resource loader so that an exception becomes null, with an optional check of the type.
 */
#include "frame/ResourcesLoad.h"

#include <typeinfo>

namespace gyro {

std::shared_ptr<platform::Asset> ResourcesLoad::Load(const std::string& path) {
    try {
        return platform::Resources::load(path);
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<platform::Asset> ResourcesLoad::Load(const std::string& path, std::type_index type) {
    auto asset = Load(path);
    if (!asset) return nullptr;
    const platform::Asset& ref = *asset;
    // An exact match: an asset of a class derived from `type` is refused.
    return std::type_index(typeid(ref)) == type ? asset : nullptr;
}

}  // namespace gyro
