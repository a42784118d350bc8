#pragma once
// The loading screen: prepares the music source, fills its bar for 5 s, then asks for the
// start-up advert and moves on to the main menu when the advert reports back, or after 10 s.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Slider;
}

namespace gyro {

class LoadView : public platform::ComponentOf<LoadView> {
public:
    // Seconds of filling before the advert is asked for, and the latest switch.
    static constexpr float kFillSeconds = 5.0f;
    static constexpr float kFallbackSeconds = 10.0f;
    // The bar rises by this much each frame while filling (per frame, not per second).
    static constexpr float kStepPerFrame = 0.004f;
    static constexpr const char* kAdvertSlot = "1";

    platform::Ref<platform::Slider> mSlider;
    float m_deltaTime = 0.0f;
    // The advert has been asked for.
    bool m_IsOver = false;
    // The 10 s fallback has switched scenes.
    bool m_IsTOver = false;
    // An advert answer has switched scenes.
    bool mIsLoad = false;
    float timeCounter = 0.0f;

    void start() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    // The shop's item pictures (every ball of both lists, every tube skin), painted while the
    // bar fills, a few a frame, so that the shop's first opening has nothing left to paint.
    static const std::vector<std::string>& shopPictures();

private:
    void advertDone();
    std::size_t m_picturesPainted = 0;
};

}  // namespace gyro
