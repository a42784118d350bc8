#pragma once
// Sound without a device: a voice plays for its clip's length of game time (forever when
// looping), so tests and --headless runs see the same playing / finished states as a device.

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace platform {

class HeadlessAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "headless"; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, double gameTime) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice, double gameTime) override;
    void setVolume(VoiceId voice, float volume) override;
    float volumeOf(VoiceId voice) const override;
    std::size_t voiceCount(double gameTime) override;

private:
    struct Voice {
        double start;
        double length;
        float volume;
        bool loop;
    };
    static bool finished(const Voice& v, double gameTime) { return !v.loop && gameTime - v.start >= v.length; }
    std::unordered_map<VoiceId, Voice> m_voices;
};

}  // namespace platform
