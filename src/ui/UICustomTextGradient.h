#pragma once
// A vertical colour gradient over a text's mesh: bottomColor at the lowest vertex, the halfway
// blend at `center` of the height, topColor at the highest.

#include "platform/core/Component.h"
#include "platform/ui/VertexHelper.h"

namespace gyro {

class UICustomTextGradient : public platform::ComponentOf<UICustomTextGradient>, public platform::MeshModifier {
public:
    platform::Color32 topColor{255, 255, 255, 255};
    platform::Color32 bottomColor{0, 0, 0, 255};
    float center = 0.5f;

    void modifyMesh(platform::VertexHelper& vh) override;
    // The gradient's colour at t (0 bottom, 1 top).
    platform::Color32 colorAt(float t) const;
};

}  // namespace gyro
