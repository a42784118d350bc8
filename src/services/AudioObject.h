#pragma once
// A pooled sound player: one object with a sound source. While it is out of the pool it checks
// every frame whether its sound still plays; when not, it reports the end and goes back.

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "services/AudioTypes.h"

namespace Engine {

class AudioObject : public platform::ComponentOf<AudioObject> {
public:
    using Callback = std::function<void(AudioObject&)>;

    AudioObject() = default;
    // A copy finds its own source and has no end callback.
    AudioObject(const AudioObject& other);

    void Init(bool isLoop, const glm::vec3& worldPos);
    void SetAudioClip(std::shared_ptr<const platform::AudioClip> clip);
    // delay 0 plays at once, otherwise after `delay` seconds of game time.
    void Play(float volume, float delay);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);
    // Clears the clip and returns the player to the pool.
    void DestroyData();

    const Callback& CompletelyPlayedDelegate() const { return m_completelyPlayedDelegate; }
    void SetCompletelyPlayedDelegate(Callback cb) { m_completelyPlayedDelegate = std::move(cb); }

    // The object's sound source, looked up on first use; null when the object has none.
    platform::AudioSource* source();

    void update() override;

    int audioType = AUDIOTYPE::COM;

private:
    platform::Ref<platform::AudioSource> m_asAudioSoure;
    bool m_sourceLooked = false;
    Callback m_completelyPlayedDelegate;
};

}  // namespace Engine
