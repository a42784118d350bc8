#include "screens/BallUnlockToast.h"

#include <optional>
#include <string>

#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "run/GameManager.h"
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
    const std::string picture = "Texture/Ui/shop/Ball" + std::to_string(ball);
    if (platform::Image* img = m_ballSp.get()) {
        if (auto sprite = ResourcesLoad::Load<platform::Sprite>(picture))
            img->setSprite(std::move(sprite));
        else
            platform::log::warnf("BallUnlockToast: picture '{}' is missing; the toast shows the text alone", picture);
    }
    if (platform::Text* t = m_showText.get()) t->setText(kText);
    if (platform::GameObject* panel = m_panel.get()) panel->setActive(true);
    platform::log::infof("Ball {} unlocked", ball);
}

void BallUnlockToast::hide() {
    m_ball = 0;
    if (platform::GameObject* panel = m_panel.get()) panel->setActive(false);
}

}  // namespace gyro
