#pragma once
// A sound source on a scene object: clip, volume (0..1), loop, play, delayed play, stop.
// It plays through the process's backend; disabling or destroying it stops its sound.
// The loop flag is taken when a play starts.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace platform {

class AudioClip;

class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the settings, never the sound that is playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // A different clip stops the sound of the old one.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return m_volume; }
    // Clamped to 0..1 (NaN counts as 0); applies to a sound already playing.
    void setVolume(float volume);
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // Starts the clip from its beginning (restarting a sound already playing). No clip: silence.
    void play();
    // Plays after `seconds` of game time; the source counts as playing from the call on.
    void playDelayed(float seconds);
    void stop();
    bool isPlaying() const;

    // The backend's voice of the current sound (kNoVoice when none).
    AudioBackend::VoiceId voice() const { return m_voice; }

    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    double gameTime() const;

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    AudioBackend::VoiceId m_voice = AudioBackend::kNoVoice;
};

}  // namespace platform
