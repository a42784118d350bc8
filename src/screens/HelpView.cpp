/*
 * Keeps the row of page dots in step with the page shown and closes the help panel on request. The
 * dots are painted afresh on each page change, so no record of the previous page is kept.
 */
#include "screens/HelpView.h"

#include "frame/ResourcesLoad.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace gyro {

void HelpView::onChangePage(std::int32_t index) {
    auto off = ResourcesLoad::Load<platform::Sprite>(kDotOff);
    auto on = ResourcesLoad::Load<platform::Sprite>(kDotOn);
    if (!off || !on) platform::log::warn("HelpView: the page dot pictures are missing");
    // With four dots, index 2 paints dots 0, 1 and 3 off and dot 2 on; -1 or 4 paints all four
    // off.
    for (std::size_t i = 0; i < m_Point.size(); ++i)
        if (platform::Image* dot = m_Point[i].get())
            dot->setSprite(index >= 0 && static_cast<std::size_t>(index) == i ? on : off);
}

void HelpView::ClickBack() {
    platform::Transform* parent = transform().parent();
    // A view placed at the root has no panel around it: it goes itself.
    platform::GameObject& panel = parent ? parent->gameObject() : gameObject();
    panel.world().destroy(&panel);
}

void HelpView::onCloned(const platform::CloneMap& map) {
    for (auto& dot : m_Point) dot = map.remap(dot);
}

}  // namespace gyro
