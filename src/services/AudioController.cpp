/*
 * Turns a sound name or a ready clip into a playing pooled player. Play and PlayClip pick the
 * cache for the kind, find or add the clip entry there, and both end in StartPlayer, which takes a
 * player from the pool, starts it and lists it under the sound's name. Stopping, volume and limits
 * then work by walking that list, so a player's object name and its place in the list must stay in
 * step with what it plays. An inactive child of the pool object counts as free.
 */
#include "services/AudioController.h"

#include <algorithm>
#include <limits>

#include "frame/DontDestroyOnSwitch.h"
#include "frame/ResourcesLoad.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Prefab.h"

namespace Engine {

AudioController::AudioController() {
    // A missing template is tolerated: TakePlayer then builds plain objects instead of copies.
    m_playerTemplate = gyro::ResourcesLoad::Load<platform::Prefab>(kPlayerTemplate);
    if (!m_playerTemplate)
        platform::log::warnf("Sound-player template {} is missing: players get no sound source", kPlayerTemplate);
}

void AudioController::PruneList() {
    std::erase_if(m_lstPlayerlist, [](const platform::Ref<AudioObject>& r) { return !r; });
}

// Returns a separate vector, so callers may stop players, which can shorten m_lstPlayerlist, while
// they loop over the result.
std::vector<AudioObject*> AudioController::Players() {
    PruneList();
    std::vector<AudioObject*> out;
    out.reserve(m_lstPlayerlist.size());
    for (auto& r : m_lstPlayerlist) out.push_back(r.get());
    return out;
}

bool AudioController::IsListed(const AudioObject& audio) const {
    return std::any_of(m_lstPlayerlist.begin(), m_lstPlayerlist.end(),
                       [&audio](const platform::Ref<AudioObject>& r) { return r.get() == &audio; });
}

// The per-name limit applies to non-exclusive plays only. With m_iComCacheCount at 20, a play that
// finds 20 players of the name still starts, making 21; the next one counts to 21 and is refused
// before any clip is loaded.
AudioObject* AudioController::Play(const std::string& fileName, const std::string& loadPath, int type, float volume, bool loop,
                                   bool isSingle) {
    PruneList();
    int count = 0;
    const std::size_t n = m_lstPlayerlist.size();
    for (std::size_t i = 0; i < n; ++i) {
        AudioObject* p = m_lstPlayerlist[i].get();
        if (!p || p->gameObject().name() != fileName) continue;
        if (isSingle) {
            // A player already stopped is only waiting for its return to the pool; the one
            // to silence is the oldest still playing.
            if (!p->IsPlaying()) continue;
            p->Stop();
            break;
        }
        if (++count > m_iComCacheCount) return nullptr;
    }

    std::map<std::string, EAudioClip>* cache = CacheFor(type, fileName);
    if (!cache) return nullptr;
    auto it = cache->find(fileName);
    // The clip is loaded only when the cache has no entry of this name; later plays reuse the
    // entry, whatever loadPath they pass.
    EAudioClip& entry = it != cache->end()
                            ? it->second
                            : AddClipEntry(*cache, fileName, gyro::ResourcesLoad::Load<platform::AudioClip>(loadPath + fileName));
    return StartPlayer(entry, fileName, type, loop, volume, 0.0f);
}

AudioObject* AudioController::PlayClip(const std::string& id, std::shared_ptr<const platform::AudioClip> clip, int type,
                                       bool loop, float volume, float delay) {
    std::map<std::string, EAudioClip>* cache = CacheFor(type, id);
    if (!cache) return nullptr;
    auto it = cache->find(id);
    EAudioClip& entry = it != cache->end() ? it->second : AddClipEntry(*cache, id, std::move(clip));
    return StartPlayer(entry, id, type, loop, volume, delay);
}

// The caller's entry is a reference into a std::map, which stays valid while other entries come
// and go.
AudioObject* AudioController::StartPlayer(EAudioClip& entry, const std::string& fileName, int type, bool loop, float volume,
                                          float delay) {
    // TrimEffectCache judges age by this time, so each play makes the entry young again.
    entry.m_iLastPlayTime = platform::Clock::nowSeconds();
    AudioObject* player = TakePlayer();
    if (!player) return nullptr;
    player->audioType = type;
    // Without an active listener the sound is placed at the world origin.
    glm::vec3 at(0.0f);
    if (auto* listener = GetCurrentAudioListener()) at = listener->transform().position();
    player->Init(loop, at);
    player->SetAudioClip(entry.m_audioData);
    player->Play(volume, delay);
    player->SetCompletelyPlayedDelegate([this](AudioObject& a) { OnPlayerFinished(a); });
    m_lstPlayerlist.emplace_back(player);
    // A reused player still bears the name of its previous sound. Lookups by name, including the
    // limit in Play, find the new sound only after this.
    player->gameObject().setName(fileName);
    return player;
}

std::map<std::string, EAudioClip>* AudioController::CacheFor(int type, const std::string& fileName) {
    switch (type) {
        case AUDIOTYPE::BGM: return &m_dicSceneData;
        case AUDIOTYPE::COM:
        // One-shot and looping effects share a cache, the only one of the three that is trimmed.
        case AUDIOTYPE::LOOP: return &m_dicEffectCache;
        case AUDIOTYPE::UI: return &m_dicStaticData;
        default: platform::log::warnf("Sound {} has the unknown kind {}: it does not play", fileName, type); return nullptr;
    }
}

EAudioClip& AudioController::AddClipEntry(std::map<std::string, EAudioClip>& cache, const std::string& fileName,
                                          std::shared_ptr<const platform::AudioClip> clip) {
    EAudioClip entry;
    entry.m_strID = fileName;
    entry.m_audioData = std::move(clip);
    entry.m_iLastPlayTime = platform::Clock::nowSeconds();
    // Trimming comes before the insert, so the new entry cannot be the one thrown out. The test
    // uses the size before adding: with m_iCacheCount at 10, the cache reaches 11 entries, and
    // adding a twelfth trims first.
    if (&cache == &m_dicEffectCache && static_cast<int>(cache.size()) > m_iCacheCount) TrimEffectCache();
    return cache.emplace(fileName, std::move(entry)).first->second;
}

// Drops every effect unused for at least m_iExpireTime seconds or, if there is none, the single
// least recently played. With a limit of 120, idle times of 130, 125 and 40 lose the first two; 90
// and 40 lose only the 90.
void AudioController::TrimEffectCache() {
    const std::int64_t now = platform::Clock::nowSeconds();
    std::vector<std::string> expired;
    const std::string* oldest = nullptr;
    std::int64_t oldestTime = std::numeric_limits<std::int64_t>::max();
    for (const auto& [name, entry] : m_dicEffectCache) {
        // Names are collected first because erasing the current entry would invalidate the loop's
        // iterator.
        if (now - entry.m_iLastPlayTime >= m_iExpireTime) expired.push_back(name);
        if (entry.m_iLastPlayTime < oldestTime) {
            oldestTime = entry.m_iLastPlayTime;
            oldest = &name;
        }
    }
    if (expired.empty()) {
        if (oldest) m_dicEffectCache.erase(*oldest);
        return;
    }
    for (const auto& name : expired) m_dicEffectCache.erase(name);
}

platform::GameObject* AudioController::PoolObject() {
    // The reference turns null once the pool object is destroyed, and a new pool is then made in
    // the current world.
    if (platform::GameObject* pool = m_pool.get()) return pool;
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    platform::GameObject* pool = world->createObject(kPoolName);
    // Marked each time the pool object is made: a pool lost with its world starts afresh.
    pool->addComponent<gyro::DontDestroyOnSwitch>();
    pool->setKeptAcrossSwitches(true);
    m_isInit = true;
    m_pool = pool;
    return pool;
}

AudioObject* AudioController::TakePlayer() {
    platform::GameObject* pool = PoolObject();
    if (!pool) {
        platform::log::error("No world to play sound in: the sound does not play");
        return nullptr;
    }
    for (platform::Transform* child : pool->transform().children()) {
        platform::GameObject& o = child->gameObject();
        // An active child is in use, and one about to be destroyed must not be handed out again.
        if (o.activeSelf() || o.destroyPending()) continue;
        if (auto* player = o.getComponent<AudioObject>()) {
            o.setActive(true);
            return player;
        }
    }
    // New players are made under the pool object, so the search above finds them once they are
    // deactivated.
    platform::GameObject* made = m_playerTemplate ? pool->world().instantiate(m_playerTemplate->root(), &pool->transform())
                                                  : pool->createChild("GameAudio");
    made->setActive(true);
    auto* player = made->getComponent<AudioObject>();
    // Covers both the plain object and a template that has no AudioObject of its own.
    if (!player) player = made->addComponent<AudioObject>();
    return player;
}

void AudioController::ReturnToPool(AudioObject& audio) {
    std::erase_if(m_lstPlayerlist, [&audio](const platform::Ref<AudioObject>& r) { return !r || r.get() == &audio; });
    // Being inactive is what marks the player as free for TakePlayer.
    audio.gameObject().setActive(false);
}

// Only takes the player off the list and leaves its object active. A player that is no longer
// listed is ignored.
void AudioController::OnPlayerFinished(AudioObject& audio) {
    auto it = std::find_if(m_lstPlayerlist.begin(), m_lstPlayerlist.end(),
                           [&audio](const platform::Ref<AudioObject>& r) { return r.get() == &audio; });
    if (it != m_lstPlayerlist.end()) m_lstPlayerlist.erase(it);
}

void AudioController::Stop(AudioObject& audio) {
    audio.Stop();
    audio.DestroyData();
}

void AudioController::Stop(const std::string& fileName) {
    // Stops every player of the name, not just the first.
    for (AudioObject* p : Players())
        if (p->gameObject().name() == fileName) Stop(*p);
}

void AudioController::StopAllEffect() {
    for (AudioObject* p : Players())
        if (p->audioType != AUDIOTYPE::BGM && p->IsPlaying()) p->Stop();
}

void AudioController::SetAllEffectVolume(float value) {
    for (AudioObject* p : Players())
        if (p->audioType != AUDIOTYPE::BGM && p->IsPlaying()) p->SetVolume(value);
}

bool AudioController::IsPlaying(const std::string& audioclipname) {
    for (AudioObject* p : Players())
        if (p->gameObject().name() == audioclipname) return p->IsPlaying();
    return false;
}

// Stops players of all kinds, effects and interface sounds included, but empties only the music
// cache; the other two keep their clips for later plays.
void AudioController::RemoveSceneAudioData() {
    for (AudioObject* p : Players()) {
        p->Stop();
        p->DestroyData();
    }
    m_lstPlayerlist.clear();
    m_dicSceneData.clear();
}

platform::AudioListener* AudioController::GetCurrentAudioListener() {
    // The remembered listener is used only while it is active in the hierarchy; otherwise the
    // world is searched again. Null is a normal answer, which StartPlayer allows for.
    if (auto* l = m_audiolistener.get(); l && l->gameObject().activeInHierarchy()) return l;
    platform::World* world = platform::World::current();
    m_audiolistener = world ? platform::AudioListener::find(*world) : nullptr;
    return m_audiolistener.get();
}

}  // namespace Engine
