/*
 * Checks how the controller lends out pooled players, lists them while they sound and caches clips
 * by kind. Most tests start sounds through AudioManager and then inspect the controller's player
 * list, its caches and the backend's voice count. Two clocks matter: frames() advances the world
 * time that ends sounds and returns players to the pool, while the fixed wall clock dates the
 * cache entries. A stopped or ended player leaves the list on a later frame, which is why many
 * checks run a frame first.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "services/AudioFixture.h"

namespace {

using Engine::AUDIOTYPE;
using gyro::AudioManager;

class AudioControllerTest : public audio_test::AudioFixture {};

// A name may have 21 listed players at once. The limit is per name, and a play beyond it returns
// null instead of taking over an older player.
TEST_F(AudioControllerTest, TwentyTwoRapidPlaysGiveTwentyOnePlayers) {
    std::vector<Engine::AudioObject*> got;
    // No frame runs between the plays, so none of them can end and free a place.
    for (int i = 0; i < 22; ++i) got.push_back(AudioManager::PlayEffectAudio("tap", false, false));
    for (int i = 0; i < 21; ++i) EXPECT_NE(got[static_cast<std::size_t>(i)], nullptr) << i;
    EXPECT_EQ(got[21], nullptr);
    // The set drops duplicates, so a size of 21 proves that no player was handed out twice.
    EXPECT_EQ(std::set<Engine::AudioObject*>(got.begin(), got.begin() + 21).size(), 21u);
    EXPECT_EQ(playersNamed("tap").size(), 21u);
    EXPECT_EQ(voices(), 21u);
    // Other names are not held back by the full one.
    EXPECT_NE(AudioManager::PlayEffectAudio("long", false, false), nullptr);

    frames(30, 0.02f);  // 0.6 s: every tap has ended and gone back to the pool
    EXPECT_TRUE(playersNamed("tap").empty());
    EXPECT_NE(AudioManager::PlayEffectAudio("tap", false, false), nullptr);
    // The pool holds 21 players made for "tap" and one for "long". The replay takes one of the
    // idle ones, so the number stays 22.
    EXPECT_EQ(pooledObjects(), 22u);  // the ended players are handed out again
}

TEST_F(AudioControllerTest, AnExclusivePlayStopsTheOlderPlayerOfTheName) {
    auto* older = AudioManager::PlayEffectAudio("long", false, false);
    auto* other = AudioManager::PlayEffectAudio("tap", false, false);
    // The last argument asks for an exclusive play, which stops other players of the same name
    // only; "tap" goes on.
    auto* newer = AudioManager::PlayEffectAudio("long", false, true);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_FALSE(older->IsPlaying());
    EXPECT_TRUE(newer->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    // The older player is stopped at once, but it leaves the list only when the controller is next
    // updated.
    frames(1);
    EXPECT_EQ(playersNamed("long"), std::vector<Engine::AudioObject*>{newer});
}

// All four plays fall in one frame, so each must stop a predecessor that has only just started.
// The last one has to survive the clean-up on the next frame.
TEST_F(AudioControllerTest, RapidExclusivePlaysLeaveOnePlayerOfTheName) {
    std::vector<Engine::AudioObject*> got;
    for (int i = 0; i < 4; ++i) got.push_back(AudioManager::PlayEffectAudio("long", false, true));
    frames(1);
    ASSERT_EQ(playersNamed("long").size(), 1u);
    EXPECT_EQ(playersNamed("long").front(), got.back());
    EXPECT_EQ(voices(), 1u);
}

TEST_F(AudioControllerTest, AnEndedSoundGoesBackToThePoolAfterItsLength) {
    auto* tap = AudioManager::PlayEffectAudio("tap", false, false);
    ASSERT_NE(tap, nullptr);
    // "tap" lasts 0.2 s. Nine frames of 0.02 s stop just short of that, and the three more below
    // pass it.
    frames(9, 0.02f);  // 0.18 s
    EXPECT_TRUE(controller().IsListed(*tap));
    EXPECT_TRUE(tap->gameObject().activeSelf());
    frames(3, 0.02f);  // 0.24 s
    EXPECT_FALSE(controller().IsListed(*tap));
    EXPECT_FALSE(tap->gameObject().activeSelf());
    // A pooled player lets go of its clip, so an idle player does not hold on to sound data.
    EXPECT_EQ(tap->source()->clip(), nullptr);
}

// The failed load is remembered as an entry with null data. The caller still gets a player, so a
// non-null result does not mean that anything is heard.
TEST_F(AudioControllerTest, AMissingSoundIsCachedEmptyAndPlaysNothing) {
    auto* p = AudioManager::PlayEffectAudio("missing_sound", false, false);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsPlaying());
    ASSERT_EQ(controller().effectCache().count("missing_sound"), 1u);
    EXPECT_EQ(controller().effectCache().at("missing_sound").m_audioData, nullptr);
    frames(1);
    // With nothing to play, the player is retired on the first frame.
    EXPECT_FALSE(controller().IsListed(*p));
    // Not reloaded while the empty entry stays cached, even once the resource exists.
    audio_test::registerClip("missing_sound", 1.0f);
    auto* again = AudioManager::PlayEffectAudio("missing_sound", false, false);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsPlaying());
}

TEST_F(AudioControllerTest, KindsChooseTheirCache) {
    struct Case {
        int type;
        const char* cache;  // "music", "effect", "static", or "" for a refused play
    };
    // BGM goes to the music cache, COM and LOOP share the effect cache, and UI has the static one.
    // The kinds 0 and 7 belong to no cache and give no player.
    for (const Case& c : std::vector<Case>{{AUDIOTYPE::BGM, "music"},
                                           {AUDIOTYPE::COM, "effect"},
                                           {AUDIOTYPE::LOOP, "effect"},
                                           {AUDIOTYPE::UI, "static"},
                                           {0, ""},
                                           {7, ""}}) {
        SCOPED_TRACE(c.type);
        // A new controller starts with empty caches, so the counts below belong to this row alone.
        Engine::AudioController::Depose();
        const std::string name = "tap";
        auto* p = controller().Play(name, "Audio/", c.type, 1.0f, false, false);
        EXPECT_EQ(p != nullptr, std::string(c.cache) != "");
        EXPECT_EQ(controller().musicCache().count(name), std::string(c.cache) == "music" ? 1u : 0u);
        EXPECT_EQ(controller().effectCache().count(name), std::string(c.cache) == "effect" ? 1u : 0u);
        EXPECT_EQ(controller().staticCache().count(name), std::string(c.cache) == "static" ? 1u : 0u);
        if (p) {
            EXPECT_EQ(p->audioType, c.type);
        }
        // Returns this row's player to the pool before the next row drops the controller.
        controller().RemoveSceneAudioData();
    }
    EXPECT_TRUE(logged(platform::log::Level::Warn, "unknown kind 7"));
}

// Eleven effect names e0..e10 are cached with their last plays at the given ages (seconds
// before the twelfth play); the twelfth name evicts the listed ones.
TEST_F(AudioControllerTest, TheEffectCacheEvictsExpiredClipsOrElseTheLeastRecentlyPlayed) {
    struct Case {
        const char* what;
        std::vector<int> ages;  // per name e0..e10
        std::set<std::string> evicted;
    };
    // In the second row the ages 200, 120 and 500 are evicted while 119 stays, so a clip counts as
    // expired from 120 seconds on. In the first row nothing has reached that age, so only the
    // oldest goes, e2 at 90. In the third, e0 and e1 tie at 60 and one is enough.
    const std::vector<Case> cases{
        {"all recent: the least recently played", {50, 40, 90, 30, 20, 10, 9, 8, 7, 6, 5}, {"e2"}},
        {"expired ones, all of them", {200, 120, 119, 30, 500, 10, 9, 8, 7, 6, 5}, {"e0", "e1", "e4"}},
        {"equal oldest: the first in the cache's order", {60, 60, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {"e0"}},
    };
    for (int i = 0; i <= 11; ++i) audio_test::registerClip(fmt::format("e{}", i), 0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::AudioController::Depose();
        const int now = 100'000;
        for (int i = 0; i < 11; ++i) {
            // The clock is set to each name's own play time, so it may run backwards from one name
            // to the next. With an age of 90, e2 is played at 99,910 seconds after the start, and
            // e0 with 50 at 99,950.
            platform::Clock::setFixed(audio_test::kStartClock + now - c.ages[static_cast<std::size_t>(i)]);
            ASSERT_NE(AudioManager::PlayEffectAudio(fmt::format("e{}", i), false, false), nullptr);
        }
        // Eleven entries fit without any eviction, even when some are already old; it is the
        // twelfth name that triggers the trimming.
        ASSERT_EQ(controller().effectCache().size(), 11u);
        platform::Clock::setFixed(audio_test::kStartClock + now);
        ASSERT_NE(AudioManager::PlayEffectAudio("e11", false, false), nullptr);
        std::set<std::string> left;
        for (const auto& [name, entry] : controller().effectCache()) left.insert(name);
        // The new clip must never be the one evicted to make room for itself.
        EXPECT_EQ(left.count("e11"), 1u);
        for (int i = 0; i < 11; ++i) {
            const std::string name = fmt::format("e{}", i);
            EXPECT_EQ(left.count(name), c.evicted.count(name) ? 0u : 1u) << name;
        }
        controller().RemoveSceneAudioData();
    }
}

// The plays are at most 21 seconds old, so nothing expires and the least recently played name has
// to go. Had the cache kept the time of the first play, e0 would go; its replay at 20 leaves e1,
// played at 1, as the oldest.
TEST_F(AudioControllerTest, ReplayingAnEffectRenewsItsPlaceInTheCache) {
    for (int i = 0; i <= 11; ++i) audio_test::registerClip(fmt::format("e{}", i), 0.1f);
    for (int i = 0; i < 11; ++i) {
        platform::Clock::setFixed(audio_test::kStartClock + i);
        AudioManager::PlayEffectAudio(fmt::format("e{}", i), false, false);
    }
    platform::Clock::setFixed(audio_test::kStartClock + 20);
    AudioManager::PlayEffectAudio("e0", false, false);  // from the cache, now the newest
    platform::Clock::setFixed(audio_test::kStartClock + 21);
    AudioManager::PlayEffectAudio("e11", false, false);
    EXPECT_EQ(controller().effectCache().count("e0"), 1u);
    EXPECT_EQ(controller().effectCache().count("e1"), 0u);
}

TEST_F(AudioControllerTest, MusicAndInterfaceCachesAreNeverTrimmed) {
    // Fifteen names are more than the eleven entries at which the effect cache starts to evict.
    // Each name is played as both kinds, so the two caches fill side by side.
    for (int i = 0; i < 15; ++i) {
        const std::string name = fmt::format("m{}", i);
        audio_test::registerClip(name, 0.1f);
        controller().Play(name, "Audio/", AUDIOTYPE::BGM, 1.0f, false, false);
        controller().Play(name, "Audio/", AUDIOTYPE::UI, 1.0f, false, false);
    }
    EXPECT_EQ(controller().musicCache().size(), 15u);
    EXPECT_EQ(controller().staticCache().size(), 15u);
    // Clears the music cache and returns all players, but keeps the interface clips.
    controller().RemoveSceneAudioData();
    EXPECT_TRUE(controller().musicCache().empty());
    EXPECT_EQ(controller().staticCache().size(), 15u);
    EXPECT_TRUE(controller().Players().empty());
}

// The two effects are of different kinds, a looping COM play and a LOOP play; both stop, and only
// the BGM player is spared.
TEST_F(AudioControllerTest, StopAllEffectSparesTheMusic) {
    auto* music = AudioManager::PlayBGM("music");
    auto* a = AudioManager::PlayEffectAudio("long", true, false);
    auto* b = AudioManager::PlayLoopAudio("long");
    controller().StopAllEffect();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    frames(1);
    EXPECT_EQ(controller().Players(), std::vector<Engine::AudioObject*>{music});
    EXPECT_TRUE(controller().IsPlaying("music"));
    EXPECT_FALSE(controller().IsPlaying("long"));
}

TEST_F(AudioControllerTest, ThePoolObjectIsMadeOnceAndKeptAcrossSwitches) {
    // The pool object does not exist until the first play asks for a player.
    EXPECT_EQ(pool(), nullptr);
    AudioManager::PlayEffectAudio("tap", false, false);
    platform::GameObject* p = pool();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->keptAcrossSwitches());
    EXPECT_TRUE(controller().IsInit());
    AudioManager::PlayEffectAudio("tap", false, false);
    EXPECT_EQ(pool(), p);
    int pools = 0;
    // The comparison adds 1 for each match, so a second pool object would show up as 2.
    world.forEachObject([&pools](platform::GameObject& o) { pools += o.name() == "AudioManager"; });
    EXPECT_EQ(pools, 1);
}

TEST_F(AudioControllerTest, PlayersStandAtTheListener) {
    auto* cam = world.createObject("Main Camera");
    cam->transform().setLocalPosition({3.0f, 4.0f, -10.0f});
    cam->addComponent<platform::AudioListener>();
    auto* p = AudioManager::PlayEffectAudio("tap", false, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform().position(), glm::vec3(3.0f, 4.0f, -10.0f));
    EXPECT_EQ(controller().GetCurrentAudioListener(), cam->getComponent<platform::AudioListener>());
    // With the listener gone, the controller must not keep handing out a pointer to it, and new
    // players fall back to the origin.
    platform::destroy(cam);
    frames(1);
    EXPECT_EQ(controller().GetCurrentAudioListener(), nullptr);
    auto* q = AudioManager::PlayEffectAudio("long", false, false);
    EXPECT_EQ(q->transform().position(), glm::vec3(0.0f));
}

TEST_F(AudioControllerTest, APlayerWithoutASourceLogsAndStillGoesBackToThePool) {
    // A template that is not a scene-object template leaves the players without a source.
    platform::Resources::registerAsset("Audio/GameAudio", [] { return std::make_shared<platform::TextAsset>("not a template"); });
    // A new controller is needed so that the player is built from the template registered just
    // above.
    Engine::AudioController::Depose();
    auto* p = AudioManager::PlayEffectAudio("tap", false, false);
    // The proper template goes back before the first check that can end the test early, because
    // the registration is not tied to this test.
    audio_test::registerPlayerTemplate();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(logged(platform::log::Level::Error, "m_asAudioSoure is null!"));
    // The missing source makes the player report that it is not playing, so the next frame retires
    // it like an ended sound.
    EXPECT_FALSE(p->IsPlaying());
    frames(1);
    EXPECT_FALSE(controller().IsListed(*p));
    EXPECT_FALSE(p->gameObject().activeSelf());
}

}  // namespace
