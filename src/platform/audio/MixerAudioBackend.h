#pragma once
// Real sound through SDL2_mixer: every playing voice has a mixer channel of its own. Clips are
// converted to the device's format on first play and kept while the backend lives.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

class MixerAudioBackend final : public AudioBackend {
public:
    // Room for 21 players of one sound plus the music and the other effects; more channels
    // are added when they run out, up to kMaxChannels.
    static constexpr int kInitialChannels = 64;
    static constexpr int kMaxChannels = 512;

    // Opens the sound device (SDL_AUDIODRIVER chooses the driver); null, with the reason in
    // *error, when none opens.
    static std::unique_ptr<MixerAudioBackend> open(std::string* error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string name() const override { return "SDL2_mixer (" + m_driver + ")"; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, double gameTime) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice, double gameTime) override;
    void setVolume(VoiceId voice, float volume) override;
    float volumeOf(VoiceId voice) const override;
    std::size_t voiceCount(double gameTime) override;

    int channelCount() const { return static_cast<int>(m_channelVoice.size()); }

private:
    MixerAudioBackend(int frequency, unsigned short format, int channels, std::string driver);

    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // kept so the key's address is never reused
        Mix_Chunk* chunk = nullptr;
        unsigned char* buffer = nullptr;
    };
    struct Voice {
        int channel;
        float volume;
    };

    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    void freeChunk(Chunk& c);
    int freeChannel();  // a channel not playing, adding channels when all are busy
    bool owns(VoiceId voice, const Voice& v) const;

    int m_frequency;
    unsigned short m_format;
    int m_channels;
    std::string m_driver;
    std::unordered_map<const AudioClip*, Chunk> m_chunks;
    std::vector<VoiceId> m_channelVoice;  // the voice each mixer channel was last given to
    std::unordered_map<VoiceId, Voice> m_voices;
};

}  // namespace platform
