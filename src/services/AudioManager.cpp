#include "services/AudioManager.h"

#include "frame/EventsAudio.h"
#include "platform/core/GameObject.h"
#include "services/AudioController.h"
#include "services/GameSet.h"

namespace gyro {
namespace {

// The frame's components (button events, countdown labels) play their sounds through here.
const bool g_frameSoundsInstalled = [] {
    EventsAudio::setPlayer([](const std::string& name, bool loop, std::optional<float> volume, bool isSignle) {
        if (volume)
            AudioManager::PlayEffectAudio(name, loop, *volume, isSignle);
        else
            AudioManager::PlayEffectAudio(name, loop, isSignle);
    });
    return true;
}();

}  // namespace

Engine::AudioObject* AudioManager::BgmAudio() {
    // The handle outlives the play: once its player went back to the pool (or on to another
    // sound) it no longer names the music.
    Engine::AudioObject* bgm = m_bgmAudio.get();
    if (bgm && (bgm->audioType != Engine::AUDIOTYPE::BGM || !Engine::AudioController::Instance().IsListed(*bgm))) {
        m_bgmAudio.reset();
        return nullptr;
    }
    return bgm;
}

Engine::AudioObject* AudioManager::PlayBGM(const std::string& name) {
    if (m_isStop) return nullptr;
    auto& controller = Engine::AudioController::Instance();
    if (Engine::AudioObject* bgm = BgmAudio()) {
        if (bgm->gameObject().name() == name) {
            if (!bgm->IsPlaying()) bgm->Play(GameSet::m_gameMusicVolume, 0.0f);
            return bgm;
        }
        controller.Stop(*bgm);
        m_bgmAudio.reset();
    }
    Engine::AudioObject* made =
        controller.Play(name, kAudioPath, Engine::AUDIOTYPE::BGM, GameSet::m_gameMusicVolume, true, false);
    m_bgmAudio = made;
    return made;
}

void AudioManager::StopBGM() {
    if (Engine::AudioObject* bgm = BgmAudio()) Engine::AudioController::Instance().Stop(*bgm);
    m_bgmAudio.reset();
}

bool AudioManager::effectsGated() { return GameSet::m_toggleMusicEffect <= 0.0f || m_isStop; }

Engine::AudioObject* AudioManager::PlayEffectAudio(const std::string& name, bool loop, bool isSignle) {
    if (effectsGated()) return nullptr;
    return Engine::AudioController::Instance().Play(name, kAudioPath, Engine::AUDIOTYPE::COM, GameSet::m_toggleMusicEffect, loop,
                                                    isSignle);
}

Engine::AudioObject* AudioManager::PlayEffectAudio(const std::string& name, bool loop, float Volume, bool isSignle) {
    (void)Volume;
    return PlayEffectAudio(name, loop, isSignle);
}

Engine::AudioObject* AudioManager::PlayLoopAudio(const std::string& name) {
    if (effectsGated()) return nullptr;
    return Engine::AudioController::Instance().Play(name, kAudioPath, Engine::AUDIOTYPE::LOOP, GameSet::m_toggleMusicEffect,
                                                    false, false);
}

void AudioManager::StopAudio(const std::string& name) { Engine::AudioController::Instance().Stop(name); }

void AudioManager::SetBGMVolume(float volume) {
    Engine::AudioObject* bgm = BgmAudio();
    if (!bgm) return;
    if (bgm->IsPlaying())
        bgm->SetVolume(volume);
    else
        bgm->Play(volume, 0.0f);
}

void AudioManager::SetEffectVolum(float volum) { Engine::AudioController::Instance().SetAllEffectVolume(volum); }

}  // namespace gyro
