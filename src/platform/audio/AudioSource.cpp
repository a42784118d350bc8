/*
 * Drives at most one backend voice per source, with a named invoke standing in for it while a
 * delayed start is pending. Both ways of starting go through stop() first, so a new start replaces
 * the current sound or delay.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {
constexpr const char* kDelayedPlay = "AudioSource.playDelayed";
}

// m_voice stays kNoVoice in the copy, so stopping the copy cannot silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), m_clip(other.m_clip), m_volume(other.m_volume), m_loop(other.m_loop) {}

double AudioSource::gameTime() const { return gameObject().world().time().time; }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != m_clip) stop();
    m_clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (m_voice != AudioBackend::kNoVoice) Audio::backend().setVolume(m_voice, m_volume);
}

void AudioSource::play() {
    stop();
    if (!m_clip) return;
    m_voice = Audio::backend().start(m_clip, m_volume, m_loop, gameTime());
}

void AudioSource::playDelayed(float seconds) {
    // Written as a negation so that NaN, like zero and negatives, plays at once.
    if (!(seconds > 0.0f)) {
        play();
        return;
    }
    stop();
    if (!m_clip) return;
    invoke(kDelayedPlay, seconds, [this] { play(); });
}

void AudioSource::stop() {
    // Comes before the voice check because a pending delayed play has no voice yet.
    if (isInvoking(kDelayedPlay)) cancelInvoke(kDelayedPlay);
    if (m_voice == AudioBackend::kNoVoice) return;
    Audio::backend().stop(m_voice);
    m_voice = AudioBackend::kNoVoice;
}

bool AudioSource::isPlaying() const {
    if (isInvoking(kDelayedPlay)) return true;
    return m_voice != AudioBackend::kNoVoice && Audio::backend().isPlaying(m_voice, gameTime());
}

}  // namespace platform
