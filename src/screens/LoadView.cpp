/*
 * Drives the loading screen from one clock, m_deltaTime, which update advances each frame. Until
 * kFillSeconds it moves the bar and loads shop pictures; the first frame past that asks for the
 * advert, and later frames watch for the fallback time while advertDone waits for the answer.
 */
#include "screens/LoadView.h"

#include <algorithm>

#include "frame/ResourcesLoad.h"
#include "frame/SceneManager.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "progress/UserInfo.h"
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
        // Paced by time, all done by four fifths of the filling at any frame rate.
        const auto& pictures = shopPictures();
        const float share = std::min(1.0f, t / (0.8f * kFillSeconds));
        // With 40 pictures, 2 s gives a share of 0.5 and 21 pictures due. The + 1 starts the
        // loading in the first frame, and the min stops it at 40.
        const std::size_t due =
            std::min(pictures.size(), static_cast<std::size_t>(share * static_cast<float>(pictures.size())) + 1);
        while (m_picturesPainted < due) ResourcesLoad::Load(pictures[m_picturesPainted++]);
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
    // The same callback is handed over for both outcomes of the advert, so a second answer must
    // not load the menu again.
    if (mIsLoad) return;
    mIsLoad = true;
    SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
}

const std::vector<std::string>& LoadView::shopPictures() {
    // Built on the first call and then kept, so update can ask for it each frame without making
    // the strings again.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        for (int ball = 1; ball <= UserInfo::kBallACount; ++ball) p.push_back("Texture/Ui/shop/Ball" + std::to_string(ball));
        for (int ball = 1; ball <= 15; ++ball) p.push_back("Texture/Ui/shop/Ball" + std::to_string(1000 + ball));
        for (int skin = 1; skin <= UserInfo::kTunnelCount; ++skin) p.push_back("Texture/Ui/shop/Tube" + std::to_string(skin));
        return p;
    }();
    return paths;
}

void LoadView::onCloned(const platform::CloneMap& map) { mSlider = map.remap(mSlider); }

}  // namespace gyro
