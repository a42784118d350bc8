#pragma once
// Letter spacing for a text: the k-th character of each line moves right by k spacings (the
// first stays), applied to the text's mesh each time it is built.

#include "platform/core/Component.h"
#include "platform/ui/VertexHelper.h"

namespace gyro {

class TextSpacing : public platform::ComponentOf<TextSpacing>, public platform::MeshModifier {
public:
    float _textSpacing = 1.0f;

    void modifyMesh(platform::VertexHelper& vh) override;
};

}  // namespace gyro
