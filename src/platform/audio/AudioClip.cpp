/*
 * Builds a clip from interleaved samples and works out its length in seconds from its frame count.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Assert.h"

namespace platform {

AudioClip::AudioClip(std::vector<std::int16_t> samples, int frequency, int channels)
    : m_samples(std::move(samples)), m_frequency(frequency), m_channels(channels) {
    GYRO_ASSERT(frequency > 0, "a clip needs a positive sample rate");
    GYRO_ASSERT(channels == 1 || channels == 2, "a clip is mono or stereo");
    // The division drops the remainder: 7 stereo samples make 3 frames, so 6 are kept.
    m_samples.resize(sampleFrames() * static_cast<std::size_t>(m_channels));
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(sampleFrames()) / m_frequency); }

}  // namespace platform
