#pragma once
// The run screen. The run state (GameManager) talks to it through the hooks below while one
// is registered in GameManager::m_MainView; the obstacle colour it hands to every segment is
// static, shared by the segments of whatever scene is live.

#include <array>
#include <span>

#include <glm/vec4.hpp>

#include "frame/ViewBase.h"
#include "levels/AppConst.h"

namespace gyro {

class MainView : public ViewBase<MainView> {
public:
    // Each segment copies the current obstacle colour when it starts.
    static inline glm::vec4 m_trapColor = rgb255(255, 235, 4);
    // Obstacle palette of the light tube skins.
    static constexpr std::array<glm::vec4, 12> m_trapColors1 = {
        rgb255(255, 170, 12), rgb255(104, 42, 238), rgb255(227, 43, 85), rgb255(26, 209, 218),
        rgb255(31, 130, 249), rgb255(76, 201, 36), rgb255(202, 38, 227), rgb255(53, 146, 90),
        rgb255(255, 95, 0), rgb255(47, 1, 27), rgb255(255, 70, 184), rgb255(132, 65, 74),
    };
    // Obstacle palette of the dark tube skins (see isDarkSkin).
    static constexpr std::array<glm::vec4, 9> m_trapColors2 = {
        rgb255(255, 170, 12), rgb255(104, 42, 238), rgb255(227, 43, 85), rgb255(26, 209, 218),
        rgb255(31, 130, 249), rgb255(76, 201, 36), rgb255(202, 38, 227), rgb255(255, 95, 0),
        rgb255(255, 70, 184),
    };

    static constexpr bool isDarkSkin(int tunnelInd) {
        return tunnelInd == 2 || tunnelInd == 17 || tunnelInd == 18 || tunnelInd == 19 || tunnelInd == 20;
    }
    static std::span<const glm::vec4> trapPalette(int tunnelInd) {
        if (isDarkSkin(tunnelInd)) return m_trapColors2;
        return m_trapColors1;
    }

    // In the endless run, draws a new obstacle colour from the palette of the player's tube
    // skin; during a challenge the colour stays. Needs no live run screen.
    static void randColor();

    // Requests of the run state, made only while this screen is registered.
    virtual void flushPoint() = 0;
    virtual void flushScore() = 0;
    virtual void wudi(float seconds) = 0;
    virtual void reStartGame() = 0;
    virtual void endGame(bool isWin) = 0;
};

}  // namespace gyro
