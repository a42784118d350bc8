/*
 * Loads the game's sounds and its audio player template through Resources and checks what they
 * hold. Each clip must be loud enough to hear yet stay below full scale, the effects must be short
 * and differ from one another, and the music must be longer with ends that meet. The clip tests go
 * through clip() and peak(), while the template test builds an instance in the world that its
 * fixture provides.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "services/AudioObject.h"
#include "support/TestWorld.h"

namespace {

// Every sound the game plays, with the longest an effect may take.
const std::vector<std::string> kEffects{"ButtonTAp", "rewarded", "LevelComplete", "button", "B01", "B02", "CountDown"};

std::shared_ptr<platform::AudioClip> clip(const std::string& name) {
    return platform::Resources::load<platform::AudioClip>("Audio/" + name);
}

// Largest distance from zero on either side, or 0 for a clip with no samples. Working in int lets
// a sample of -32768 count as 32768, so it fails the upper limit below just as 32767 does.
int peak(const platform::AudioClip& c) {
    int p = 0;
    for (auto s : c.samples()) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

TEST(AudioContent, EverySoundLoadsAsAnAudibleClip) {
    std::vector<std::string> names = kEffects;
    names.push_back("bgm");
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto c = clip(name);
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->length(), 0.0f);
        EXPECT_GT(peak(*c), 8000) << "too quiet to hear";
        EXPECT_LT(peak(*c), 32767) << "clipped";
    }
}

TEST(AudioContent, EffectsAreShortAndDistinctAndTheMusicIsATrack) {
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& name : kEffects) {
        auto c = clip(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_LT(c->length(), 2.5f) << name;
        // The whole sample vector is the key, so one differing sample makes two clips distinct. On
        // a duplicate emplace inserts nothing and returns the earlier entry, which is how the
        // message can name the other effect.
        auto [it, fresh] = seen.emplace(c->samples(), name);
        EXPECT_TRUE(fresh) << name << " sounds exactly like " << it->second;
    }
    auto music = clip("bgm");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 4.0f);
    // It loops: the last sample leads into the first without a jump that would click.
    const int jump = std::abs(music->samples().back() - music->samples().front());
    // The limit scales with the loudness of the track: a peak of 12000 allows a jump of at most
    // 2999.
    EXPECT_LT(jump, peak(*music) / 4);
}

class AudioTemplate : public testing_support::TestWorld {};

TEST_F(AudioTemplate, ThePlayerTemplateCarriesASilentSourceAndThePlayer) {
    auto prefab = platform::Resources::load<platform::Prefab>("Audio/GameAudio");
    ASSERT_NE(prefab, nullptr);
    platform::GameObject* player = world.instantiate(prefab->root());
    auto* source = player->getComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(player->getComponent<Engine::AudioObject>(), nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
}

}  // namespace
