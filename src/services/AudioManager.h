#pragma once
// What the game calls for sound: applies the sound switch and the volumes of GameSet and
// names sounds by file name under "Audio/". Every play may be refused (null); callers need
// not look at the result.

#include <any>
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
    // The player's music and effects volumes (0..1, from the settings), scaling GameSet's.
    static inline float m_musicLevel = 1.0f;
    static inline float m_effectsLevel = 1.0f;

    // What music and effects play at: GameSet's volume (a player plays at most 1) times the
    // player's level. An effects level of 0 plays no effects, as an effect volume of 0 does.
    static float musicVolume();
    static float effectsVolume();
    // Takes the volumes of the settings now and at each change of them, also into what plays.
    static void followSettings();
    static void onSettingsChanged(const std::any& data);

    // Starts the music `name` (looping, at the music volume); the same name again keeps the
    // player that is there, restarting it when it stopped.
    static Engine::AudioObject* PlayBGM(const std::string& name);
    static void StopBGM();
    // The current music player, or null.
    static Engine::AudioObject* BgmAudio();

    static Engine::AudioObject* PlayEffectAudio(const std::string& name, bool loop, bool isSignle);
    // Volume is not applied: every effect plays at effectsVolume().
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
