/*
 * Two small controller bodies: one logs an object's name, the other allocates its record behind a
 * once-only flag.
 */
#include "frame/Controls.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace gyro {

void ButtonControl::bindSound(const platform::GameObject& btn) { platform::log::info(btn.name()); }

void UserBaseInfoControl::Init() {
    if (m_IsInit) return;
    m_UserBase = std::make_unique<UserBaseModels>();
    m_IsInit = true;
}

}  // namespace gyro
