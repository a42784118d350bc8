#pragma once
// Loads by path relative to the resource root; null on any failure, never an exception.

#include <memory>
#include <string>
#include <typeindex>

#include "platform/resources/Resources.h"

namespace gyro {

class ResourcesLoad {
public:
    static std::shared_ptr<platform::Asset> Load(const std::string& path);
    // Null unless the resource at `path` is of the given dynamic type.
    static std::shared_ptr<platform::Asset> Load(const std::string& path, std::type_index type);

    template <class M>
    static std::shared_ptr<M> Load(const std::string& path) {
        return std::dynamic_pointer_cast<M>(Load(path));
    }
};

}  // namespace gyro
