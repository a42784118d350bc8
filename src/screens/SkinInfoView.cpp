/*
 * Shows one tube skin against the player's coins and sells it. showView fills the popup from
 * m_ballInd and the current gold, so m_ballInd has to be set before it is called. clickBuy acts on
 * the same number and, once the skin is bought, has the shop refresh that cell.
 */
#include "screens/SkinInfoView.h"

#include <string>

#include "frame/EventType.h"
#include "frame/EventsMgr.h"
#include "frame/ResourcesLoad.h"
#include "frame/Texts.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "screens/ShopView.h"
#include "screens/ViewSupport.h"
#include "services/AdControl.h"

namespace gyro {
void SkinInfoView::onCloned(const platform::CloneMap& map) {
    m_buyImage = map.remap(m_buyImage);
    m_skinView = map.remap(m_skinView);
    m_jinduTxt = map.remap(m_jinduTxt);
    m_shopView = map.remap(m_shopView);
}

void SkinInfoView::showView() {
    const std::int64_t gold = GameManager::Instance().m_UserInfo->Gold;
    if (platform::Text* t = m_jinduTxt.get()) t->setText(std::to_string(gold) + " / 500");
    // Gold equal to the price already gets the buyable picture; clickBuy compares the same way.
    setPicture(m_buyImage,
               gold < GameManager::kRoadSkinPrice ? "Texture/Ui/menu/ui_anniu_zhuans_2" : "Texture/Ui/menu/ui_anniu_zhuans",
               "Skin popup");
    setPicture(m_skinView, "Texture/Ui/shop/Tube" + std::to_string(m_ballInd), "Skin popup");
}

void SkinInfoView::clickBuy() {
    GameManager& gm = GameManager::Instance();
    // Read before the purchase is tried, so that a refusal for want of coins can be told from any
    // other, which stays silent.
    const bool shortOfCoins = gm.m_UserInfo && gm.m_UserInfo->Gold < GameManager::kRoadSkinPrice;
    if (!gm.buyRoadSkin(m_ballInd)) {
        if (shortOfCoins) Engine::EventsMgr::Instance().TriggerEvent(kShowTipsEvent, tr(kNotEnoughCoins));
        return;
    }
    gameObject().setActive(false);
    if (ShopView* shop = m_shopView.get()) shop->reflushItemBuyTp(3, m_ballInd);
    AdControl::Instance().ShowAd(
        "4", [] {}, [] {});
}

}  // namespace gyro
