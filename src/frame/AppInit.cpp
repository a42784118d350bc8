/*
 * Starts the shared scheduler and queues LoadPool, then queues ToLogin once, on the first update.
 */
#include "frame/AppInit.h"

#include "frame/TimeTaskManager.h"

namespace gyro {

void AppInit::start() {
    TimeTaskManager::Instance().start();
    invoke("LoadPool", 2.0f, [this] { LoadPool(); });
}

void AppInit::update() {
    if (m_isLoad) return;
    m_isLoad = true;
    invoke("ToLogin", 2.0f, [this] { ToLogin(); });
}

}  // namespace gyro
