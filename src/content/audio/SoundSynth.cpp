/*
 * Sounds are mixed by addition into one mono float buffer and then converted to 16-bit samples.
 * The constructor fixes the length, add sums each voice into the buffer sample by sample, and
 * render measures the loudest sample and scales to it without changing the buffer. Levels inside
 * voices therefore matter only relative to each other. The static functions keep no state; a voice
 * multiplies a wave by an envelope, both taken at the note's own time.
 */
#include "content/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace gyro::content {

SoundSynth::SoundSynth(float seconds) : m_buffer(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f) {}

void SoundSynth::add(float start, float duration, const std::function<float(float)>& voice) {
    if (m_buffer.empty()) return;
    const long first = std::lround(start * kRate);
    const long count = std::lround(duration * kRate);
    const long size = static_cast<long>(m_buffer.size());
    for (long i = 0; i < count; ++i) {
        // The second modulo also brings negative positions into range: with 1764 samples, position
        // 1764 becomes 0 and -1 becomes 1763.
        const long at = ((first + i) % size + size) % size;
        m_buffer[static_cast<std::size_t>(at)] += voice(static_cast<float>(i) / kRate);
    }
}

std::shared_ptr<platform::AudioClip> SoundSynth::render(float peak, bool loops) const {
    float loudest = 0.0f;
    for (float s : m_buffer) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer gets scale 0 instead of a division by zero. A loudest sample of 2.0 at peak
    // 0.8 gives about 13107.
    const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> pcm(m_buffer.size());
    for (std::size_t i = 0; i < m_buffer.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(m_buffer[i] * scale, -32767.0f, 32767.0f)));
    // Integer arithmetic gives 66 samples at 22050 Hz, or the whole clip if it is shorter.
    const std::size_t fade = loops ? 0 : std::min(pcm.size(), static_cast<std::size_t>(kRate * 3 / 1000));
    for (std::size_t k = 0; k < fade; ++k) {
        // k runs backwards from the end, so the last sample becomes exactly 0.
        auto& s = pcm[pcm.size() - 1 - k];
        s = static_cast<std::int16_t>(s * static_cast<float>(k) / static_cast<float>(fade));
    }
    return std::make_shared<platform::AudioClip>(std::move(pcm), kRate, 1);
}

float SoundSynth::sine(float freq, float t) { return std::sin(2.0f * std::numbers::pi_v<float> * freq * t); }

float SoundSynth::square(float freq, float t) {
    float v = 0.0f;
    for (int k = 1; k <= 7; k += 2) v += sine(freq * static_cast<float>(k), t) / static_cast<float>(k);
    return v;
}

float SoundSynth::saw(float freq, float t) {
    float v = 0.0f;
    for (int k = 1; k <= 6; ++k) v += sine(freq * static_cast<float>(k), t) / static_cast<float>(k);
    return v;
}

float SoundSynth::noise(std::uint32_t n) {
    // Unsigned arithmetic wraps by definition, so the same index gives the same value.
    n = (n << 13U) ^ n;
    const std::uint32_t m = (n * (n * n * 15731U + 789221U) + 1376312589U) & 0x7fffffffU;
    return 1.0f - static_cast<float>(m) / 1073741824.0f;
}

float SoundSynth::pluck(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// With attack 0.3, hold 1.2 and release 0.45 the level reaches zero at 1.95 s. A zero attack skips
// the first division.
float SoundSynth::gate(float t, float attack, float hold, float release) {
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0f;
    return std::max(0.0f, 1.0f - (t - attack - hold) / release);
}

float SoundSynth::note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

}  // namespace gyro::content
