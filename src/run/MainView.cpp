#include "run/MainView.h"

#include "platform/core/Time.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"

namespace gyro {

void MainView::randColor() {
    GameManager& gm = GameManager::Instance();
    std::span<const glm::vec4> palette = trapPalette(gm.m_UserInfo->TunnelInd());
    if (gm.m_gameTp != 0) return;
    m_trapColor = palette[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(palette.size())))];
}

}  // namespace gyro
