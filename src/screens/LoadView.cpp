#include "screens/LoadView.h"

#include "frame/SceneManager.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "services/AdControl.h"
#include "services/AndroidControl.h"
#include "services/AudioManager.h"

namespace gyro {

void LoadView::start() {
    timeCounter = 0.0f;
    // Makes the music player without letting it be heard.
    AudioManager::PlayBGM("bgm");
    AudioManager::SetBGMVolume(0.0f);
    AudioManager::StopBGM();
}

void LoadView::update() {
    m_deltaTime += platform::Time::deltaTime();
    const float t = m_deltaTime;
    if (t < kFillSeconds) {
        if (platform::Slider* bar = mSlider.get()) bar->setValue(bar->value() + kStepPerFrame);
        return;
    }
    if (!m_IsOver) {
        m_IsOver = true;
        // The screen may be gone when the answer comes; then the answer does nothing.
        auto done = AndroidControl::weakCallback(this, [](LoadView& v) { v.advertDone(); });
        AdControl::Instance().ShowAd(kAdvertSlot, done, done);
        return;
    }
    if (t >= kFallbackSeconds && !m_IsTOver) {
        m_IsTOver = true;
        SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
    }
}

void LoadView::advertDone() {
    if (mIsLoad) return;
    mIsLoad = true;
    SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
}

void LoadView::onCloned(const platform::CloneMap& map) { mSlider = map.remap(mSlider); }

}  // namespace gyro
