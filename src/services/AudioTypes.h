#pragma once
// The kinds of sound and one entry of the controller's clip caches.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class AudioClip;
}

namespace Engine {

// The kind of a sound; stored and passed as a plain int32.
struct AUDIOTYPE {
    enum : std::int32_t {
        BGM = 1,   // music
        COM = 2,   // common effect
        UI = 3,    // interface sound
        LOOP = 4,  // looping effect
    };
};

struct EAudioClip {
    std::string m_strID;                                     // the file name
    std::shared_ptr<const platform::AudioClip> m_audioData;  // null when the resource was missing
    // Whole seconds since 1970 of the entry's creation or its last play. 64 bits, so the
    // cache keeps working past 2038.
    std::int64_t m_iLastPlayTime = 0;
};

}  // namespace Engine
