// Sounds from rows of a sound table: kind, loop, delay, one player per play, bad rows.
#include <stdexcept>

#include <gtest/gtest.h>

#include "assets/AssetLoadManager.h"
#include "assets/ConfiguredSound.h"
#include "assets/ReadCsvTools.h"
#include "services/AudioFixture.h"

namespace {

using Engine::AudioResourceData;
using Engine::ConfiguredSound;

class ConfiguredSoundTest : public audio_test::AudioFixture {
protected:
    ConfiguredSoundTest()
        : table("UniqueID,ResourcePath,AudioType,DelayPlay\r\n"
                "hum,Audio/long,4,0\r\n"
                "tap,Audio/tap,2,0\r\n"
                "late,Audio/long,2,0.5\r\n"
                "odd,Audio/tap,7,0\r\n"
                "broken,Audio/tap,x,0\r\n"
                "gone,Audio/none,2,0\r\n",
                1, 2, 1) {
        Engine::AssetLoadManager::Depose();
    }
    AudioResourceData row(int i) { return AudioResourceData(table, i); }
    Engine::ReadCsvTools table;
};

TEST_F(ConfiguredSoundTest, RowsReadByColumnNameAndBadNumbersThrow) {
    const AudioResourceData late = row(2);
    EXPECT_EQ(late.m_strID, "late");
    EXPECT_EQ(late.m_strResourcePath, "Audio/long");
    EXPECT_EQ(late.m_iType, 2);
    EXPECT_FLOAT_EQ(late.m_fDelay, 0.5f);
    EXPECT_FLOAT_EQ(late.m_fVolume, 1.0f);
    EXPECT_THROW(row(4), std::invalid_argument);
}

TEST_F(ConfiguredSoundTest, KindChoosesLoopAndCache) {
    AudioResourceData hum = row(0), tap = row(1);
    ConfiguredSound::Play(hum, 0.8f);
    ConfiguredSound::Play(tap, 0.8f);
    EXPECT_FLOAT_EQ(hum.m_fVolume, 0.8f);
    ASSERT_EQ(playersNamed("hum").size(), 1u);
    ASSERT_EQ(playersNamed("tap").size(), 1u);
    EXPECT_TRUE(controller().effectCache().count("hum"));
    EXPECT_TRUE(controller().effectCache().count("tap"));
    EXPECT_NE(controller().effectCache().at("tap").m_audioData, nullptr);
    EXPECT_EQ(voices(), 2u);
    frames(60, 0.1f);  // 6 s: the 0.2 s tap is long over, the 3 s hum loops on
    EXPECT_TRUE(ConfiguredSound::IsPlaying(hum));
    EXPECT_FALSE(ConfiguredSound::IsPlaying(tap));
    EXPECT_TRUE(playersNamed("tap").empty());
    ConfiguredSound::StopAudio(hum);
    EXPECT_FALSE(ConfiguredSound::IsPlaying(hum));
    EXPECT_TRUE(playersNamed("hum").empty());
}

TEST_F(ConfiguredSoundTest, DelayStartsTheSoundLaterAndEveryPlayAddsAPlayer) {
    AudioResourceData late = row(2);
    ConfiguredSound::PlayAudio(late);
    ConfiguredSound::PlayAudio(late);
    EXPECT_FLOAT_EQ(late.m_fVolume, gyro::GameSet::m_gameMusicVolume);
    EXPECT_EQ(playersNamed("late").size(), 2u);
    EXPECT_TRUE(ConfiguredSound::IsPlaying(late));
    EXPECT_EQ(voices(), 0u);
    frames(4, 0.1f);
    EXPECT_EQ(voices(), 0u);
    frames(2, 0.1f);
    EXPECT_EQ(voices(), 2u);
}

TEST_F(ConfiguredSoundTest, UnknownKindSwitchOffAndMissingClipPlayNothing) {
    AudioResourceData odd = row(3), tap = row(1), gone = row(5);
    ConfiguredSound::Play(odd, 1.0f);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "type:7no find: id: odd"));
    EXPECT_TRUE(playersNamed("odd").empty());
    gyro::AudioManager::m_isStop = true;
    ConfiguredSound::PlayAudio(tap);
    EXPECT_TRUE(playersNamed("tap").empty());
    gyro::AudioManager::m_isStop = false;
    ConfiguredSound::PlayAudio(gone);
    EXPECT_EQ(voices(), 0u);
    frames(2);
    EXPECT_TRUE(playersNamed("gone").empty());
}

}  // namespace
