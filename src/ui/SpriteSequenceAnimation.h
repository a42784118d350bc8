#pragma once
// Plays a list of sprites on the image of its object, forward or backward, once or looping.
// Only every second frame change reaches the image (m_isFlush alternates), which halves the
// picture rate of an animation without changing its timing.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace gyro {

class SpriteSequenceAnimation : public platform::ComponentOf<SpriteSequenceAnimation> {
public:
    platform::Ref<platform::Image> ImageSource;
    std::vector<std::shared_ptr<platform::Sprite>> SpriteFrames;
    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    float FPS() const { return fPS; }
    // Sets the frame rate and the seconds per frame; a rate that is not positive and finite is
    // refused with a warning.
    void setFPS(float fps);

    float fPS = 30.0f;
    float FPSTimes = 1.0f / 30.0f;
    std::int32_t mCurFrame = 0;
    float mDelta = 0.0f;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;
    bool IsSetNitiveSize = false;
    std::int32_t m_showInd = 0;
    std::int32_t m_isFlush = 0;
    // Called when a run that does not loop steps past its end.
    std::function<void()> OnoneShowAnimationFinish;

    void Play();
    void Play(std::function<void()> callBack);
    void PlayReverse();
    void PlayReverse(std::function<void()> callBack);
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    void Stop();
    void Rewind();

    void awake() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

private:
    void startFrames(bool forward);
    void SetSprite(std::int32_t idx);
    void endRun();
};

}  // namespace gyro
