#pragma once
// Sounds described by rows of a sound configuration table, played through the sound manager
// and controller (AudioManager::PlayAudio, AudioController::Play and their stops). Those
// operations are defined in this pair's source, beside the clip loader they need, which
// belongs to this layer rather than theirs; this class is their shared implementation. The
// clip comes through the clip loader (from its bundle, or built in) and plays on a pooled
// player named after the row's id, with the row's kind, loop and start delay.

#include "assets/AudioResourceData.h"

namespace Engine {

class ConfiguredSound {
public:
    static void Play(AudioResourceData& audio, float volume);
};

}  // namespace Engine
