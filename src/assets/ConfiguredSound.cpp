/*
 * Plays and stops sounds described by table rows. A play passes from AudioManager through
 * AudioController to ConfiguredSound, which asks the clip loader for the clip and carries the row
 * along as the callback's data. When the clip arrives, playLoaded turns the row's kind into a loop
 * flag and hands everything to PlayClip. The row's id is the link between calls, since stopping
 * finds the player by that name.
 */
#include "assets/ConfiguredSound.h"

#include <any>

#include "assets/AudioClipLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "services/AudioController.h"
#include "services/AudioManager.h"
#include "services/AudioTypes.h"
#include "services/GameSet.h"

namespace Engine {
namespace {

// An unknown kind is logged and nothing plays. An asset that is missing or is not an audio clip
// becomes a null pointer in the cast and is still passed to PlayClip.
void playLoaded(const std::shared_ptr<platform::Asset>& asset, const AudioResourceData& audio) {
    bool loop = false;
    switch (audio.m_iType) {
        case AUDIOTYPE::BGM: loop = true; break;
        case AUDIOTYPE::COM: loop = false; break;
        case AUDIOTYPE::UI: loop = false; break;
        case AUDIOTYPE::LOOP: loop = true; break;
        default: platform::log::warn("type:" + std::to_string(audio.m_iType) + "no find: id: " + audio.m_strID); return;
    }
    AudioController::Instance().PlayClip(audio.m_strID, std::dynamic_pointer_cast<const platform::AudioClip>(asset),
                                         audio.m_iType, loop, audio.m_fVolume, audio.m_fDelay);
}

}  // namespace

void ConfiguredSound::Play(AudioResourceData& audio, float volume) {
    // Set before the row is copied into the callback data, so the copy carries this volume.
    audio.m_fVolume = volume;
    AudioClipLoader::LoadAudioClip(
        audio.m_strResourcePath,
        [](const std::shared_ptr<platform::Asset>& asset, const std::any& data) {
            // The pointer form of any_cast gives null on another type instead of throwing.
            if (const auto* row = std::any_cast<AudioResourceData>(&data)) playLoaded(asset, *row);
        },
        audio);
}

// ------------------------------------------------------------------ the controller's operations

void AudioController::Play(AudioResourceData& audio, float volume) { ConfiguredSound::Play(audio, volume); }

// The first player bearing the id settles the matter, whether or not it is playing. Returning
// straight after Stop also means the walk over the players is not resumed once one was stopped.
void AudioController::Stop(const AudioResourceData& audio) {
    for (AudioObject* p : Players()) {
        if (p->gameObject().name() != audio.m_strID) continue;
        if (p->IsPlaying()) Stop(*p);
        return;
    }
}

bool AudioController::IsPlaying(const AudioResourceData& audio) { return IsPlaying(audio.m_strID); }

}  // namespace Engine

// ------------------------------------------------------------------ the sound manager's operations

namespace gyro {

void AudioManager::PlayAudio(Engine::AudioResourceData& audio) {
    if (m_isStop) return;
    Engine::AudioController::Instance().Play(audio, GameSet::m_gameMusicVolume);
}

void AudioManager::StopAudio(const Engine::AudioResourceData& audio) { Engine::AudioController::Instance().Stop(audio); }

bool AudioManager::IsPlaying(const Engine::AudioResourceData& audio) {
    // HasInstance comes first, so the answer is false without calling Instance when there is no
    // controller.
    return Engine::AudioController::HasInstance() && Engine::AudioController::Instance().IsPlaying(audio);
}

}  // namespace gyro
