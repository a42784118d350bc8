#pragma once
// Sound volumes and the preference key names of the sound settings. The volumes are fixed
// when the program starts; nothing reads or writes a preference under the keys.

namespace gyro {

struct GameSet {
    // Volume of the music player. Players clamp to 0..1, so this plays at full volume.
    static inline float m_gameMusicVolume = 5.0f;
    // Volume of every effect, and the effect switch: 0 or less plays no effects.
    static inline float m_toggleMusicEffect = 1.0f;
    static inline float m_toggleMusicBG = 1.0f;

    static constexpr const char* m_Key_MusicVolume = "key_musicvolume";
    static constexpr const char* m_Key_MusicEffectVolume = "key_musiceffectvolume";
    static constexpr const char* m_Key_MusicBG = "key_musicbg";
    static constexpr const char* m_Key_MusicEffect = "key_musiceffect";
    static constexpr const char* m_Key_Last_Weapon = "key_lastweapon";
};

}  // namespace gyro
