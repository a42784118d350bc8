#include "screens/FailView.h"

#include <cmath>
#include <string>

#include "frame/LocalizedText.h"
#include "frame/ResourcesLoad.h"
#include "frame/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "screens/ViewSupport.h"
#include "services/AdControl.h"
#include "services/AndroidControl.h"
#include "services/AudioManager.h"

namespace gyro {

void FailView::start() {
    if (GameManager::Instance().m_gameTp > 0)
        if (platform::Button* btn = m_saveBtn.get()) btn->gameObject().setActive(false);
}

void FailView::show() {
    GameManager& gm = GameManager::Instance();
    UserInfo& user = *gm.m_UserInfo;
    if (platform::Text* t = m_scoreTxt.get()) t->setText(std::to_string(gm.m_gamePoints));
    if (platform::Text* t = m_scoreMaxTxt.get()) LocalizedText::show(*t, "best.score", {{"score", user.BestScore}});
    if (platform::Text* t = m_lvTxt.get()) t->setText(std::to_string(user.Lv));
    if (platform::Slider* s = m_lvSlider.get()) {
        // A record whose bar has no length shows an empty bar rather than a division by zero.
        const float ratio = user.LvExpMax > 0 ? static_cast<float>(user.LvExp) / static_cast<float>(user.LvExpMax) : 0.0f;
        s->setValue(ratio);
    }

    if (user.levelUp()) {
        if (platform::Image* wheel = m_zhuanPanBg.get()) wheel->gameObject().setActive(true);
        setShown(m_lvEf.get(), true);
        AudioManager::PlayEffectAudio("LevelComplete", false, false);
    }

    const std::string path = kBallSpritePath + std::to_string(user.BallInd());
    if (platform::Image* img = m_ballSp.get()) {
        // Without the picture the ball shown before stays, so the panel never shows a hole.
        if (auto sp = ResourcesLoad::Load<platform::Sprite>(path))
            img->setSprite(std::move(sp));
        else
            platform::log::warnf("FailView: no ball picture at '{}'; keeping the one shown", path);
    }
}

void FailView::clickSave() {
    if (m_isClickRestart) {
        SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
        return;
    }
    // Revived whether the advert completes or fails.
    auto cb = AndroidControl::weakCallback(this, [](FailView& v) { v.revive(); });
    AdControl::Instance().ShowAd("2", cb, cb);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void FailView::revive() {
    // One answer per request revives; a second answer to the same request changes nothing.
    if (m_isClickRestart) return;
    if (platform::Button* btn = m_saveBtn.get()) btn->gameObject().setActive(false);
    m_isClickRestart = true;
    GameManager::Instance().reStartGame();
}

void FailView::clickHome() {
    leave([](std::int32_t) { SceneManager::Instance().LoadSceneAsync(kMainMenuScene); });
}

void FailView::clickRetry() {
    leave([](std::int32_t gameTp) { GameManager::Instance().initGame(gameTp); });
}

void FailView::update() {
    if (platform::Input::current().actionPressed(platform::Action::Retry)) clickRetry();
}

void FailView::leave(void (*go)(std::int32_t gameTp)) {
    // The scene switch comes with the next frame; a second press before it pays nothing more.
    if (m_isLeaving) return;
    m_isLeaving = true;
    GameManager& gm = GameManager::Instance();
    if (gm.m_gameTp == 0) {
        gm.addCoin(gm.m_gameScore);
        AchieveManager::Instance().addGetDiamond(gm.m_gameScore);
        gm.OnPause();  // paid coins reach the disk before the scene switch of the next frame
    }
    go(gm.m_gameTp);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
    if (static_cast<int>(std::floor(3.0f * platform::Random::value())) == 0)
        AdControl::Instance().ShowAd(
            "6", [] {}, [] {});
}

void FailView::clickZhuanPan() {
    gameObject().setActive(false);
    setShown(m_zhuanPan.get(), true);
}

}  // namespace gyro
