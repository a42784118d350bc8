/*
 * Gives the sound tests a known starting state and small views into the controller. It registers a
 * player template and three clips, drops the old controller and resets the volume and switch
 * statics, which would otherwise carry over from one test to the next. The destructor resets the
 * same statics for tests that do not use this fixture.
 */
#pragma once
// Sound tests: a fresh controller per test, short synthetic clips under "Audio/", the
// headless backend, a fixed wall clock.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "services/AudioController.h"
#include "services/AudioManager.h"
#include "services/GameSet.h"
#include "support/TestWorld.h"

namespace audio_test {

inline constexpr double kStartClock = 1'800'000'000.0;

// Makes a mono clip with a constant sample value. At 1000 samples a second, 0.2 s gives 200
// samples, so the length follows directly from seconds.
inline void registerClip(const std::string& name, float seconds) {
    // The loader runs when the clip is requested, after this function has returned, so it copies
    // seconds.
    platform::Resources::registerAsset("Audio/" + name, [seconds]() -> std::shared_ptr<platform::Asset> {
        const int rate = 1000;
        return std::make_shared<platform::AudioClip>(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 700),
                                                     rate, 1);
    });
}

inline void registerPlayerTemplate() {
    platform::Resources::registerPrefab("Audio/GameAudio",
                                        [](platform::GameObject& root) { root.addComponent<platform::AudioSource>(); });
}

class AudioFixture : public testing_support::TestWorld {
protected:
    AudioFixture() {
        platform::Audio::useBackend(nullptr);
        registerPlayerTemplate();
        registerClip("tap", 0.2f);
        registerClip("long", 3.0f);
        registerClip("music", 1.0f);
        Engine::AudioController::Depose();
        gyro::AudioManager::m_isStop = false;
        gyro::GameSet::m_gameMusicVolume = 5.0f;
        gyro::GameSet::m_toggleMusicEffect = 1.0f;
        gyro::AudioManager::m_musicLevel = 1.0f;
        gyro::AudioManager::m_effectsLevel = 1.0f;
        platform::Clock::setFixed(kStartClock);
    }
    ~AudioFixture() override {
        // The music is stopped while the controller that owns its player still exists.
        gyro::AudioManager::StopBGM();
        gyro::AudioManager::m_isStop = false;
        gyro::GameSet::m_gameMusicVolume = 5.0f;
        gyro::GameSet::m_toggleMusicEffect = 1.0f;
        gyro::AudioManager::m_musicLevel = 1.0f;
        gyro::AudioManager::m_effectsLevel = 1.0f;
        Engine::AudioController::Depose();
    }

    Engine::AudioController& controller() { return Engine::AudioController::Instance(); }
    // A player's object carries the name of the sound it plays. Only listed players are searched,
    // so idle ones in the pool are not found.
    std::vector<Engine::AudioObject*> playersNamed(const std::string& name) {
        std::vector<Engine::AudioObject*> out;
        for (auto* p : controller().Players())
            if (p->gameObject().name() == name) out.push_back(p);
        return out;
    }
    // The backend is asked about the world's current time, so the count falls as frames() carries
    // sounds past their end.
    std::size_t voices() { return platform::Audio::backend().voiceCount(world.time().time); }
    platform::GameObject* pool() { return world.find(Engine::AudioController::kPoolName); }
    // Counts playing and idle players alike, since both stay children of the pool; 0 before the
    // pool is made.
    std::size_t pooledObjects() {
        platform::GameObject* p = pool();
        return p ? p->transform().childCount() : 0;
    }
};

}  // namespace audio_test
