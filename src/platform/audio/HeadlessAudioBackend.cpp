/*
 * Simulates playback by bookkeeping alone: start() records the game time and the clip's length,
 * and later queries compare the time they are given with those. Nothing runs in between, so a
 * voice that has run out stays in m_voices until isPlaying() or voiceCount() drops it, or stop()
 * removes it.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace platform {

AudioBackend::VoiceId HeadlessAudioBackend::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                                  double gameTime) {
    if (!clip || clip->sampleFrames() == 0) return kNoVoice;
    const VoiceId id = nextVoiceId();
    m_voices.emplace(id, Voice{gameTime, static_cast<double>(clip->length()), volume, loop});
    return id;
}

// An unknown id is ignored, as erasing an absent key does nothing.
void HeadlessAudioBackend::stop(VoiceId voice) { m_voices.erase(voice); }

bool HeadlessAudioBackend::isPlaying(VoiceId voice, double gameTime) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    // A 2-second clip started at 10.0 is finished from 12.0 on.
    if (finished(it->second, gameTime)) {
        m_voices.erase(it);
        return false;
    }
    return true;
}

void HeadlessAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}

float HeadlessAudioBackend::volumeOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? -1.0f : it->second.volume;
}

std::size_t HeadlessAudioBackend::voiceCount(double gameTime) {
    std::erase_if(m_voices, [gameTime](const auto& kv) { return finished(kv.second, gameTime); });
    return m_voices.size();
}

}  // namespace platform
