#pragma once
// What the game calls for sound: applies the sound switch and the volumes of GameSet and
// names sounds by file name under "Audio/". Every play may be refused (null); callers need
// not look at the result.

#include <string>

#include "platform/core/Object.h"
#include "services/AudioObject.h"

namespace Engine {
struct AudioResourceData;
}

namespace gyro {

class AudioManager {
public:
    static constexpr const char* kAudioPath = "Audio/";

    // The sound switch: true means sound is off. It gates new plays only.
    static inline bool m_isStop = false;

    // Starts the music `name` (looping, at the music volume); the same name again keeps the
    // player that is there, restarting it when it stopped.
    static Engine::AudioObject* PlayBGM(const std::string& name);
    static void StopBGM();
    // The current music player, or null.
    static Engine::AudioObject* BgmAudio();

    static Engine::AudioObject* PlayEffectAudio(const std::string& name, bool loop, bool isSignle);
    // Volume is not applied: every effect plays at GameSet::m_toggleMusicEffect.
    static Engine::AudioObject* PlayEffectAudio(const std::string& name, bool loop, float Volume, bool isSignle);
    // Not looped, not exclusive, cached with the effects.
    static Engine::AudioObject* PlayLoopAudio(const std::string& name);
    static void StopAudio(const std::string& name);

    // Sounds from rows of a sound configuration table (defined beside the clip loader, in
    // assets/ConfiguredSound.cpp). A play is refused while the sound switch is off and plays
    // at the music volume; every play adds a player named after the row's id.
    static void PlayAudio(Engine::AudioResourceData& audio);
    // Stops the first playing player named after the row's id.
    static void StopAudio(const Engine::AudioResourceData& audio);
    static bool IsPlaying(const Engine::AudioResourceData& audio);

    static void SetBGMVolume(float volume);
    static void SetEffectVolum(float volum);

private:
    static bool effectsGated();
    static inline platform::Ref<Engine::AudioObject> m_bgmAudio;
};

}  // namespace gyro
