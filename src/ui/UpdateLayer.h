#pragma once
// Keeps everything under it (itself included) on the layer named m_layer, every frame, so
// effects made later under it are drawn by the cameras that draw that layer.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace gyro {

class UpdateLayer : public platform::ComponentOf<UpdateLayer> {
public:
    std::string m_layer = "Default";
    platform::Ref<platform::GameObject> m_mainCamera;

    void update() override;

private:
    std::string m_warned;
};

}  // namespace gyro
