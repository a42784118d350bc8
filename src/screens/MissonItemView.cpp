#include "screens/MissonItemView.h"

#include <string>

#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"

namespace gyro {

void MissonItemView::onCloned(const platform::CloneMap& map) {
    m_txt = map.remap(m_txt);
    m_selectSp = map.remap(m_selectSp);
}

void MissonItemView::start() {
    // The cell's button starts this cell's challenge (bound here, on the copy, not on the template).
    if (auto* button = gameObject().getComponent<platform::Button>())
        button->onClick().addListener([self = platform::Ref<MissonItemView>(this)] {
            if (MissonItemView* item = self.get()) item->ClickStart();
        });
    if (platform::Text* t = m_txt.get()) t->setText(std::to_string(m_ind));
    const auto& pass = GameManager::Instance().m_UserInfo->ChaPass;
    const bool passed = m_ind >= 0 && static_cast<std::size_t>(m_ind) < pass.size() && pass[static_cast<std::size_t>(m_ind)] == 1;
    if (platform::Image* mark = m_selectSp.get()) mark->gameObject().setActive(passed);
    if (passed)
        if (auto* own = gameObject().getComponent<platform::Image>())
            if (auto s = ResourcesLoad::Load<platform::Sprite>(kPassedFrame)) own->setSprite(std::move(s));
}

void MissonItemView::ClickStart() {
    if (m_isClick) return;
    m_isClick = true;
    GameManager::Instance().initGame(m_ind);
}

}  // namespace gyro
