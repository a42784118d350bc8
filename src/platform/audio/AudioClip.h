#pragma once
// A sound: interleaved signed 16-bit PCM at a sample rate, mono or stereo.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/resources/Asset.h"

namespace platform {

class AudioClip final : public Asset {
public:
    // A sample count that is not a whole number of frames is cut to whole frames.
    AudioClip(std::vector<std::int16_t> samples, int frequency, int channels);

    const std::vector<std::int16_t>& samples() const { return m_samples; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    std::size_t sampleFrames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    // Seconds.
    float length() const;

private:
    std::vector<std::int16_t> m_samples;
    int m_frequency;
    int m_channels;
};

}  // namespace platform
