/*
 * Runs the prize wheel of the win panel, from the spin through the payout to the way home.
 * clickZhuan picks the prize before the wheel moves, and EndZhuan pays it when the turn is over.
 * The prize's position stays in m_gift, which clickDblGet uses to pay the same amount again. The
 * doubling and home buttons do nothing until addEfEnd sets m_isAddEnd.
 */
#include "screens/WinView.h"

#include <cmath>
#include <string>

#include "frame/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "progress/PlayStats.h"
#include "run/GameManager.h"
#include "services/AdControl.h"
#include "services/AudioManager.h"

namespace gyro {

void WinView::clickZhuan() {
    // The wheel turns once per panel: a second press (the button is hidden by then) pays nothing.
    if (m_isSpun) {
        platform::log::info("WinView: the wheel has already been spun");
        return;
    }
    m_isSpun = true;
    AchieveManager::Instance().addRollGift(1);
    PlayStats::Instance().addSpin();
    if (platform::Button* btn = m_zhuanBtn.get()) btn->gameObject().setActive(false);

    const float r = platform::Random::value();
    // Scales r to a position in m_coins: with 8 prizes, r = 0.4 gives 3.2, floored to 3. An r of
    // exactly 1 would give 8, one past the end, which the next line turns into 0.
    m_gift = static_cast<std::int32_t>(std::floor(static_cast<float>(m_coins.size()) * r));
    if (m_gift < 0 || m_gift >= static_cast<std::int32_t>(m_coins.size())) m_gift = 0;

    platform::GameObject* wheel = m_zhuanpan.get();
    if (!wheel) {
        platform::log::error("WinView: no wheel to turn; paying the prize at once");
        EndZhuan();
        return;
    }
    // The whole turns are only for show; the sectors added on top bring the wheel to the chosen
    // prize, so m_coins must follow the order of the sectors.
    const float degrees = kFullTurns + kSectorDegrees * static_cast<float>(m_gift);
    // The turn outlasts this call, so the callback holds a Ref and checks it: the panel may be
    // gone by the time the wheel stops.
    platform::tween::rotateLocal(wheel->transform(), {0.0f, 0.0f, degrees}, kTurnSeconds, platform::tween::RotateMode::Add)
        .ease(platform::tween::Ease::InOutSine)
        .onComplete([self = platform::Ref<WinView>(this)] {
            if (WinView* v = self.get()) v->EndZhuan();
        });
}

void WinView::EndZhuan() {
    const std::int32_t prize = m_coins[static_cast<std::size_t>(m_gift)];
    // Coins are added and saved before the counting starts, so leaving during the animation costs
    // the player nothing.
    GameManager::Instance().addCoin(prize);
    GameManager::Instance().OnPause();
    if (platform::GameObject* bg = m_addBg.get()) bg->setActive(true);
    end = prize;
    showValue(prize);
    // Holds back the doubling and home buttons for kSettleSeconds, by timer and not by the end of
    // the count.
    invoke("addEfEnd", kSettleSeconds, [this] { addEfEnd(); });
    m_countRoutine = startRoutine(JumpNumber());
    AudioManager::PlayEffectAudio("rewarded", false, false);
}

void WinView::addEfEnd() { m_isAddEnd = true; }

void WinView::clickDblGet() {
    if (!m_isAddEnd) return;
    // The double is paid once, however often the press arrives.
    if (m_isDoubled) return;
    m_isDoubled = true;
    AdControl::Instance().ShowAd(
        "5", [] {}, [] {});
    if (platform::Button* btn = m_dblBtn.get()) btn->gameObject().setActive(false);
    const std::int32_t prize = m_coins[static_cast<std::size_t>(m_gift)];
    // The label counts to the double, but only one more prize is added below, as EndZhuan has paid
    // the first. A prize of 50 shows 100 and adds 50 now.
    end = 2 * prize;
    // On a slow device the first count may still run; only one writes the label.
    stopRoutine(m_countRoutine);
    m_countRoutine = startRoutine(JumpNumberDb());
    AudioManager::PlayEffectAudio("rewarded", false, false);
    GameManager::Instance().addCoin(prize);
    GameManager::Instance().OnPause();
}

void WinView::clickHome() {
    if (!m_isAddEnd) return;
    // Closes the gate again, so a second press cannot load the scene twice, nor can the prize be
    // doubled while it loads.
    m_isAddEnd = false;
    SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
}

platform::Routine WinView::JumpNumber() {
    // At least one step, which also keeps the division below from dividing by zero.
    const std::int32_t steps = jumpTimes > 0 ? jumpTimes : 1;
    // Whole-number division drops the remainder: from 0 to 50 in 20 steps is 2 a step and reaches
    // 40. The assignment after the loop supplies the missing 10.
    const std::int32_t step = (end - start) / steps;
    result = 0;
    for (std::int32_t i = 0; i < steps; ++i) {
        result += step;
        showValue(result);
        co_await platform::waitSeconds(kStepSeconds);
    }
    result = end;
    showValue(result);
}

platform::Routine WinView::JumpNumberDb() {
    // Counts up again from nothing to the doubled prize, in the same number of steps.
    const std::int32_t steps = jumpTimes > 0 ? jumpTimes : 1;
    const std::int32_t step = (end - start) / steps;
    result = start;
    for (std::int32_t i = 0; i < steps; ++i) {
        result += step;
        showValue(result);
        co_await platform::waitSeconds(kStepSeconds);
    }
    // Sets the exact total, whatever the rounded steps added up to.
    result = end;
    showValue(result);
}

void WinView::showValue(std::int32_t value) {
    if (platform::Text* t = m_addVal.get()) t->setText(std::to_string(value));
}

}  // namespace gyro
