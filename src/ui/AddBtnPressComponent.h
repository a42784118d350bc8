#pragma once
// A container that gives every active button and toggle below it (itself included) the button
// sound, checked every frame, so controls made later (list cells) get it from the next frame.

#include "platform/core/Component.h"

namespace gyro {

class AddBtnPressComponent : public platform::ComponentOf<AddBtnPressComponent> {
public:
    void update() override;
};

}  // namespace gyro
