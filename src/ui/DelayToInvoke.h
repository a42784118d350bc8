#pragma once
// A delayed call as a routine: start it on a component, and it calls the action once after the
// delay (game time). It dies with the component, so the action never runs on a gone owner.

#include <functional>

#include "platform/core/Routine.h"

namespace gyro {

class DelayToInvoke {
public:
    static platform::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);
};

}  // namespace gyro
