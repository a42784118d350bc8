/*
 * Checks the layer that decides whether and how loudly a sound plays: the sound switch, the
 * volumes and the single music player. Calls go through the static functions of AudioManager, and
 * the results are read from the player's source, the controller's list and the backend's voices.
 * The manager remembers its music player between calls, so several tests make that memory out of
 * date and check that it is not trusted. The switch and volumes are statics that the fixture
 * resets.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/prefs/Prefs.h"
#include "services/AudioFixture.h"
#include "services/SettingsService.h"
#include "support/GameData.h"

namespace {

using gyro::AudioManager;
using gyro::GameSet;

class AudioManagerTest : public audio_test::AudioFixture {};

TEST_F(AudioManagerTest, TheSoundSwitchAndTheEffectVolumeGateNewPlays) {
    struct Case {
        bool soundOff;
        float effectVolume;
        bool musicPlays, effectsPlay;
    };
    // The switch refuses both music and effects. An effect volume of 0 or below refuses effects
    // only, so music still starts in the third and fourth rows.
    for (const Case& c : std::vector<Case>{{false, 1.0f, true, true},
                                           {true, 1.0f, false, false},
                                           {false, 0.0f, true, false},
                                           {false, -1.0f, true, false},
                                           {true, 0.0f, false, false}}) {
        SCOPED_TRACE(testing::Message() << "off " << c.soundOff << " effect volume " << c.effectVolume);
        AudioManager::m_isStop = c.soundOff;
        GameSet::m_toggleMusicEffect = c.effectVolume;
        EXPECT_EQ(AudioManager::PlayBGM("music") != nullptr, c.musicPlays);
        EXPECT_EQ(AudioManager::PlayEffectAudio("tap", false, false) != nullptr, c.effectsPlay);
        EXPECT_EQ(AudioManager::PlayEffectAudio("tap", false, 0.6f, false) != nullptr, c.effectsPlay);
        EXPECT_EQ(AudioManager::PlayLoopAudio("tap") != nullptr, c.effectsPlay);
        // With everything allowed there is one music voice and one for each of the three effect
        // calls, 4 in all.
        EXPECT_EQ(voices(), (c.musicPlays ? 1u : 0u) + (c.effectsPlay ? 3u : 0u));
        // The switch is turned back on and both names are stopped, so the next row starts from
        // silence; the assertion ends the test if a voice is left over.
        AudioManager::m_isStop = false;
        AudioManager::StopBGM();
        controller().Stop("tap");
        ASSERT_EQ(voices(), 0u);
    }
}

TEST_F(AudioManagerTest, SwitchingSoundOffLeavesWhatPlaysPlaying) {
    auto* music = AudioManager::PlayBGM("music");
    ASSERT_NE(music, nullptr);
    // The switch is looked at when a play starts, so music already running goes on and is still
    // known as the current music.
    AudioManager::m_isStop = true;
    frames(30);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(AudioManager::BgmAudio(), music);
}

TEST_F(AudioManagerTest, MusicAndEffectsPlayAtTheirSettingsClampedToFullVolume) {
    auto* music = AudioManager::PlayBGM("music");
    ASSERT_NE(music, nullptr);
    // The configured 5.0 is limited to full volume, both on the source and in the voice the
    // backend plays.
    EXPECT_FLOAT_EQ(music->source()->volume(), 1.0f);  // 5.0 configured
    EXPECT_FLOAT_EQ(platform::Audio::backend().volumeOf(music->source()->voice()), 1.0f);
    EXPECT_TRUE(music->source()->loop());

    GameSet::m_toggleMusicEffect = 0.8f;
    auto* effect = AudioManager::PlayEffectAudio("tap", false, 0.6f, false);
    ASSERT_NE(effect, nullptr);
    // The effect volume setting decides the loudness; the 0.6 passed to this overload does not.
    EXPECT_FLOAT_EQ(platform::Audio::backend().volumeOf(effect->source()->voice()), 0.8f);  // not 0.6
    EXPECT_FALSE(effect->source()->loop());
}

// The player's volumes from the settings: what plays follows a change at once, new plays start
// at it, and the sound switch still silences everything.
TEST_F(AudioManagerTest, TheSettingsVolumesScaleMusicAndEffectsAtOnce) {
    // An empty data directory means no saved volumes, so the first expectations below show the
    // default levels: music at 1.0 and effects at their own 0.8.
    testing_support::freshDataDir("gyro_audio_settings");
    // Dropped so that the service is made again on the new directory.
    gyro::SettingsService::Depose();
    AudioManager::followSettings();
    auto volumeOf = [](Engine::AudioObject* p) { return platform::Audio::backend().volumeOf(p->source()->voice()); };
    GameSet::m_toggleMusicEffect = 0.8f;
    auto* music = AudioManager::PlayBGM("music");
    auto* effect = AudioManager::PlayEffectAudio("long", true, false);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(volumeOf(music), 1.0f);
    EXPECT_FLOAT_EQ(volumeOf(effect), 0.8f);

    struct Case {
        int music, effects;
        float musicPlays, effectPlays;
        bool newEffectPlays;
    };
    // The level is a percentage applied after the limit to full volume: music at 40 gives 1.0 *
    // 0.4 = 0.4, not 5.0 * 0.4 cut back to 1.0. Effects at 25 give 0.8 * 0.25 = 0.2. In the last
    // row effects at 0 silence the running one and refuse new ones.
    for (const Case& c : std::vector<Case>{{40, 25, 0.4f, 0.2f, true}, {0, 100, 0.0f, 0.8f, true}, {70, 0, 0.7f, 0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        gyro::SettingsService::Instance().change([&](gyro::GameSettings& s) {
            s.musicVolume = c.music;
            s.effectsVolume = c.effects;
        });
        EXPECT_FLOAT_EQ(volumeOf(music), c.musicPlays);
        EXPECT_FLOAT_EQ(volumeOf(effect), c.effectPlays);
        auto* tap = AudioManager::PlayEffectAudio("tap", false, false);
        ASSERT_EQ(tap != nullptr, c.newEffectPlays);
        if (tap) {
            EXPECT_FLOAT_EQ(volumeOf(tap), c.effectPlays);
        }
        // The music is restarted to see that a new play also begins at the level. In the second
        // row the level is 0, and unlike an effect the music still gets a player, so it can be
        // turned up later.
        AudioManager::StopBGM();
        music = AudioManager::PlayBGM("music");
        ASSERT_NE(music, nullptr);
        EXPECT_FLOAT_EQ(volumeOf(music), c.musicPlays);
    }

    // A stopped music stays stopped through a change; the sound switch still silences all.
    AudioManager::StopBGM();
    // With no music player left, the change has nothing to adjust and must not start the music
    // again.
    gyro::SettingsService::Instance().change([](gyro::GameSettings& s) { s.musicVolume = s.effectsVolume = 90; });
    EXPECT_EQ(AudioManager::BgmAudio(), nullptr);
    AudioManager::m_isStop = true;
    EXPECT_EQ(AudioManager::PlayBGM("music"), nullptr);
    EXPECT_EQ(AudioManager::PlayEffectAudio("tap", false, false), nullptr);
    gyro::SettingsService::Depose();
    platform::Prefs::close();
}

TEST_F(AudioManagerTest, PlayingTheSameMusicTwiceKeepsOnePlayer) {
    auto* first = AudioManager::PlayBGM("music");
    auto* second = AudioManager::PlayBGM("music");
    ASSERT_NE(first, nullptr);
    // The second call returns the running player and does not restart it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(playersNamed("music").size(), 1u);
    EXPECT_EQ(voices(), 1u);
}

TEST_F(AudioManagerTest, AnotherMusicReplacesThePlayerAndItsListEntry) {
    audio_test::registerClip("music2", 1.0f);
    ASSERT_NE(AudioManager::PlayBGM("music"), nullptr);
    auto* second = AudioManager::PlayBGM("music2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(AudioManager::BgmAudio(), second);
    // No frame runs before this check, so replacing the music removes the old player from the list
    // at once, unlike a plain stop.
    EXPECT_TRUE(playersNamed("music").empty());
    EXPECT_EQ(playersNamed("music2").size(), 1u);
    EXPECT_EQ(voices(), 1u);
}

// Repeats the whole cycle to catch anything that builds up: voices left sounding, stale list
// entries or a new player for each start.
TEST_F(AudioManagerTest, MusicSurvivesThirtyStartStopCycles) {
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        auto* music = AudioManager::PlayBGM("music");
        ASSERT_NE(music, nullptr);
        frames(5);
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_EQ(AudioManager::BgmAudio(), music);
        AudioManager::StopBGM();
        EXPECT_EQ(AudioManager::BgmAudio(), nullptr);
        // StopBGM takes the player out of the list itself, before any frame has run.
        EXPECT_TRUE(controller().Players().empty());
        frames(1);
    }
    EXPECT_EQ(voices(), 0u);
    // The pool would hold up to 30 objects if a stopped player were not lent out again.
    EXPECT_EQ(pooledObjects(), 1u);  // the one player is reused every time
}

TEST_F(AudioManagerTest, AStaleMusicHandleNeverStopsAnotherSound) {
    auto* music = AudioManager::PlayBGM("music");
    ASSERT_NE(music, nullptr);
    // This goes round AudioManager, which therefore still remembers a player that is no longer its
    // own.
    controller().RemoveSceneAudioData();  // the music player goes back to the pool
    auto* effect = AudioManager::PlayEffectAudio("long", false, false);
    // The rest of the test depends on this reuse: the remembered music pointer now points to a
    // playing effect.
    ASSERT_EQ(effect, music);  // the pool hands the same object out again
    // A pointer comparison alone would stop the effect here, so the manager has to notice that the
    // player now belongs to another sound.
    AudioManager::StopBGM();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_NE(AudioManager::PlayBGM("music"), effect);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(AudioManagerTest, RestartsTheSameMusicWhenItStoppedInTheFrame) {
    auto* music = AudioManager::PlayBGM("music");
    ASSERT_NE(music, nullptr);
    // The player is stopped but still listed, as no frame has passed. Playing the same music must
    // start it again and not take the remembered player as proof that it sounds.
    music->Stop();
    EXPECT_EQ(AudioManager::PlayBGM("music"), music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->source()->volume(), 1.0f);
    // The frames show that the earlier stop leaves nothing behind that would retire the restarted
    // player.
    frames(3);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, MusicVolumeAppliesOnlyToTheMusic) {
    auto* music = AudioManager::PlayBGM("music");
    auto* effect = AudioManager::PlayEffectAudio("long", false, false);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    // Each setter must leave the other group alone: after this the effect is still at 1.0, and
    // after the effect setter the music is still at 0.0.
    AudioManager::SetBGMVolume(0.0f);
    EXPECT_FLOAT_EQ(music->source()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(effect->source()->volume(), 1.0f);
    AudioManager::SetEffectVolum(0.3f);
    EXPECT_FLOAT_EQ(music->source()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(effect->source()->volume(), 0.3f);
}

TEST_F(AudioManagerTest, StopAudioStopsEveryPlayerOfTheName) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(AudioManager::PlayEffectAudio("long", false, false), nullptr);
    ASSERT_NE(AudioManager::PlayEffectAudio("tap", false, false), nullptr);
    AudioManager::StopAudio("long");
    // As with StopBGM, the stopped players leave the list without a frame in between.
    EXPECT_TRUE(playersNamed("long").empty());
    EXPECT_EQ(playersNamed("tap").size(), 1u);
    EXPECT_EQ(voices(), 1u);
}

TEST_F(AudioManagerTest, MusicKeepsPlayingAcrossSceneSwitches) {
    world.registerScene("A", [](platform::World& w) { w.createObject("a"); });
    world.registerScene("B", [](platform::World& w) { w.createObject("b"); });
    // The scene is loaded by a later frame, so one has to run before the music starts; otherwise
    // the music would begin before scene A.
    world.loadSceneAsync("A");
    frames(1);
    auto* music = AudioManager::PlayBGM("music");
    ASSERT_NE(music, nullptr);
    // A Ref turns false once its object is destroyed, so the check after the switch does not read
    // a dangling pointer.
    platform::Ref<platform::GameObject> poolBefore = pool();
    world.loadSceneAsync("B");
    frames(2);
    ASSERT_TRUE(poolBefore);
    EXPECT_EQ(poolBefore.get(), pool());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(AudioManager::BgmAudio(), music);
    // These two checks prove that the switch really took place; without them the music could seem
    // to survive a load that never happened.
    EXPECT_NE(world.find("b"), nullptr);
    EXPECT_EQ(world.find("a"), nullptr);
}

}  // namespace
