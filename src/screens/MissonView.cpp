/*
 * Fills the challenge list one page at a time, either with a fixed run of numbered cells or with
 * the levels of the custom catalogue. loadGride switches the tab pictures, empties the grid,
 * builds the cells from one template and then writes the passed count and the bar. On the custom
 * page, update compares the catalogue's progress with what was last drawn and rebuilds the page
 * when it differs. m_showPage holds the page now in the grid, with 0 for none.
 */
#include "screens/MissonView.h"

#include <string>
#include <vector>

#include "frame/LocalizedText.h"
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
#include "screens/MainMenuView.h"
#include "screens/CustomLevels.h"
#include "screens/MissonItemView.h"
#include "screens/ViewSupport.h"
#include "services/AudioManager.h"

namespace gyro {

void MissonView::onCloned(const platform::CloneMap& map) {
    m_shopItemBg = map.remap(m_shopItemBg);
    for (auto* ref : {&m_topBtnA, &m_topBtnB, &m_topBtnTxtA, &m_topBtnTxtB, &m_topBtnC, &m_topBtnTxtC}) *ref = map.remap(*ref);
    m_jinduTxt = map.remap(m_jinduTxt);
    m_jindu = map.remap(m_jindu);
}

void MissonView::onEnable() { MainMenuView::showUiLayerOnly(true); }

// Bound to disabling rather than to clickBack, so that the camera gets its layers back as well
// when the menu's Back key hides the list.
void MissonView::onDisable() { MainMenuView::showUiLayerOnly(false); }

void MissonView::showPageButton(std::int32_t page, bool shown) {
    // The custom tab has its own objects but uses the same lettering pictures as the first tab.
    if (page == kCustomPage) {
        setPicture(m_topBtnC, shown ? "Texture/Ui/menu/bg_4" : "Texture/Ui/menu/bg_5", "Challenge page");
        setPicture(m_topBtnTxtC, shown ? "Texture/Ui/menu/ziti_4" : "Texture/Ui/menu/ziti_4_4", "Challenge page");
        return;
    }
    // Any page other than 1 and the custom one is treated as the second page, here and in
    // loadGride.
    const bool first = page == 1;
    setPicture(first ? m_topBtnA : m_topBtnB, shown ? "Texture/Ui/menu/bg_4" : "Texture/Ui/menu/bg_5", "Challenge page");
    if (first)
        setPicture(m_topBtnTxtA, shown ? "Texture/Ui/menu/ziti_4" : "Texture/Ui/menu/ziti_4_4", "Challenge page");
    else
        setPicture(m_topBtnTxtB, shown ? "Texture/Ui/menu/ziti_5" : "Texture/Ui/menu/ziti_5_5", "Challenge page");
}

void MissonView::loadGride(std::int32_t ind) {
    // Tapping the tab of the page already shown rebuilds nothing. To force a rebuild, m_showPage
    // has to be set to 0 first, as update does.
    if (ind == m_showPage) return;
    if (m_showPage != 0) showPageButton(m_showPage, false);
    showPageButton(ind, true);
    m_showPage = ind;

    platform::GameObject* grid = m_shopItemBg.get();
    // Comes before either kind of page is built; otherwise the new cells would be added behind the
    // old ones.
    clearChildren(grid);
    if (ind == kCustomPage) {
        buildCustomPage();
        return;
    }
    const bool first = ind == 1;
    const std::int32_t total = first ? 50 : 20;
    auto templ = ResourcesLoad::Load<platform::Prefab>(kCellTemplate);
    if (!templ || !grid) {
        platform::log::errorf("The challenge list cannot build its cells: {}", templ ? "no grid" : "no cell template");
    } else {
        for (std::int32_t n = 1; n <= total; ++n) {
            platform::GameObject* cell = platform::instantiate(templ->root(), &grid->transform());
            cell->transform().setLocalScale(glm::vec3(1.0f));
            cell->transform().setLocalPosition(glm::vec3(1.0f));
            cell->setName("missonItem_" + std::to_string(n));
            // Has to be set before the cell's start runs, which turns the number into the label
            // and looks up the passed mark.
            if (auto* item = cell->getComponent<MissonItemView>()) item->m_ind = n;
        }
        // Done once, after the last cell is in, rather than for each cell.
        if (auto* layout = grid->getComponent<platform::GridLayoutGroup>()) layout->layout();
    }
    const UserInfo& user = *GameManager::Instance().m_UserInfo;
    const std::vector<std::int32_t>& pass = first ? user.ChaPass : user.ThmPass;
    std::int32_t count = 0;
    // Counts from 1, so entry 0 of the record is left out, and entries missing from a short record
    // count as not passed. Ten passed on the first page give "10 / 50" and a bar at 0.2.
    for (std::int32_t n = 1; n <= total; ++n)
        if (static_cast<std::size_t>(n) < pass.size() && pass[static_cast<std::size_t>(n)] == 1) ++count;
    if (platform::Text* t = m_jinduTxt.get()) LocalizedText::showPlain(*t, std::to_string(count) + " / " + std::to_string(total));
    if (platform::Slider* s = m_jindu.get()) s->setValue(static_cast<float>(count) / static_cast<float>(total));
}

void MissonView::buildCustomPage() {
    CustomLevels& catalog = CustomLevels::Instance();
    const std::vector<CustomLevels::Level> levels = catalog.levels();
    const auto [done, toCheck] = catalog.progress();
    // Remembers what this build shows. Without these two values update would see a difference and
    // rebuild the page each frame.
    m_customShownDone = done;
    m_customShownChecking = catalog.checking();
    platform::GameObject* grid = m_shopItemBg.get();
    auto templ = ResourcesLoad::Load<platform::Prefab>(kCellTemplate);
    std::int32_t passed = 0;
    if (templ && grid) {
        // n runs on through all packs and serves as the number shown, while the pack and index
        // stored in the cell are what ClickStart hands to the catalogue.
        std::int32_t n = 0;
        for (const CustomLevels::Level& l : levels) {
            ++n;
            platform::GameObject* cell = platform::instantiate(templ->root(), &grid->transform());
            cell->transform().setLocalScale(glm::vec3(1.0f));
            cell->transform().setLocalPosition(glm::vec3(1.0f));
            cell->setName("customItem_" + std::to_string(n));
            if (auto* item = cell->getComponent<MissonItemView>()) {
                item->m_ind = n;
                item->m_customPack = static_cast<std::int32_t>(l.pack);
                item->m_customLevel = static_cast<std::int32_t>(l.index);
                item->m_customState = static_cast<std::int32_t>(l.state);
                item->m_customPassed = l.passed;
            }
            passed += l.passed ? 1 : 0;
        }
        if (auto* layout = grid->getComponent<platform::GridLayoutGroup>()) layout->layout();
    }
    const auto total = static_cast<std::int32_t>(levels.size());
    // The second test also guards the division below. With 3 of 12 checked the bar stands at 0.25,
    // and the passed count is shown only after the check has ended and the page is rebuilt.
    if (m_customShownChecking && toCheck > 0) {
        // The bar shows the background check while it runs.
        if (platform::Text* t = m_jinduTxt.get())
            LocalizedText::show(*t, "levels.checking",
                                {{"done", static_cast<std::int64_t>(done)}, {"total", static_cast<std::int64_t>(toCheck)}});
        if (platform::Slider* s = m_jindu.get()) s->setValue(static_cast<float>(done) / static_cast<float>(toCheck));
        return;
    }
    if (platform::Text* t = m_jinduTxt.get())
        LocalizedText::showPlain(*t, std::to_string(passed) + " / " + std::to_string(total));
    // An empty catalogue reads "0 / 0" with an empty bar, since dividing by the total would not
    // give a number.
    if (platform::Slider* s = m_jindu.get())
        s->setValue(total > 0 ? static_cast<float>(passed) / static_cast<float>(total) : 0.0f);
}

void MissonView::update() {
    if (m_showPage != kCustomPage) return;
    CustomLevels& catalog = CustomLevels::Instance();
    const std::size_t done = catalog.progress().first;
    const bool checking = catalog.checking();
    if (done == m_customShownDone && checking == m_customShownChecking) return;
    // With the old page number still in place loadGride would return at once. Zero also skips the
    // dimming of the tab, which is lit again right after.
    m_showPage = 0;
    loadGride(kCustomPage);
}

void MissonView::clickBack() {
    // Forgets the wish to reopen the list, so the next start of the menu leaves it closed.
    MainMenuView::m_showPage = 0;
    gameObject().setActive(false);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

}  // namespace gyro
