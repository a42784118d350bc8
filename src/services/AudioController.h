#pragma once
// Loads sound clips by resource path, keeps them in three caches (music, effects, interface
// sounds) and plays each sound on a pooled player. The pool is one scene object named
// "AudioManager" that survives scene switches; its players are its children, inactive while
// pooled. The player list holds exactly the players out of the pool, each once.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "platform/core/Object.h"
#include "services/AudioObject.h"
#include "services/AudioTypes.h"

namespace platform {
class AudioClip;
class AudioListener;
class GameObject;
class Prefab;
}  // namespace platform

namespace Engine {

struct AudioResourceData;

class AudioController : public gyro::ControlsBase<AudioController> {
public:
    static constexpr const char* kPoolName = "AudioManager";
    static constexpr const char* kPlayerTemplate = "Audio/GameAudio";

    // Plays loadPath + fileName as a sound of kind `type`; null when refused: more than
    // mComCacheCount() players of the name exist, the kind is unknown, or there is no world.
    // An exclusive play (isSingle) first stops the oldest playing player of the name.
    AudioObject* Play(const std::string& fileName, const std::string& loadPath, int type, float volume, bool loop, bool isSingle);

    // The end of a configured play, once the clip loader answered: the kind's cache gets an
    // entry under `id` holding `clip` when it has none, and a new player plays the entry at
    // `volume` after `delay` seconds. Every call adds a player (no per-name limit, no
    // exclusive stop). Null for an unknown kind or without a world.
    AudioObject* PlayClip(const std::string& id, std::shared_ptr<const platform::AudioClip> clip, int type, bool loop,
                          float volume, float delay);

    // Sounds from rows of a sound configuration table. They need the clip loader of a layer
    // above this one, so they are defined beside it (assets/ConfiguredSound.cpp).
    // Play stores `volume` in the row and plays when the loader has the clip.
    void Play(AudioResourceData& audio, float volume);
    // Stops the first listed player named after the row's id when it plays.
    void Stop(const AudioResourceData& audio);
    bool IsPlaying(const AudioResourceData& audio);

    // Stops the player, returns it to the pool and takes it off the player list.
    void Stop(AudioObject& audio);
    void Stop(const std::string& fileName);
    // Stops the playing players that are not music; they return to the pool on their next frame.
    void StopAllEffect();
    void SetAllEffectVolume(float value);
    bool IsPlaying(const std::string& audioclipname);
    void RemoveSceneAudioData();
    platform::AudioListener* GetCurrentAudioListener();

    // Returns a player to the pool: deactivated, off the player list.
    void ReturnToPool(AudioObject& audio);
    // Whether the player is out of the pool on this controller's list.
    bool IsListed(const AudioObject& audio) const;

    int mExpireTime() const { return m_iExpireTime; }
    void mExpireTime(int seconds) { m_iExpireTime = seconds; }
    int mCacheCount() const { return m_iCacheCount; }
    void mCacheCount(int count) { m_iCacheCount = count; }
    int mComCacheCount() const { return m_iComCacheCount; }
    void mComCacheCount(int count) { m_iComCacheCount = count; }

    const std::map<std::string, EAudioClip>& musicCache() const { return m_dicSceneData; }
    const std::map<std::string, EAudioClip>& effectCache() const { return m_dicEffectCache; }
    const std::map<std::string, EAudioClip>& staticCache() const { return m_dicStaticData; }
    // The players out of the pool, in the order they were taken (pruned of freed ones).
    std::vector<AudioObject*> Players();
    bool IsInit() const { return m_isInit; }

private:
    friend class gyro::ControlsBase<AudioController>;
    AudioController();

    // The cache of a kind; null (and a logged line) for an unknown kind.
    std::map<std::string, EAudioClip>* CacheFor(int type, const std::string& fileName);
    EAudioClip& AddClipEntry(std::map<std::string, EAudioClip>& cache, const std::string& fileName,
                             std::shared_ptr<const platform::AudioClip> clip);
    AudioObject* StartPlayer(EAudioClip& entry, const std::string& fileName, int type, bool loop, float volume, float delay);
    void TrimEffectCache();
    AudioObject* TakePlayer();
    platform::GameObject* PoolObject();
    void OnPlayerFinished(AudioObject& audio);
    void PruneList();

    std::map<std::string, EAudioClip> m_dicSceneData;
    std::map<std::string, EAudioClip> m_dicEffectCache;
    std::map<std::string, EAudioClip> m_dicStaticData;
    std::vector<platform::Ref<AudioObject>> m_lstPlayerlist;
    platform::Ref<platform::AudioListener> m_audiolistener;
    platform::Ref<platform::GameObject> m_pool;
    std::shared_ptr<platform::Prefab> m_playerTemplate;
    int m_iExpireTime = 120;
    int m_iCacheCount = 10;
    int m_iComCacheCount = 20;
    bool m_isInit = false;
};

}  // namespace Engine
