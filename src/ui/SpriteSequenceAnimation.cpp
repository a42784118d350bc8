/*
 * Steps through a list of sprites by adding up frame time in update. The Play calls and Rewind go
 * through startFrames, which resets frame and timer; update moves mCurFrame by one in the chosen
 * direction and passes it to SetSprite, which decides whether the image changes. A run that leaves
 * the list either wraps round or finishes in endRun.
 */
#include "ui/SpriteSequenceAnimation.h"

#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"

namespace gyro {

void SpriteSequenceAnimation::setFPS(float fps) {
    // The negated comparison also catches NaN, and an infinite rate is refused because its frame
    // would last 0 s.
    if (!(fps > 0.0f) || !std::isfinite(fps)) {
        platform::log::warnf("SpriteSequenceAnimation: frame rate {} refused, keeping {}", fps, fPS);
        return;
    }
    fPS = fps;
    FPSTimes = 1.0f / fps;
}

void SpriteSequenceAnimation::awake() {
    ImageSource = gameObject().getComponent<platform::Image>();
    if (AutoPlay)
        startFrames(true);
    else
        IsPlaying = false;
    // fPS is public and may have been set without setFPS, so the seconds per frame are derived
    // from it again.
    FPSTimes = 1.0f / fPS;
}

void SpriteSequenceAnimation::startFrames(bool forward) {
    mCurFrame = 0;
    mDelta = 0.0f;
    Foward = forward;
    IsPlaying = true;
}

void SpriteSequenceAnimation::Play() { startFrames(true); }

void SpriteSequenceAnimation::Play(std::function<void()> callBack) {
    // The callback stays set after the run, so a later Play without an argument calls it too.
    OnoneShowAnimationFinish = std::move(callBack);
    startFrames(true);
}

void SpriteSequenceAnimation::PlayReverse() { startFrames(false); }

void SpriteSequenceAnimation::PlayReverse(std::function<void()> callBack) {
    OnoneShowAnimationFinish = std::move(callBack);
    startFrames(false);
}

void SpriteSequenceAnimation::Stop() {
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = false;
}

void SpriteSequenceAnimation::Rewind() {
    mCurFrame = 0;
    SetSprite(0);
    startFrames(true);
}

void SpriteSequenceAnimation::update() {
    if (!IsPlaying || FrameCount() == 0) return;
    mDelta += platform::Time::deltaTime();
    if (!(mDelta > FPSTimes)) return;
    // The surplus is dropped and an update moves one frame at most: with frames of 0.033 s and
    // updates of 0.02 s, a step comes at 0.04 s, and a long stall skips no pictures.
    mDelta = 0.0f;
    mCurFrame += Foward ? 1 : -1;
    // When looping over 5 frames, a step forward from 4 gives 5 and wraps to 0, and a step back
    // from 0 gives -1 and wraps to 4.
    if (mCurFrame >= FrameCount()) {
        if (!Loop) return endRun();
        mCurFrame = 0;
    } else if (mCurFrame < 0) {
        if (!Loop) return endRun();
        mCurFrame = FrameCount() - 1;
    }
    SetSprite(mCurFrame);
}

void SpriteSequenceAnimation::endRun() {
    // Cleared before the callback runs, so a callback that calls Play() leaves the animation
    // playing.
    IsPlaying = false;
    if (OnoneShowAnimationFinish) OnoneShowAnimationFinish();
}

void SpriteSequenceAnimation::SetSprite(std::int32_t idx) {
    if (idx == m_showInd) return;
    m_showInd = idx;
    // At 0 the change is drawn and the value becomes 1; at 1 the change is swallowed and it
    // returns to 0. From a fresh start, indices 1, 2, 3, 4 draw only 1 and 3. m_showInd records
    // swallowed indices too, and a repeated index has already returned above without using up a
    // turn.
    if (m_isFlush != 0) {
        m_isFlush = m_isFlush == 1 ? 0 : m_isFlush + 1;
        return;
    }
    m_isFlush = 1;
    platform::Image* image = ImageSource.get();
    if (!image || idx < 0 || idx >= FrameCount()) return;
    image->setOverrideSprite(SpriteFrames[static_cast<std::size_t>(idx)]);
    if (IsSetNitiveSize) image->setNativeSize();
}

void SpriteSequenceAnimation::onCloned(const platform::CloneMap& map) { ImageSource = map.remap(ImageSource); }

}  // namespace gyro
