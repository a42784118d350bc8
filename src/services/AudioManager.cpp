/*
 * Decides whether a sound may start and how loud it is, then leaves the play itself to
 * AudioController. Settings changes become two levels between 0 and 1, which scale the volumes of
 * GameSet at each play and are pushed into what already sounds. Music is followed through one
 * shared handle that BgmAudio() checks before each use, while effects are reached by name or all
 * together.
 */
#include "services/AudioManager.h"

#include <algorithm>

#include "frame/EventsAudio.h"
#include "frame/EventsMgr.h"
#include "platform/core/GameObject.h"
#include "services/AudioController.h"
#include "services/GameSet.h"
#include "services/SettingsService.h"

namespace gyro {
namespace {

// The frame's components (button events, countdown labels) play their sounds through here.
const bool g_frameSoundsInstalled = [] {
    // Runs while this file's globals are built, so setPlayer must not depend on a global of
    // another file being ready.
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

// With sound off this returns before touching the handle, so music already playing goes on.
Engine::AudioObject* AudioManager::PlayBGM(const std::string& name) {
    if (m_isStop) return nullptr;
    auto& controller = Engine::AudioController::Instance();
    if (Engine::AudioObject* bgm = BgmAudio()) {
        if (bgm->gameObject().name() == name) {
            if (!bgm->IsPlaying()) bgm->Play(musicVolume(), 0.0f);
            return bgm;
        }
        // The old music ends before the new one is asked for; if that play is refused, the handle
        // ends up null and there is silence.
        controller.Stop(*bgm);
        m_bgmAudio.reset();
    }
    Engine::AudioObject* made = controller.Play(name, kAudioPath, Engine::AUDIOTYPE::BGM, musicVolume(), true, false);
    m_bgmAudio = made;
    return made;
}

void AudioManager::StopBGM() {
    if (Engine::AudioObject* bgm = BgmAudio()) Engine::AudioController::Instance().Stop(*bgm);
    m_bgmAudio.reset();
}

bool AudioManager::effectsGated() { return GameSet::m_toggleMusicEffect <= 0.0f || m_effectsLevel <= 0.0f || m_isStop; }

// The clamp comes before the level: 5.0 becomes 1.0, and a level of 0.4 gives 0.4. Clamping the
// product 2.0 instead would play at full volume.
float AudioManager::musicVolume() { return std::clamp(GameSet::m_gameMusicVolume, 0.0f, 1.0f) * m_musicLevel; }

float AudioManager::effectsVolume() { return std::clamp(GameSet::m_toggleMusicEffect, 0.0f, 1.0f) * m_effectsLevel; }

void AudioManager::followSettings() {
    // Both statics are made once, so a repeated call attaches no second listener and only applies
    // the current settings again.
    static const Engine::CommonEvent listener{[](const std::any& data) { onSettingsChanged(data); }};
    static const bool attached = [] {
        Engine::EventsMgr::Instance().AttachEvent(SettingsService::kChangedEvent, listener);
        return true;
    }();
    (void)attached;
    onSettingsChanged(SettingsService::Instance().current());
}

void AudioManager::onSettingsChanged(const std::any& data) {
    const auto* settings = std::any_cast<GameSettings>(&data);
    if (!settings) return;
    // Both sides are cast first, since 40 / 100 in integers would give 0 instead of 0.4.
    m_musicLevel = static_cast<float>(settings->musicVolume) / static_cast<float>(GameSettings::kMaxVolume);
    m_effectsLevel = static_cast<float>(settings->effectsVolume) / static_cast<float>(GameSettings::kMaxVolume);
    // What plays follows at once; a music player that was stopped stays stopped.
    if (Engine::AudioObject* bgm = BgmAudio(); bgm && bgm->IsPlaying()) bgm->SetVolume(musicVolume());
    SetEffectVolum(effectsVolume());
}

Engine::AudioObject* AudioManager::PlayEffectAudio(const std::string& name, bool loop, bool isSignle) {
    if (effectsGated()) return nullptr;
    return Engine::AudioController::Instance().Play(name, kAudioPath, Engine::AUDIOTYPE::COM, effectsVolume(), loop, isSignle);
}

Engine::AudioObject* AudioManager::PlayEffectAudio(const std::string& name, bool loop, float Volume, bool isSignle) {
    (void)Volume;
    return PlayEffectAudio(name, loop, isSignle);
}

Engine::AudioObject* AudioManager::PlayLoopAudio(const std::string& name) {
    if (effectsGated()) return nullptr;
    return Engine::AudioController::Instance().Play(name, kAudioPath, Engine::AUDIOTYPE::LOOP, effectsVolume(), false, false);
}

void AudioManager::StopAudio(const std::string& name) { Engine::AudioController::Instance().Stop(name); }

// Uses the volume as given, without the player's level, and starts a stopped music player again.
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
