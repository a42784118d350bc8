/*
 * Draws one shop cell from the player record, without changing that record. m_tp and m_ind decide
 * the picture, which buy list is asked and which chosen number earns the check mark.
 * ShopView::loadGride() sets both right after making the cell, and the shop calls changeBallView()
 * again when the choice changes.
 */
#include "screens/ShopItemView.h"

#include <string>
#include <vector>

#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "screens/ViewSupport.h"

namespace gyro {
void ShopItemView::onCloned(const platform::CloneMap& map) {
    m_ballView = map.remap(m_ballView);
    m_jinduView = map.remap(m_jinduView);
    m_checkLogo = map.remap(m_checkLogo);
    m_costBg = map.remap(m_costBg);
    m_randomBg = map.remap(m_randomBg);
}

void ShopItemView::changeBallView() {
    const UserInfo& user = *GameManager::Instance().m_UserInfo;
    platform::Image* picture = m_ballView.get();
    auto setPicture = [picture](const std::string& path) {
        // A missing picture leaves the template's in place.
        if (auto s = ResourcesLoad::Load<platform::Sprite>(path); s && picture)
            picture->setSprite(std::move(s));
        else if (!s)
            platform::log::warnf("Shop picture '{}' is missing; the cell keeps its picture", path);
    };
    // Fills the overlay of a ball that is not owned; for an owned one the overlay is left as it
    // stands.
    auto lock = [this](bool locked) {
        if (platform::Image* overlay = m_jinduView.get(); overlay && locked) overlay->setFillAmount(1.0f);
    };
    // Tabs A and C offer a random choice in cell 0, shown by its own object in place of the
    // picture. Tab B has none, and its cells start at 1.
    const bool randomCell = m_ind == 0 && m_tp != 2;
    if (picture) picture->gameObject().setActive(!randomCell);
    setShown(m_randomBg, randomCell);
    if (m_tp == 1) {
        if (!randomCell) {
            setPicture("Texture/Ui/shop/Ball" + std::to_string(m_ind));
            lock(flagAt(user.BallABuyTp, m_ind) != 1);
        }
        // Both ball tabs share RBallInd, so the type must match too; without it, ball 3 of tab A
        // and ball 3 of tab B would both be checked.
        setShown(m_checkLogo, user.BallTp == 1 && user.RBallInd == m_ind);
    } else if (m_tp == 2) {
        // Tab B's pictures are numbered from 1000 up: item 4 loads Ball1004.
        setPicture("Texture/Ui/shop/Ball" + std::to_string(m_ind + 1000));
        lock(flagAt(user.BallBBuyTp, m_ind) != 1);
        setShown(m_checkLogo, user.BallTp == 2 && user.RBallInd == m_ind);
    } else {
        if (!randomCell) setPicture("Texture/Ui/shop/Tube" + std::to_string(m_ind));
        // Tubes show a cost badge instead of the overlay, and it stays until the buy flag is 1.
        setShown(m_costBg, !randomCell && flagAt(user.BallCBuyTp, m_ind) != 1);
        setShown(m_checkLogo, user.RTunnelInd == m_ind);
    }
}

}  // namespace gyro
