/*
 * Drives one sound source through a play and hands the player back when the sound is over. Stop()
 * only silences the source; the next update() sees that nothing plays, reports the end and calls
 * DestroyData().
 */
#include "services/AudioObject.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "services/AudioController.h"

namespace Engine {

AudioObject::AudioObject(const AudioObject& other) : platform::ComponentOf<AudioObject>(other), audioType(other.audioType) {}

platform::AudioSource* AudioObject::source() {
    // While the handle is empty each call looks again, so a source added later is still found.
    if (!m_sourceLooked || !m_asAudioSoure) {
        m_asAudioSoure = gameObject().getComponent<platform::AudioSource>();
        m_sourceLooked = true;
    }
    return m_asAudioSoure.get();
}

void AudioObject::Init(bool isLoop, const glm::vec3& worldPos) {
    if (auto* s = source()) s->setLoop(isLoop);
    transform().setPosition(worldPos);
}

void AudioObject::SetAudioClip(std::shared_ptr<const platform::AudioClip> clip) {
    auto* s = source();
    if (!s) {
        platform::log::error("m_asAudioSoure is null!");
        return;
    }
    s->setClip(std::move(clip));
}

void AudioObject::Play(float volume, float delay) {
    auto* s = source();
    if (!s) return;
    // Set before the start, so a reused player does not begin at its previous sound's volume.
    s->setVolume(volume);
    if (delay == 0.0f)
        s->play();
    else
        s->playDelayed(delay);
}

void AudioObject::Stop() {
    if (auto* s = source(); s && s->isPlaying()) s->stop();
}

bool AudioObject::IsPlaying() const {
    auto* s = const_cast<AudioObject*>(this)->source();
    return s && s->isPlaying();
}

void AudioObject::SetVolume(float volume) {
    if (auto* s = source()) s->setVolume(volume);
}

void AudioObject::DestroyData() {
    if (auto* s = source()) s->setClip(nullptr);
    // Also without a source: a player that never went back would stay out of the pool and
    // be checked every frame for ever.
    AudioController::Instance().ReturnToPool(*this);
}

void AudioObject::update() {
    if (IsPlaying()) return;
    // Called before the clip is cleared. A callback that restarts this player does not keep it out
    // of the pool.
    if (m_completelyPlayedDelegate) m_completelyPlayedDelegate(*this);
    DestroyData();
}

}  // namespace Engine
