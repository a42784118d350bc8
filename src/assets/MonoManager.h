#pragma once
// Host of the asset loaders' step-wise routines: one kept scene object named "MonoManager"
// in the current world, found or created on first use. A routine started here advances one
// step per frame of the main loop and ends with the world that runs it.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Engine {

class MonoManager : public platform::ComponentOf<MonoManager> {
public:
    // Null only when no world is current.
    static MonoManager* Instance();

    platform::RoutineId StartCoroutine(platform::Routine routine) { return startRoutine(std::move(routine)); }
    void StopCoroutine(platform::RoutineId id) { stopRoutine(id); }
    // Runs action after `seconds` of game time.
    void DelayToAction(std::function<void()> action, float seconds);

    void awake() override;
};

}  // namespace Engine
