#pragma once
// Where sound goes. One backend serves the process (Audio::backend()); sources hold voice ids.
// Every call names the caller's game time, which a backend without a device measures by.
// Ids are never reused, so an id from an earlier backend simply reads as not playing.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioClip;

class AudioBackend {
public:
    using VoiceId = std::uint64_t;  // 0: no voice
    static constexpr VoiceId kNoVoice = 0;

    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;

    // Starts the clip at once; kNoVoice when it cannot play (empty clip, device full).
    // The volume is already in 0..1.
    virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, double gameTime) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice, double gameTime) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // The volume a voice plays at; negative for a voice that is not playing.
    virtual float volumeOf(VoiceId voice) const = 0;
    // Voices started and not yet stopped or finished.
    virtual std::size_t voiceCount(double gameTime) = 0;

protected:
    static VoiceId nextVoiceId();
};

// The process's backend: the headless one until another is chosen at start-up.
class Audio {
public:
    static AudioBackend& backend();
    // Replaces the backend (null: back to a fresh headless one); the old one is closed.
    static void useBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace platform
