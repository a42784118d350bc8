/*
 * Checks how audio sources start, stop, delay, loop and copy sounds, measured in game time rather
 * than real time. A test makes a speaker with source(), advances the world in small frames with
 * run(), and compares what the source reports with what the shared backend holds for its voice.
 * That backend is global state, so the fixture resets it on both sides of a test to keep voices
 * from leaking into the next. Clip length and the search for a listener are tested apart from
 * playback.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "support/TestWorld.h"

namespace {

using platform::Audio;
using platform::AudioClip;
using platform::AudioSource;

// Makes a mono clip in which every sample is 500. At the default rate one sample lasts a
// millisecond, so 0.5 s gives 500 samples, and 0 s gives an empty clip.
std::shared_ptr<AudioClip> clipOf(float seconds, int rate = 1000) {
    return std::make_shared<AudioClip>(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 500), rate, 1);
}

class AudioSourceTest : public testing_support::TestWorld {
protected:
    AudioSourceTest() { Audio::useBackend(nullptr); }
    ~AudioSourceTest() override { Audio::useBackend(nullptr); }

    // Each call makes a new object, so one test can hold several sources. The world owns them; the
    // reference is good until the object is destroyed. A null clip is accepted.
    AudioSource& source(std::shared_ptr<AudioClip> clip) {
        auto* s = world.createObject("speaker")->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        return *s;
    }
    // Runs frames of 10 ms until `seconds` of game time have passed since now.
    void run(double seconds) {
        // The end is fixed once, from the present time, so calls add up: run(0.6) and then
        // run(0.3) end near 0.9 s. Time moves in whole frames and can overshoot slightly, which is
        // why the tests keep well clear of a sound's exact end.
        const double until = world.time().time + seconds;
        while (world.time().time + 1e-9 < until) frames(1, 0.01f);
    }
};

TEST_F(AudioSourceTest, ClipLengthComesFromFramesAndRate) {
    struct Case {
        std::size_t samples;
        int rate, channels;
        std::size_t frames;
        float seconds;
    };
    // Frames are samples divided by channels, rounded down, and length is frames divided by rate.
    // 11 stereo samples give 5 frames, and 5 / 10 = 0.5 s.
    for (const Case& c : std::vector<Case>{{44100, 44100, 1, 44100, 1.0f},
                                           {44100, 22050, 2, 22050, 1.0f},
                                           {11, 10, 2, 5, 0.5f},  // a half frame is dropped
                                           {0, 8000, 1, 0, 0.0f}}) {
        AudioClip clip(std::vector<std::int16_t>(c.samples, 1), c.rate, c.channels);
        EXPECT_EQ(clip.sampleFrames(), c.frames) << c.samples << " samples";
        // The odd sample is removed from the stored data too: 10 of the 11 remain.
        EXPECT_EQ(clip.samples().size(), c.frames * static_cast<std::size_t>(c.channels));
        EXPECT_FLOAT_EQ(clip.length(), c.seconds);
    }
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthOfGameTime) {
    AudioSource& s = source(clipOf(0.5f));
    s.play();
    run(0.45);
    EXPECT_TRUE(s.isPlaying());
    run(0.1);
    EXPECT_FALSE(s.isPlaying());
    // The backend is asked with the current game time and must no longer count a voice that has
    // run out.
    EXPECT_EQ(Audio::backend().voiceCount(world.time().time), 0u);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    AudioSource& s = source(clipOf(0.2f));
    s.setLoop(true);
    s.play();
    // Ten times the clip's length.
    run(2.0);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingAndStartsLate) {
    AudioSource& s = source(clipOf(0.3f));
    s.playDelayed(0.5f);
    EXPECT_TRUE(s.isPlaying());
    // While the start is pending there is no voice yet, so isPlaying() cannot be judged from the
    // voice alone.
    EXPECT_EQ(s.voice(), platform::AudioBackend::kNoVoice);
    // The sound starts at about 0.5 s, so 0.1 s of its 0.3 s has played by now.
    run(0.6);
    EXPECT_NE(s.voice(), platform::AudioBackend::kNoVoice);
    EXPECT_TRUE(s.isPlaying());
    run(0.3);  // 0.9 s: 0.5 of delay plus 0.3 of sound have passed
    EXPECT_FALSE(s.isPlaying());

    s.playDelayed(0.5f);
    s.stop();  // a stop cancels the pending start
    run(1.0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.voice(), platform::AudioBackend::kNoVoice);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesTheVoice) {
    struct Case {
        float asked, plays;
    };
    // Comparisons with NaN are false, so a plain clamp can let it through; here it has to become
    // 0, while infinity becomes 1.
    for (const Case& c : std::vector<Case>{{5.0f, 1.0f},
                                           {1.0f, 1.0f},
                                           {0.6f, 0.6f},
                                           {0.0f, 0.0f},
                                           {-2.0f, 0.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           {std::numeric_limits<float>::infinity(), 1.0f}}) {
        AudioSource& s = source(clipOf(1.0f));
        s.setVolume(c.asked);
        s.play();
        EXPECT_FLOAT_EQ(s.volume(), c.plays) << "asked " << c.asked;
        // Asks the backend as well, since a volume stored in the source but not passed on would go
        // unheard.
        EXPECT_FLOAT_EQ(Audio::backend().volumeOf(s.voice()), c.plays) << "asked " << c.asked;
        s.setVolume(0.25f);  // while playing
        // No frame has run since the change, so setVolume() must reach the voice directly.
        EXPECT_FLOAT_EQ(Audio::backend().volumeOf(s.voice()), 0.25f);
    }
}

TEST_F(AudioSourceTest, SilenceWithoutAClipOrWithAnEmptyOne) {
    AudioSource& none = source(nullptr);
    none.play();
    EXPECT_FALSE(none.isPlaying());
    AudioSource& empty = source(clipOf(0.0f));
    empty.play();
    EXPECT_FALSE(empty.isPlaying());
    // Neither play() may leave a voice behind in the backend.
    EXPECT_EQ(Audio::backend().voiceCount(world.time().time), 0u);
}

TEST_F(AudioSourceTest, DeactivatingDestroyingOrChangingTheClipStopsTheSound) {
    auto count = [this] { return Audio::backend().voiceCount(world.time().time); };
    AudioSource& a = source(clipOf(5.0f));
    AudioSource& b = source(clipOf(5.0f));
    AudioSource& c = source(clipOf(5.0f));
    a.play();
    b.play();
    c.play();
    ASSERT_EQ(count(), 3u);
    // Deactivating has to silence the source at once, without waiting for a frame.
    a.gameObject().setActive(false);
    EXPECT_FALSE(a.isPlaying());
    platform::destroy(&b.gameObject());
    // Destruction is checked only after a frame; then just the voice of c is left.
    frames(1);
    EXPECT_EQ(count(), 1u);
    // The new clip has the same length and content but is another object, and setting it stops the
    // sound without starting a new one.
    c.setClip(clipOf(5.0f));
    EXPECT_FALSE(c.isPlaying());
    EXPECT_EQ(count(), 0u);
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheSound) {
    AudioSource& s = source(clipOf(5.0f));
    s.setVolume(0.4f);
    s.setLoop(true);
    s.play();
    platform::GameObject* copy = world.instantiate(s.gameObject());
    auto* c = copy->getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    // If the voice id were copied, both sources would report the same sound, and either could stop
    // it.
    EXPECT_FALSE(c->isPlaying());
    EXPECT_FLOAT_EQ(c->volume(), 0.4f);
    EXPECT_TRUE(c->loop());
    // The clip is shared, not duplicated.
    EXPECT_EQ(c->clip(), s.clip());
    platform::destroy(copy);
    frames(1);
    EXPECT_TRUE(s.isPlaying());  // the copy's end does not end the original's sound
}

TEST_F(AudioSourceTest, ListenerIsTheFirstActiveOne) {
    EXPECT_EQ(platform::AudioListener::find(world), nullptr);
    auto* hidden = world.createObject("hidden")->addComponent<platform::AudioListener>();
    hidden->gameObject().setActive(false);
    auto* cam = world.createObject("camera")->addComponent<platform::AudioListener>();
    // The inactive listener was created first and is passed over.
    EXPECT_EQ(platform::AudioListener::find(world), cam);
}

}  // namespace
