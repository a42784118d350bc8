#pragma once
// Floating texts made from the template "Prefab/Ui/ShowText".

#include <string>

#include <glm/glm.hpp>

#include "frame/Singleton.h"
#include "platform/core/Transform.h"
#include "platform/render/Color.h"

namespace gyro {

class UiUtil : public Util::Singleton<UiUtil> {
public:
    static constexpr const char* kShowText = "Prefab/Ui/ShowText";

    // The new text object under tra at world position pos, or null without the template.
    platform::GameObject* ShowText(platform::Transform& tra, const glm::vec3& pos, const std::string& txt, int size);
    platform::GameObject* ShowText(platform::Transform& tra, const glm::vec3& pos, const std::string& txt,
                                   const platform::Color& colorint, int size);
};

}  // namespace gyro
