#pragma once
// A small additive synthesizer for the game's sounds: notes are mixed into a float buffer
// that wraps around its end (so a music track loops without a click) and are rendered to
// 16-bit PCM normalised to a common peak.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class AudioClip;
}

namespace gyro::content {

class SoundSynth {
public:
    static constexpr int kRate = 22050;

    explicit SoundSynth(float seconds);

    // Adds voice(t) for `duration` seconds from `start`; t counts from the note's start.
    // Whatever passes the end of the buffer comes back in at its beginning.
    void add(float start, float duration, const std::function<float(float t)>& voice);

    // The clip, scaled so that its loudest sample is `peak` of full scale. A sound that does
    // not loop fades out over its last 3 ms, so that it never ends on a click.
    std::shared_ptr<platform::AudioClip> render(float peak = 0.8f, bool loops = false) const;

    // Building blocks of a voice.
    static float sine(float freq, float t);
    // A few odd harmonics: hollow, square-like, without the aliasing of a true square.
    static float square(float freq, float t);
    // Harmonics 1..6 at 1/n: bright, brass-like.
    static float saw(float freq, float t);
    // Deterministic white noise in [-1, 1] from a sample index.
    static float noise(std::uint32_t n);
    // Linear attack, then an exponential fall with the given time constant.
    static float pluck(float t, float attack, float decay);
    // Linear attack and release around a flat hold of the given length.
    static float gate(float t, float attack, float hold, float release);
    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float note(int midi);

private:
    std::vector<float> m_buffer;
};

}  // namespace gyro::content
