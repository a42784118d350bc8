/*
 * Runs the shop popup: three tabs of cells that share one grid, of which only the chosen tab's are
 * built. loadGride() empties the grid, makes the cells and ties each one's click to clickItemA(),
 * clickItemB() or clickItemC(). These choose the item through reflushItem() or open an info popup,
 * depending on its buy flag. Each tab's list holds its cells by item number, so a change can
 * redraw single cells without a rebuild. Choices go into the player record at once, but the main
 * menu takes them up only in clickBack().
 */
#include "screens/ShopView.h"

#include <string>

#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "screens/BallInfoView.h"
#include "screens/MainMenuView.h"
#include "screens/ShopItemView.h"
#include "screens/SkinInfoView.h"
#include "screens/ViewSupport.h"
#include "services/AudioManager.h"

namespace gyro {
// The cell lists are remapped along with the fixed references; any left out would keep pointing at
// the objects the clone was made from.
void ShopView::onCloned(const platform::CloneMap& map) {
    for (auto* ref : {&m_shopItemBg, &m_ballInfoView, &m_skinInfoView}) *ref = map.remap(*ref);
    m_MainMenuView = map.remap(m_MainMenuView);
    for (auto* ref : {&m_topBtnA, &m_topBtnB, &m_topBtnC, &m_topBtnTxtA, &m_topBtnTxtB, &m_topBtnTxtC}) *ref = map.remap(*ref);
    m_jinduTxt = map.remap(m_jinduTxt);
    m_jindu = map.remap(m_jindu);
    for (auto* list : {&m_itemAs, &m_itemBs, &m_itemCs})
        for (auto& c : *list) c = map.remap(c);
}

void ShopView::start() { loadGride(1); }

void ShopView::onEnable() { MainMenuView::showUiLayerOnly(true); }

// Paired with onEnable(), so that drawing the UI layer alone lasts just as long as the shop is
// enabled.
void ShopView::onDisable() { MainMenuView::showUiLayerOnly(false); }

void ShopView::showTabButton(std::int32_t page, bool shown) {
    // Any page other than 1 or 2 counts as tab C, the same rule loadGride() uses. Tab C has its
    // own pair of label pictures, while A and B share one.
    const bool tabC = page != 1 && page != 2;
    const auto& bg = page == 1 ? m_topBtnA : page == 2 ? m_topBtnB : m_topBtnC;
    const auto& txt = page == 1 ? m_topBtnTxtA : page == 2 ? m_topBtnTxtB : m_topBtnTxtC;
    setPicture(bg, shown ? "Texture/Ui/menu/bg_2" : "Texture/Ui/menu/bg_3", "Shop tab");
    if (tabC)
        setPicture(txt, shown ? "Texture/Ui/menu/ziti_3" : "Texture/Ui/menu/ziti_3_3", "Shop tab");
    else
        setPicture(txt, shown ? "Texture/Ui/menu/ziti_1" : "Texture/Ui/menu/ziti_2", "Shop tab");
}

void ShopView::loadGride(std::int32_t ind) {
    // Choosing the tab already shown changes nothing, which saves destroying and rebuilding its
    // cells.
    if (ind == m_showPage) return;
    // Before any tab was shown there is no old tab button to put back.
    if (m_showPage != 0) showTabButton(m_showPage, false);
    showTabButton(ind, true);
    m_showPage = ind;

    platform::GameObject* grid = m_shopItemBg.get();
    clearChildren(grid);
    const std::int32_t tp = ind == 1 ? 1 : ind == 2 ? 2 : 3;
    auto& list = tp == 1 ? m_itemAs : tp == 2 ? m_itemBs : m_itemCs;
    // Tab B starts at 1 because it has no random choice; the other tabs start with it in cell 0.
    // The last number is inclusive.
    const std::int32_t first = tp == 2 ? 1 : 0;
    const std::int32_t last = tp == 1 ? 51 : tp == 2 ? 15 : 20;
    // One slot more than the last number, so that the index is the item number: tab A gets 52
    // slots, 0 to 51. Tab B's slot 0 stays empty. This also drops references to cells from an
    // earlier build.
    list.assign(static_cast<std::size_t>(last) + 1, {});

    auto templ = ResourcesLoad::Load<platform::Prefab>(kCellTemplate);
    // Without a template or a grid the tab has no cells, but the owned count below is still worked
    // out and shown.
    if (!templ || !grid) {
        platform::log::errorf("The shop cannot build its cells: {}", templ ? "no grid" : "no cell template");
    } else {
        for (std::int32_t n = first; n <= last; ++n) {
            platform::GameObject* cell = platform::instantiate(templ->root(), &grid->transform());
            cell->transform().setLocalScale(glm::vec3(1.0f));
            cell->transform().setLocalPosition(glm::vec3(1.0f));
            cell->setName(std::string("shopItem_") + std::to_string(n));
            if (auto* button = cell->getComponent<platform::Button>()) {
                // The listener holds a Ref rather than a bare pointer and checks it on each click,
                // so it does nothing once the shop is gone. The tab and number are captured by
                // value, since n moves on with the loop.
                button->onClick().addListener([self = platform::Ref<ShopView>(this), tp, n] {
                    ShopView* shop = self.get();
                    if (!shop) return;
                    if (tp == 1)
                        shop->clickItemA(n);
                    else if (tp == 2)
                        shop->clickItemB(n);
                    else
                        shop->clickItemC(n);
                });
            }
            if (auto* item = cell->getComponent<ShopItemView>()) {
                // changeBallView() reads both fields; with their defaults, 1 and 0, every cell
                // would draw itself as tab A's random choice.
                item->m_tp = tp;
                item->m_ind = n;
                list[static_cast<std::size_t>(n)] = item;
            }
        }
        // Arranged once, after the last cell is in, instead of after each one.
        if (auto* layout = grid->getComponent<platform::GridLayoutGroup>()) layout->layout();
    }

    const UserInfo& user = *GameManager::Instance().m_UserInfo;
    const auto& owned = tp == 1 ? user.BallABuyTp : tp == 2 ? user.BallBBuyTp : user.BallCBuyTp;
    const std::int32_t total = tp == 1 ? 51 : tp == 2 ? 15 : 20;
    std::int32_t count = 0;
    // Counting starts at 1 because the random choice in cell 0 is not something to own. With 5 of
    // the 20 tubes owned, the text reads "5 / 20" and the slider stands at 0.25.
    for (std::int32_t n = 1; n <= total; ++n)
        if (flagAt(owned, n) == 1) ++count;
    if (platform::Text* t = m_jinduTxt.get()) t->setText(std::to_string(count) + " / " + std::to_string(total));
    if (platform::Slider* s = m_jindu.get()) s->setValue(static_cast<float>(count) / static_cast<float>(total));
}

// Opens the popup for a ball whose buy flag is 0. The number is handed over before showView(), so
// the popup never shows the ball of an earlier click.
void ShopView::openBallInfo(std::int32_t ind) {
    platform::GameObject* popup = m_ballInfoView.get();
    if (!popup) return;
    popup->setActive(true);
    if (auto* view = popup->getComponent<BallInfoView>()) {
        view->m_ballInd = ind;
        view->showView();
    }
}

void ShopView::clickItemA(std::int32_t ind) {
    // Any flag but 0 lets the click choose the ball; 0 opens its info instead. The click sound
    // plays either way.
    if (flagAt(GameManager::Instance().m_UserInfo->BallABuyTp, ind) != 0)
        reflushItem(1, ind);
    else
        openBallInfo(ind);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void ShopView::clickItemB(std::int32_t ind) {
    if (flagAt(GameManager::Instance().m_UserInfo->BallBBuyTp, ind) != 0)
        reflushItem(2, ind);
    else
        openBallInfo(ind);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void ShopView::clickItemC(std::int32_t ind) {
    if (flagAt(GameManager::Instance().m_UserInfo->BallCBuyTp, ind) != 0) {
        reflushItem(3, ind);
    } else if (platform::GameObject* popup = m_skinInfoView.get()) {
        auto* view = popup->getComponent<SkinInfoView>();
        // Set before the popup is activated, so it already has the right tube number when it
        // appears.
        if (view) view->m_ballInd = ind;
        popup->setActive(true);
        if (view) view->showView();
    }
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void ShopView::reflushItem(std::int32_t tp, std::int32_t ind) {
    UserInfo& user = *GameManager::Instance().m_UserInfo;
    if (tp == 1 || tp == 2) {
        const auto* list = user.BallTp == 1 ? &m_itemAs : user.BallTp == 2 ? &m_itemBs : nullptr;
        if (!list) return;
        // The old number is kept before it is overwritten, and both cells are redrawn only after
        // the write, because changeBallView() takes the check mark from the record.
        const std::int32_t old = user.RBallInd;
        user.RBallInd = ind;
        if (ShopItemView* c = cellAt(*list, old)) c->changeBallView();
        if (ShopItemView* c = cellAt(*list, ind)) c->changeBallView();
    } else if (tp == 3) {
        // Going from tube 2 to tube 5, cell 2 loses its check mark and cell 5 gains one; the other
        // cells need no redraw.
        const std::int32_t old = user.RTunnelInd;
        user.RTunnelInd = ind;
        if (ShopItemView* c = cellAt(m_itemCs, old)) c->changeBallView();
        if (ShopItemView* c = cellAt(m_itemCs, user.RTunnelInd)) c->changeBallView();
    }
}

// Redraws a tube's cell so that its cost badge follows the buy flag; the flag must already be
// updated when this is called. Calls for the ball tabs return at once.
void ShopView::reflushItemBuyTp(std::int32_t tp, std::int32_t ind) {
    if (tp != 3) return;
    if (ShopItemView* c = cellAt(m_itemCs, ind)) c->changeBallView();
}

void ShopView::clickBack() {
    gameObject().setActive(false);
    if (MainMenuView* menu = m_MainMenuView.get()) {
        UserInfo& user = *GameManager::Instance().m_UserInfo;
        // The menu gets its tube and ball from TunnelInd() and BallInd(), not from the raw
        // RTunnelInd and RBallInd that the cells compare with. However many items were tried in
        // the shop, the menu changes once, on leaving.
        menu->changeTunnel(user.TunnelInd());
        menu->flushTunnel();
        menu->changeBallObj(user.BallInd());
    }
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void ShopView::clickSure() {
    // Hides both popups, so it need not know which one was open.
    for (const auto& popup : {m_ballInfoView, m_skinInfoView})
        if (platform::GameObject* p = popup.get()) p->setActive(false);
}

void ShopView::clickBuy() {
    if (platform::GameObject* p = m_skinInfoView.get()) p->setActive(false);
}

}  // namespace gyro
