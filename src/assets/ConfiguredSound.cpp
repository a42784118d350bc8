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

AudioObject* firstListed(const std::string& id) {
    if (!AudioController::HasInstance()) return nullptr;
    for (AudioObject* p : AudioController::Instance().Players())
        if (p->gameObject().name() == id) return p;
    return nullptr;
}

void playLoaded(const std::shared_ptr<platform::Asset>& asset, const AudioResourceData& audio) {
    bool loop = false;
    switch (audio.m_iType) {
        case AUDIOTYPE::BGM: loop = true; break;
        case AUDIOTYPE::COM: loop = false; break;
        case AUDIOTYPE::UI: loop = false; break;
        case AUDIOTYPE::LOOP: loop = true; break;
        default:
            platform::log::warn("type:" + std::to_string(audio.m_iType) + "no find: id: " + audio.m_strID);
            return;
    }
    // The controller keeps its clip caches by the name it is given; the prefix makes prefix + id
    // the clip's own resource path when that path ends in the id, so a built-in clip is cached
    // under the id as it is.
    const std::string& path = audio.m_strResourcePath;
    const std::string& id = audio.m_strID;
    const bool endsInId = path.size() >= id.size() && path.compare(path.size() - id.size(), id.size(), id) == 0;
    const std::string prefix = endsInId ? path.substr(0, path.size() - id.size()) : std::string();
    // Taken silent, then given the loaded clip and played at the row's volume after its delay.
    AudioObject* player = AudioController::Instance().Play(id, prefix, audio.m_iType, 0.0f, loop, false);
    if (!player) return;
    player->SetAudioClip(std::dynamic_pointer_cast<const platform::AudioClip>(asset));
    player->Play(audio.m_fVolume, audio.m_fDelay);
}

}  // namespace

void ConfiguredSound::PlayAudio(AudioResourceData& audio) {
    if (gyro::AudioManager::m_isStop) return;
    Play(audio, gyro::GameSet::m_gameMusicVolume);
}

void ConfiguredSound::StopAudio(const AudioResourceData& audio) { Stop(audio); }

bool ConfiguredSound::IsPlaying(const AudioResourceData& audio) {
    AudioObject* p = firstListed(audio.m_strID);
    return p && p->IsPlaying();
}

void ConfiguredSound::Play(AudioResourceData& audio, float volume) {
    audio.m_fVolume = volume;
    AudioClipLoader::LoadAudioClip(
        audio.m_strResourcePath,
        [](const std::shared_ptr<platform::Asset>& asset, const std::any& data) {
            if (const auto* row = std::any_cast<AudioResourceData>(&data)) playLoaded(asset, *row);
        },
        audio);
}

void ConfiguredSound::Stop(const AudioResourceData& audio) {
    AudioObject* p = firstListed(audio.m_strID);
    if (p && p->IsPlaying()) AudioController::Instance().Stop(*p);
}

}  // namespace Engine
