#pragma once
// Where sound is heard from: one per scene, on the camera's object.

#include "platform/core/Component.h"

namespace platform {

class World;

class AudioListener final : public ComponentOf<AudioListener> {
public:
    // The first active listener in the world's tree order; null when there is none.
    static AudioListener* find(const World& world);
};

}  // namespace platform
