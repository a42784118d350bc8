#include "screens/MissonView.h"

#include <string>
#include <vector>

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
#include "screens/MissonItemView.h"
#include "services/AudioManager.h"

namespace gyro {
namespace {

void setSprite(const platform::Ref<platform::Image>& image, const char* path) {
    platform::Image* img = image.get();
    if (!img) return;
    if (auto s = ResourcesLoad::Load<platform::Sprite>(path))
        img->setSprite(std::move(s));
    else
        platform::log::warnf("Challenge page picture '{}' is missing", path);
}

}  // namespace

void MissonView::onCloned(const platform::CloneMap& map) {
    m_shopItemBg = map.remap(m_shopItemBg);
    for (auto* ref : {&m_topBtnA, &m_topBtnB, &m_topBtnTxtA, &m_topBtnTxtB}) *ref = map.remap(*ref);
    m_jinduTxt = map.remap(m_jinduTxt);
    m_jindu = map.remap(m_jindu);
}

void MissonView::onEnable() { MainMenuView::showUiLayerOnly(true); }

void MissonView::onDisable() { MainMenuView::showUiLayerOnly(false); }

void MissonView::showPageButton(std::int32_t page, bool shown) {
    const bool first = page == 1;
    setSprite(first ? m_topBtnA : m_topBtnB, shown ? "Texture/Ui/menu/bg_4" : "Texture/Ui/menu/bg_5");
    if (first)
        setSprite(m_topBtnTxtA, shown ? "Texture/Ui/menu/ziti_4" : "Texture/Ui/menu/ziti_4_4");
    else
        setSprite(m_topBtnTxtB, shown ? "Texture/Ui/menu/ziti_5" : "Texture/Ui/menu/ziti_5_5");
}

void MissonView::loadGride(std::int32_t ind) {
    if (ind == m_showPage) return;
    if (m_showPage != 0) showPageButton(m_showPage, false);
    showPageButton(ind, true);
    m_showPage = ind;

    platform::GameObject* grid = m_shopItemBg.get();
    if (grid) {
        const std::vector<platform::Transform*> cells = grid->transform().children();
        for (platform::Transform* c : cells) platform::destroyImmediate(&c->gameObject());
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
            if (auto* item = cell->getComponent<MissonItemView>()) item->m_ind = n;
        }
        if (auto* layout = grid->getComponent<platform::GridLayoutGroup>()) layout->layout();
    }
    const UserInfo& user = *GameManager::Instance().m_UserInfo;
    const std::vector<std::int32_t>& pass = first ? user.ChaPass : user.ThmPass;
    std::int32_t count = 0;
    for (std::int32_t n = 1; n <= total; ++n)
        if (static_cast<std::size_t>(n) < pass.size() && pass[static_cast<std::size_t>(n)] == 1) ++count;
    if (platform::Text* t = m_jinduTxt.get()) t->setText(std::to_string(count) + " / " + std::to_string(total));
    if (platform::Slider* s = m_jindu.get()) s->setValue(static_cast<float>(count) / static_cast<float>(total));
}

void MissonView::clickBack() {
    MainMenuView::m_showPage = 0;
    gameObject().setActive(false);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

}  // namespace gyro
