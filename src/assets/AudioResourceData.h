#pragma once
// One row of a sound configuration table: id, clip resource path, sound kind, start delay.

#include <cstdint>
#include <string>

namespace Engine {

class ReadCsvTools;

struct AudioResourceData {
    std::string m_strID;            // names the cache entry and the player
    std::string m_strResourcePath;  // passed to the clip loader
    std::int32_t m_iType = 0;       // AUDIOTYPE: 1 music, 2 effect, 3 interface, 4 looping effect
    float m_fDelay = 0.0f;          // seconds from the play to the sound
    float m_fVolume = 1.0f;         // the volume of the last play

    AudioResourceData() = default;
    // Reads data row `col` by the columns "UniqueID", "ResourcePath", "AudioType" and
    // "DelayPlay". A number cell that does not read as a whole number throws
    // std::invalid_argument (std::out_of_range when too large).
    AudioResourceData(const ReadCsvTools& data, std::int32_t col);
};

}  // namespace Engine
