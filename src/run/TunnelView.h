#pragma once
// One 20-unit segment of the tube: its tube renderer takes the player's skin, its obstacle
// group stays hidden until revealed, and an optional effect shows when a challenge is won.

#include <any>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace gyro {

class TunnelView : public platform::ComponentOf<TunnelView> {
public:
    platform::Ref<platform::GameObject> m_trapObj;
    platform::Ref<platform::GameObject> m_efObj;
    platform::Ref<platform::MeshRenderer> m_MeshRenderer;
    std::vector<platform::Ref<platform::MeshRenderer>> m_TrapMeshRenderer;
    // The outline and stripes of each wall (children of the walls, so shown with them), on
    // while the colour-independent obstacle option is.
    std::vector<platform::Ref<platform::GameObject>> m_TrapPatterns;
    int m_textureInd = 1;
    int m_trapInd = 1;
    int m_rotaVal = 0;
    int m_rataSpeedInd = 1;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onCloned(const platform::CloneMap& map) override;

    // Shows the obstacles: they turn by the token's motion kind, and in the endless run a coin
    // gem may join them.
    void ShowTrap();
    // Applies the player's current tube skin again.
    void Reflush();
    void showEf(const std::any& data);
    // Shows or hides the walls' patterns by the accessibility option.
    void applyPatterns(const std::any& data = {});

    bool revealed() const { return m_revealed; }

private:
    void applySkin(std::int32_t skin);
    bool m_revealed = false;
};

}  // namespace gyro
