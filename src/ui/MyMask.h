#pragma once
// A mask that also clips the particle effects under it: when it starts it works out its
// rectangle in world units of the scene's "Canvas" (canvas units / 100, scaled for screens
// narrower than 3:2) and sets "_MinX", "_MinY", "_MaxX", "_MaxY" on each effect's material.

#include "platform/ui/Mask.h"

namespace gyro {

class MyMask : public platform::ComponentOf<MyMask, platform::Mask> {
public:
    // 1.5 / aspect on screens narrower than 3:2, else 1.
    static float aspectFactor(float width, float height);

    void start() override;
};

}  // namespace gyro
