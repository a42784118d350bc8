/*
 * Keeps the pixel size at one or more on both axes and finds the Screen through the current World.
 */
#include "platform/input/Screen.h"

#include "platform/core/Assert.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

void Screen::setSize(int width, int height) {
    // Both values are checked before either is stored, so 0x600 changes neither.
    if (width < 1 || height < 1) {
        log::warnf("Screen: size {}x{} refused; keeping {}x{}", width, height, m_width, m_height);
        return;
    }
    m_width = width;
    m_height = height;
}

Screen& Screen::current() {
    World* w = World::current();
    GYRO_ASSERT(w != nullptr, "Screen::current() needs a current world");
    return w->service<Screen>();
}

}  // namespace platform
