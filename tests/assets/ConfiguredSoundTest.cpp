// Sounds from rows of a sound table through the sound manager and controller: kind, loop,
// delay, the cache entry under the row's id, one player per play, bad rows.
#include <stdexcept>

#include <gtest/gtest.h>

#include "assets/AssetLoadManager.h"
#include "assets/AudioResourceData.h"
#include "assets/ReadCsvTools.h"
#include "services/AudioFixture.h"

namespace {

using Engine::AudioResourceData;
using gyro::AudioManager;

// Fixture with a small sound table covering each kind of row the tests need: looping, single,
// delayed, unknown kind, bad number and missing clip.
class ConfiguredSoundTest : public audio_test::AudioFixture {
protected:
    ConfiguredSoundTest()
        : table(
              "UniqueID,ResourcePath,AudioType,DelayPlay\r\n"
              "hum,Audio/long,4,0\r\n"
              "tap,Audio/tap,2,0\r\n"
              "late,Audio/long,2,0.5\r\n"
              "odd,Audio/tap,7,0\r\n"
              "broken,Audio/tap,x,0\r\n"
              "gone,Audio/none,2,0\r\n",
              1, 2, 1) {
        // Drops asset manager state that another test in the process may have left behind.
        Engine::AssetLoadManager::Depose();
    }
    // Builds new row data on every call, counting from 0 at the first data row, so row(0) is
    // "hum". A test must keep its copy if it wants to see what playing changes in it.
    AudioResourceData row(int i) { return AudioResourceData(table, i); }
    Engine::ReadCsvTools table;
};

TEST_F(ConfiguredSoundTest, RowsReadByColumnNameAndBadNumbersThrow) {
    const AudioResourceData late = row(2);
    EXPECT_EQ(late.m_strID, "late");
    EXPECT_EQ(late.m_strResourcePath, "Audio/long");
    EXPECT_EQ(late.m_iType, 2);
    EXPECT_FLOAT_EQ(late.m_fDelay, 0.5f);
    // The table has no volume column, so this is the default.
    EXPECT_FLOAT_EQ(late.m_fVolume, 1.0f);
    // The "x" in the AudioType column is no number, and the exception leaves the constructor.
    EXPECT_THROW(row(4), std::invalid_argument);
}

// The hum, type 4, loops until stopped, while the tap, type 2, ends by itself.
TEST_F(ConfiguredSoundTest, KindChoosesLoopAndCache) {
    AudioResourceData hum = row(0), tap = row(1);
    controller().Play(hum, 0.8f);
    controller().Play(tap, 0.8f);
    // Play writes the volume it was given back into the caller's row data.
    EXPECT_FLOAT_EQ(hum.m_fVolume, 0.8f);
    ASSERT_EQ(playersNamed("hum").size(), 1u);
    ASSERT_EQ(playersNamed("tap").size(), 1u);
    EXPECT_TRUE(playersNamed("hum")[0]->source()->loop());
    EXPECT_FALSE(playersNamed("tap")[0]->source()->loop());
    EXPECT_EQ(voices(), 2u);
    frames(60, 0.1f);  // 6 s: the 0.2 s tap is long over, the 3 s hum loops on
    EXPECT_TRUE(controller().IsPlaying(hum));
    EXPECT_TRUE(AudioManager::IsPlaying(hum));
    EXPECT_FALSE(controller().IsPlaying(tap));
    // A finished sound's player is removed without a call to stop it.
    EXPECT_TRUE(playersNamed("tap").empty());
    AudioManager::StopAudio(hum);
    EXPECT_FALSE(AudioManager::IsPlaying(hum));
    EXPECT_TRUE(playersNamed("hum").empty());
}

// The clip comes from the resource path but the cache key is the row's id, so "hum" and "late"
// share a file and still have separate entries.
TEST_F(ConfiguredSoundTest, TheCacheEntryUnderTheIdHoldsTheLoadedClip) {
    // "hum" and "late" are ids that no clip file is named after; "tap" is its file's name.
    struct Case {
        int row;
        const char* id;
        float clipSeconds;
    };
    for (const Case& c : {Case{0, "hum", 3.0f}, Case{2, "late", 3.0f}, Case{1, "tap", 0.2f}}) {
        SCOPED_TRACE(c.id);
        AudioResourceData r = row(c.row);
        controller().Play(r, 1.0f);
        ASSERT_TRUE(controller().effectCache().count(c.id));
        const auto& clip = controller().effectCache().at(c.id).m_audioData;
        ASSERT_NE(clip, nullptr) << "the entry holds the clip the loader returned";
        EXPECT_NEAR(clip->length(), c.clipSeconds, 1e-3f);
    }
}

TEST_F(ConfiguredSoundTest, DelayStartsTheSoundLaterAndEveryPlayAddsAPlayer) {
    AudioResourceData late = row(2);
    AudioManager::PlayAudio(late);
    AudioManager::PlayAudio(late);
    // PlayAudio takes no volume; it puts the game's music volume into the row.
    EXPECT_FLOAT_EQ(late.m_fVolume, gyro::GameSet::m_gameMusicVolume);
    // Both players exist at once, and the sound counts as playing, although the delay has kept any
    // voice from starting.
    EXPECT_EQ(playersNamed("late").size(), 2u);
    EXPECT_TRUE(AudioManager::IsPlaying(late));
    EXPECT_EQ(voices(), 0u);
    // 4 frames of 0.1 s make 0.4 s, short of the 0.5 s delay; the 2 frames after that reach 0.6 s
    // and start both voices.
    frames(4, 0.1f);
    EXPECT_EQ(voices(), 0u);
    frames(2, 0.1f);
    EXPECT_EQ(voices(), 2u);
}

// Three reasons for silence: a type that is not known, the global switch, and a clip that cannot
// be found.
TEST_F(ConfiguredSoundTest, UnknownKindSwitchOffAndMissingClipPlayNothing) {
    AudioResourceData odd = row(3), tap = row(1), gone = row(5);
    controller().Play(odd, 1.0f);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "type:7no find: id: odd"));
    EXPECT_TRUE(playersNamed("odd").empty());
    gyro::AudioManager::m_isStop = true;
    AudioManager::PlayAudio(tap);
    EXPECT_TRUE(playersNamed("tap").empty());
    // The switch is static, so it has to be turned back on for the next sound and for later tests.
    gyro::AudioManager::m_isStop = false;
    AudioManager::PlayAudio(gone);
    EXPECT_EQ(voices(), 0u);
    // The missing clip never gets a voice, and after two frames no player of that name is left.
    frames(2);
    EXPECT_TRUE(playersNamed("gone").empty());
}

TEST_F(ConfiguredSoundTest, PlaysPastThePerNameLimitAndNeverStopAnEarlierOne) {
    // Sounds played by name stop at mComCacheCount players of a name; configured ones do not.
    controller().mComCacheCount(2);
    AudioResourceData tap = row(1);
    // Five plays against a limit of 2 must give five players and five voices, so none was refused
    // or replaced.
    for (int i = 0; i < 5; ++i) controller().Play(tap, 1.0f);
    EXPECT_EQ(playersNamed("tap").size(), 5u);
    EXPECT_EQ(voices(), 5u);
}

}  // namespace
