// The SDL2_mixer backend on SDL's dummy driver (the test environment sets SDL_AUDIODRIVER).

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "support/TestWorld.h"

namespace {

using platform::AudioBackend;
using platform::AudioClip;
using platform::MixerAudioBackend;

// Makes a square wave that changes sign every 20 samples. The index runs over interleaved samples,
// so a mono tone repeats every 40 frames and a stereo one every 20. Frames are rounded down before
// multiplying by the channels, so the data never ends in half a frame.
std::shared_ptr<AudioClip> tone(float seconds, int rate, int channels) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>((i % 40) < 20 ? 3000 : -3000);
    return std::make_shared<AudioClip>(std::move(s), rate, channels);
}

class MixerBackendTest : public testing_support::TestWorld {
protected:
    // Skips unless the dummy driver is chosen, so the tests don't open a real sound device. After
    // a skip or a failed open the test body does not run, so the bodies use m_backend without a
    // null check.
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
        std::string why;
        m_backend = MixerAudioBackend::open(&why);
        ASSERT_NE(m_backend, nullptr) << why;
    }
    // Owned here, except in SourcesPlayThroughIt, which hands it over to Audio.
    std::unique_ptr<MixerAudioBackend> m_backend;
};

TEST_F(MixerBackendTest, EveryVoiceHasItsOwnChannelAndChannelsGrowWhenNeeded) {
    auto clip = tone(5.0f, 22050, 1);
    std::vector<AudioBackend::VoiceId> voices;
    const int wanted = MixerAudioBackend::kInitialChannels + 6;  // more than the first allocation
    // Five seconds is long enough that no voice should end in real time while they are being
    // counted.
    for (int i = 0; i < wanted; ++i) voices.push_back(m_backend->start(clip, 1.0f, false, 0.0));
    for (auto v : voices) EXPECT_NE(v, AudioBackend::kNoVoice);
    EXPECT_GE(m_backend->channelCount(), wanted);
    EXPECT_EQ(m_backend->voiceCount(0.0), static_cast<std::size_t>(wanted));
    for (auto v : voices) EXPECT_TRUE(m_backend->isPlaying(v, 0.0));
    m_backend->stop(voices.front());
    EXPECT_FALSE(m_backend->isPlaying(voices.front(), 0.0));
    EXPECT_EQ(m_backend->voiceCount(0.0), static_cast<std::size_t>(wanted - 1));
}

TEST_F(MixerBackendTest, VolumesAreKeptPerVoice) {
    auto clip = tone(5.0f, 44100, 2);
    auto loud = m_backend->start(clip, 1.0f, true, 0.0);
    auto soft = m_backend->start(clip, 0.5f, true, 0.0);
    // SDL_mixer keeps volume as a whole number from 0 to 128, so a value can come back off by up
    // to one step.
    EXPECT_NEAR(m_backend->volumeOf(loud), 1.0f, 1.0f / 128);
    EXPECT_NEAR(m_backend->volumeOf(soft), 0.5f, 1.0f / 128);
    m_backend->setVolume(soft, 0.0f);
    EXPECT_NEAR(m_backend->volumeOf(soft), 0.0f, 1.0f / 128);
    // Silencing one voice must leave the other as it was, even though both play the same clip.
    EXPECT_NEAR(m_backend->volumeOf(loud), 1.0f, 1.0f / 128);
}

TEST_F(MixerBackendTest, AShortClipEndsAndFreesItsChannelForTheNextVoice) {
    // 0.05 s at 22050 Hz is 1102 samples, about 50 ms of sound.
    auto clip = tone(0.05f, 22050, 1);
    auto v = m_backend->start(clip, 1.0f, false, 0.0);
    ASSERT_TRUE(m_backend->isPlaying(v, 0.0));
    // The dummy device consumes sound in real time; give it ample time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The time passed in stays 0.0 throughout, so this backend's answer follows the device and not
    // game time. The deadline keeps a sound that never ends from hanging the test.
    while (m_backend->isPlaying(v, 0.0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(m_backend->isPlaying(v, 0.0));
    auto next = m_backend->start(clip, 1.0f, false, 0.0);
    // Ids must not be reused even when a channel is, or a holder of the old id could control the
    // new sound.
    EXPECT_NE(next, v);
    EXPECT_TRUE(m_backend->isPlaying(next, 0.0));
    EXPECT_FALSE(m_backend->isPlaying(v, 0.0));  // the old id never takes over the reused channel
}

TEST_F(MixerBackendTest, SourcesPlayThroughIt) {
    // Kept because ownership moves to Audio on the next line; it is good only while Audio holds
    // this backend.
    auto* raw = m_backend.get();
    platform::Audio::useBackend(std::move(m_backend));
    auto* s = world.createObject("speaker")->addComponent<platform::AudioSource>();
    s->setClip(tone(2.0f, 22050, 1));
    s->setVolume(5.0f);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // The 5.0 asked for has been clamped to 1 on its way to the mixer.
    EXPECT_NEAR(raw->volumeOf(s->voice()), 1.0f, 1.0f / 128);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    // This fixture does not reset Audio by itself, so the test must do so, or later tests would
    // inherit the backend. `raw` must not be used after this.
    platform::Audio::useBackend(nullptr);
}

// Needs no fixture, so it runs even where the dummy driver is not set.
TEST(MixerBackendOpen, AnUnknownDriverGivesNoBackendAndAReason) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv() may invalidate the text `old` points to; from then on `old` only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string why;
    auto backend = MixerAudioBackend::open(&why);
    // The environment is restored before the checks, so that later tests find their driver again
    // whatever the outcome. A variable that was unset is removed, not left empty.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend, nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
