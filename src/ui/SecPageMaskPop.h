#pragma once
// Fades in the dimming background it sits on (an object with an image) to 70 % black.

#include "platform/core/Component.h"

namespace gyro {

class SecPageMaskPop : public platform::ComponentOf<SecPageMaskPop> {
public:
    void awake() override;
    void start() override;
};

}  // namespace gyro
