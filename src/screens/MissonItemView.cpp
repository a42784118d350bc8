/*
 * Dresses one list cell and starts what it stands for. Whoever makes the cell sets its fields
 * before start runs, since start reads them once for the label, the passed mark and the fading.
 * ClickStart chooses by the same fields in a fixed order: a replay path first, then a custom pack,
 * else the numbered challenge.
 */
#include "screens/MissonItemView.h"

#include <string>

#include "frame/LocalizedText.h"
#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "screens/CustomLevels.h"
#include "screens/ReplayWatch.h"
#include "platform/core/World.h"

namespace gyro {

void MissonItemView::onCloned(const platform::CloneMap& map) {
    m_txt = map.remap(m_txt);
    m_selectSp = map.remap(m_selectSp);
}

void MissonItemView::start() {
    // The cell's button starts this cell's challenge (bound here, on the copy, not on the template).
    if (auto* button = gameObject().getComponent<platform::Button>())
        button->onClick().addListener([self = platform::Ref<MissonItemView>(this)] {
            // The listener holds a reference, not a bare pointer, so a click that arrives after
            // the cell is gone does nothing.
            if (MissonItemView* item = self.get()) item->ClickStart();
        });
    if (platform::Text* t = m_txt.get()) {
        if (m_label.key.empty())
            LocalizedText::showPlain(*t, std::to_string(m_ind));
        else
            LocalizedText::show(*t, m_label);
    }
    // The record is indexed by the challenge number itself: cell 7 reads pass[7], and a number
    // past its end counts as not passed.
    const auto& pass = GameManager::Instance().m_UserInfo->ChaPass;
    const bool custom = m_customPack >= 0;
    const bool passed =
        custom ? m_customPassed
               : m_ind >= 0 && static_cast<std::size_t>(m_ind) < pass.size() && pass[static_cast<std::size_t>(m_ind)] == 1;
    // A custom level the autopilot has not passed is shown faded and cannot be started.
    if (custom && m_customState != static_cast<std::int32_t>(CustomLevels::State::Passable))
        if (auto* own = gameObject().getComponent<platform::Image>()) own->setColor({1.0f, 1.0f, 1.0f, 0.35f});
    if (platform::Image* mark = m_selectSp.get()) mark->gameObject().setActive(passed);
    if (passed)
        if (auto* own = gameObject().getComponent<platform::Image>())
            if (auto s = ResourcesLoad::Load<platform::Sprite>(kPassedFrame)) own->setSprite(std::move(s));
}

void MissonItemView::ClickStart() {
    if (m_isClick) return;
    if (!m_replayPath.empty()) {
        // The click counts only once the replay is really taken up; after a refusal, or without a
        // world, the cell can be tapped again.
        if (platform::World* world = platform::World::current(); world && ReplayWatch::Instance().watch(*world, m_replayPath))
            m_isClick = true;
        return;
    }
    if (m_customPack >= 0) {
        // Likewise, a level that play turns down leaves the cell open to another tap.
        if (CustomLevels::Instance().play(static_cast<std::size_t>(m_customPack), static_cast<std::size_t>(m_customLevel)))
            m_isClick = true;
        return;
    }
    m_isClick = true;
    GameManager::Instance().initGame(m_ind);
}

}  // namespace gyro
