/*
 * A per-frame countdown in update drives the toast from start to end. m_ball doubles as the
 * up/down flag: while it is 0 and no run is on, the next ball is pulled from AchieveManager, and
 * showBall arms m_left for it. start has to note the strip's resting place before keepClear first
 * moves it, since keepClear falls back to that place whenever besideCompleteCard finds no card to
 * avoid.
 */
#include "screens/BallUnlockToast.h"

#include <optional>
#include <string>

#include "frame/LocalizedText.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "run/GameManager.h"
#include "screens/CompleteView.h"
#include "screens/ViewSupport.h"
#include "ui/ShowTips.h"

namespace gyro {

void BallUnlockToast::onCloned(const platform::CloneMap& map) {
    m_panel = map.remap(m_panel);
    m_ballSp = map.remap(m_ballSp);
    m_showText = map.remap(m_showText);
}

void BallUnlockToast::start() {
    if (platform::GameObject* panel = m_panel.get()) m_strip = panel->getComponent<platform::RectTransform>();
    if (platform::RectTransform* strip = m_strip.get()) m_home = strip->anchoredPosition();
    hide();
}

void BallUnlockToast::update() {
    if (m_ball != 0) {
        // Unscaled time, so the toast runs out even when game time is slowed or stopped.
        m_left -= platform::Time::unscaledDeltaTime();
        if (m_left <= 0.0f) hide();
    }
    // Tested after the countdown, so a ball that has just been hidden can be followed by the next
    // in the same frame. The queue is only touched when the ball can be shown at once; a toast
    // already up is not cut short by a starting run.
    if (m_ball == 0 && !GameManager::Instance().m_isGameStart)
        if (std::optional<std::int32_t> next = AchieveManager::Instance().takeNewBall()) showBall(*next);
    // Every frame it is up: the panel may open, or the window change shape, while it is.
    if (m_ball != 0) keepClear();
}

void BallUnlockToast::keepClear() {
    platform::RectTransform* strip = m_strip.get();
    if (!strip) return;
    const glm::vec2 at = besideCompleteCard(*strip).value_or(m_home);
    if (strip->anchoredPosition() != at) strip->setAnchoredPosition(at);
}

std::optional<glm::vec2> BallUnlockToast::besideCompleteCard(const platform::RectTransform& strip) const {
    const CompleteView* panel = CompleteView::Instance();
    if (!panel || !panel->gameObject().activeInHierarchy()) return std::nullopt;
    const platform::RectTransform* card = panel->m_card.get();
    const platform::Canvas* canvas = strip.rootCanvas();
    if (!card || !canvas) return std::nullopt;
    const std::optional<platform::Rect> cardRect = card->canvasRect();
    const std::optional<platform::Rect> stripRect = strip.canvasRect();
    if (!cardRect || !stripRect) return std::nullopt;
    // Midway between the top of the window and the top of the card, in canvas units; the
    // strip's area spans the canvas unscaled, so its anchored position moves by as much.
    const float wanted = (canvas->rect().max().y + cardRect->max().y) / 2.0f;
    // Canvas top 960 and card top 500 give wanted 730; a strip centred at 900 with anchored y -60
    // moves to -230. Measured again there, the difference is 0, so repeated frames do not make it
    // drift.
    return strip.anchoredPosition() + glm::vec2(0.0f, wanted - stripRect->center().y);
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
