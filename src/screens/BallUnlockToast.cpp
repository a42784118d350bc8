#include "screens/BallUnlockToast.h"

#include <optional>
#include <string>

#include "frame/LocalizedText.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "run/GameManager.h"
#include "screens/ViewSupport.h"
#include "ui/ShowTips.h"

namespace gyro {

void BallUnlockToast::onCloned(const platform::CloneMap& map) {
    m_panel = map.remap(m_panel);
    m_ballSp = map.remap(m_ballSp);
    m_showText = map.remap(m_showText);
}

void BallUnlockToast::start() { hide(); }

void BallUnlockToast::update() {
    if (m_ball != 0) {
        m_left -= platform::Time::unscaledDeltaTime();
        if (m_left > 0.0f) return;
        hide();
    }
    if (GameManager::Instance().m_isGameStart) return;
    if (std::optional<std::int32_t> next = AchieveManager::Instance().takeNewBall()) showBall(*next);
}

void BallUnlockToast::showBall(std::int32_t ball) {
    m_ball = ball;
    m_left = ShowTips::kTurnSeconds;
    setPicture(m_ballSp, "Texture/Ui/shop/Ball" + std::to_string(ball), "BallUnlockToast");
    if (platform::Text* t = m_showText.get()) LocalizedText::show(*t, kText);
    setShown(m_panel, true);
    platform::log::infof("New ball unlocked: ball {}", ball);
}

void BallUnlockToast::hide() {
    m_ball = 0;
    setShown(m_panel, false);
}

}  // namespace gyro
