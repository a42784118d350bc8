/*
 * Waits, then calls the action, held by value across the suspension.
 */
#include "ui/DelayToInvoke.h"

namespace gyro {

platform::Routine DelayToInvoke::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await platform::waitSeconds(delaySeconds);
    if (action) action();
}

}  // namespace gyro
