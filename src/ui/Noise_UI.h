#pragma once
// Shakes a graphic through its shader: Shake() gives the graphic the shake material and, over
// the curve's length, sets "_ShakeStrength" to curve(time) x intensity and "_ProgressRate" to
// the share of the time gone; then the graphic has its default material back.

#include <memory>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Graphic;
class Material;
}  // namespace platform

namespace gyro {

class Noise_UI : public platform::ComponentOf<Noise_UI> {
public:
    static constexpr const char* kShader = "UI/Noise";

    platform::Ref<platform::Graphic> graphic;
    float intensity = 1.0f;
    platform::AnimationCurve curve{{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
    // Made with the shake shader when the template gives none.
    std::shared_ptr<platform::Material> material_Noice;
    int shakeStrength = 0;
    int progressRate = 0;
    float lifeTime = 0.0f;
    float currentTime = 0.0f;

    void Shake();
    bool shaking() const { return m_shaking; }

    void awake() override;
    void onCloned(const platform::CloneMap& map) override;

private:
    platform::Routine shakeRoutine();
    platform::RoutineId m_routine = 0;
    bool m_shaking = false;
};

}  // namespace gyro
