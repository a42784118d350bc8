#pragma once
// Sounds described by rows of a sound configuration table. The clip comes through the clip
// loader (from its bundle, or built in) and plays on a pooled player of the sound controller,
// named after the row's id, with the row's kind, loop and start delay. Every play adds a
// player: there is no per-id limit or exclusive stop here.

#include "assets/AudioResourceData.h"

namespace Engine {

class ConfiguredSound {
public:
    // The sound manager's calls: a play is refused while the sound switch is off and plays
    // at the music volume.
    static void PlayAudio(AudioResourceData& audio);
    static void StopAudio(const AudioResourceData& audio);
    static bool IsPlaying(const AudioResourceData& audio);

    // The controller's calls. Play stores `volume` in the row and plays when the clip arrives.
    static void Play(AudioResourceData& audio, float volume);
    // Stops the first listed player of the id when it plays, returning it to the pool.
    static void Stop(const AudioResourceData& audio);
};

}  // namespace Engine
