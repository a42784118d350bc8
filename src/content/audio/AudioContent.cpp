// The game's sounds, synthesized, under "Audio/<name>", and the sound-player template.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "content/audio/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "services/AudioObject.h"

namespace gyro::content {
namespace {

using S = SoundSynth;

// Sine whose pitch glides linearly from f0 to f1 over d seconds (phase-continuous).
float glide(float f0, float f1, float d, float t) {
    const float u = std::min(t, d);
    const float phase = f0 * u + (f1 - f0) * u * u / (2.0f * d) + f1 * (t - u);
    return std::sin(2.0f * std::numbers::pi_v<float> * phase);
}

// A bell: a fundamental with the inharmonic partials that make a chime ring.
float bell(float f, float t) {
    return S::sine(f, t) + 0.35f * S::sine(f * 2.76f, t) * std::exp(-t / 0.12f) +
           0.15f * S::sine(f * 5.4f, t) * std::exp(-t / 0.06f);
}

// Background music: 8 s, 120 beats a minute, C - Am - F - G, bass, arpeggio, kick and
// hi-hat. Loops seamlessly (tails wrap into the start).
std::shared_ptr<platform::AudioClip> bgm() {
    constexpr float beat = 0.5f;
    S s(16 * beat);
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& ch = chords[static_cast<std::size_t>(bar)];
        const float barStart = static_cast<float>(bar) * 4 * beat;
        const float root = S::note(ch[0] - 24);
        for (int b = 0; b < 4; ++b) {
            const float at = barStart + static_cast<float>(b) * beat;
            s.add(at, beat,
                  [root](float t) { return 0.55f * (S::sine(root, t) + 0.3f * S::square(root, t)) * S::pluck(t, 0.01f, 0.22f); });
            if (b % 2 == 0)  // kick: a fast downward glide
                s.add(at, 0.18f, [](float t) { return 0.9f * glide(130.0f, 45.0f, 0.12f, t) * S::pluck(t, 0.002f, 0.06f); });
            s.add(at + beat / 2, 0.05f, [at](float t) {  // hi-hat on the off-beat
                const auto n = static_cast<std::uint32_t>((at + t) * S::kRate);
                return 0.12f * S::noise(n) * S::pluck(t, 0.001f, 0.012f);
            });
        }
        // Eighth-note arpeggio an octave up: 1 3 5 3' 1' 5 3 5.
        const std::array<int, 8> order{0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 8; ++i) {
            const int midi = ch[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] + 12 + (i == 3 || i == 4 ? 12 : 0);
            const float f = S::note(midi);
            s.add(barStart + static_cast<float>(i) * beat / 2, 0.45f,
                  [f](float t) { return 0.28f * (S::sine(f, t) + 0.2f * S::sine(2 * f, t)) * S::pluck(t, 0.005f, 0.12f); });
        }
        // A soft pad holding the chord.
        for (int m : ch) {
            const float f = S::note(m);
            s.add(barStart, 4 * beat, [f](float t) { return 0.08f * S::saw(f, t) * S::gate(t, 0.3f, 1.2f, 0.45f); });
        }
    }
    return s.render(0.7f, true);
}

// A finger tap: a tick of noise over a short high ping.
std::shared_ptr<platform::AudioClip> buttonTap() {
    S s(0.06f);
    s.add(0.0f, 0.06f, [](float t) {
        const auto n = static_cast<std::uint32_t>(t * S::kRate);
        return 0.6f * S::noise(n) * S::pluck(t, 0.0005f, 0.004f) + S::sine(1550.0f, t) * S::pluck(t, 0.001f, 0.012f);
    });
    return s.render();
}

// A plain button click: a hollow blip that drops a little in pitch.
std::shared_ptr<platform::AudioClip> button() {
    S s(0.08f);
    s.add(0.0f, 0.08f, [](float t) { return S::square(660.0f - 1500.0f * t, t) * S::pluck(t, 0.002f, 0.02f); });
    return s.render();
}

// Opening pop: a rising glide.
std::shared_ptr<platform::AudioClip> b01() {
    S s(0.1f);
    s.add(0.0f, 0.1f, [](float t) { return glide(420.0f, 950.0f, 0.07f, t) * S::gate(t, 0.004f, 0.05f, 0.045f); });
    return s.render();
}

// Closing pop: a falling glide.
std::shared_ptr<platform::AudioClip> b02() {
    S s(0.12f);
    s.add(0.0f, 0.12f, [](float t) { return glide(950.0f, 340.0f, 0.09f, t) * S::gate(t, 0.004f, 0.06f, 0.055f); });
    return s.render();
}

// A reward chime: a rising major arpeggio of bells (E6 G#6 B6 E7).
std::shared_ptr<platform::AudioClip> rewarded() {
    S s(1.1f);
    const std::array<int, 4> notes{88, 92, 95, 100};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float f = S::note(notes[i]);
        s.add(0.08f * static_cast<float>(i), 1.1f - 0.08f * static_cast<float>(i),
              [f](float t) { return bell(f, t) * S::pluck(t, 0.003f, 0.28f) * S::gate(t, 0.0f, 0.7f, 0.08f); });
    }
    return s.render();
}

// A level-up fanfare: three brass pickups (G4 C5 E5) into a held C major chord with vibrato.
std::shared_ptr<platform::AudioClip> levelComplete() {
    S s(1.9f);
    const std::array<int, 3> pickup{67, 72, 76};
    for (std::size_t i = 0; i < pickup.size(); ++i) {
        const float f = S::note(pickup[i]);
        s.add(0.14f * static_cast<float>(i), 0.13f, [f](float t) { return S::saw(f, t) * S::gate(t, 0.01f, 0.09f, 0.03f); });
    }
    for (int m : {72, 76, 79, 84}) {
        const float f = S::note(m);
        s.add(0.42f, 1.45f, [f](float t) {
            const float vibrato =
                1.0f + 0.006f * std::sin(2.0f * std::numbers::pi_v<float> * 5.5f * t) * std::min(1.0f, t / 0.4f);
            return 0.55f * S::saw(f * vibrato, t) * S::gate(t, 0.03f, 0.9f, 0.5f);
        });
    }
    return s.render();
}

// A countdown beep: a steady 880 Hz tone with clean edges.
std::shared_ptr<platform::AudioClip> countDown() {
    S s(0.2f);
    s.add(0.0f, 0.2f,
          [](float t) { return (S::sine(880.0f, t) + 0.15f * S::sine(2640.0f, t)) * S::gate(t, 0.005f, 0.17f, 0.02f); });
    return s.render();
}

void clip(const char* name, std::shared_ptr<platform::AudioClip> (*make)()) {
    const std::string path = std::string("Audio/") + name;
    platform::Resources::registerAsset(path, [make, path]() -> std::shared_ptr<platform::Asset> {
        auto c = make();
        c->setAssetPath(path);
        return c;
    });
}

const platform::ContentRegistrar reg{[] {
    clip("bgm", bgm);
    clip("ButtonTAp", buttonTap);
    clip("button", button);
    clip("B01", b01);
    clip("B02", b02);
    clip("rewarded", rewarded);
    clip("LevelComplete", levelComplete);
    clip("CountDown", countDown);
    platform::Resources::registerPrefab("Audio/GameAudio", [](platform::GameObject& root) {
        root.addComponent<platform::AudioSource>();
        root.addComponent<Engine::AudioObject>();
    });
}};

}  // namespace
}  // namespace gyro::content
