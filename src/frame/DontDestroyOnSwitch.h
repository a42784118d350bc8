#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gyro {

// Keeps the object that carries it (a root object) across scene switches.
class DontDestroyOnSwitch : public platform::ComponentOf<DontDestroyOnSwitch> {
public:
    void awake() override { gameObject().setKeptAcrossSwitches(true); }
};

}  // namespace gyro
