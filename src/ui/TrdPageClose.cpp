/*
 * Listens to the button on its own object from start on; a click goes through onClick, which gives
 * the page to detail::closePage with the text mode Fade. With no button there is only a warning,
 * and with no page a click ends in onClick.
 */
#include "ui/TrdPageClose.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "ui/PageClosing.h"

namespace gyro {

void TrdPageClose::start() {
    auto* button = gameObject().getComponent<platform::Button>();
    if (!button) {
        platform::log::warnf("TrdPageClose on \"{}\" has no button to listen to", gameObject().name());
        return;
    }
    // The Ref is resolved at click time, so the button can keep this listener after the component
    // is gone without calling into it.
    button->onClick().addListener([self = platform::Ref<TrdPageClose>(this)] {
        if (TrdPageClose* c = self.get()) c->onClick();
    });
}

void TrdPageClose::onClick() {
    platform::GameObject* page = TrdPage.get();
    if (!page) return;
    detail::closePage(*page, detail::TextsOnClose::Fade);
}

void TrdPageClose::onCloned(const platform::CloneMap& map) { TrdPage = map.remap(TrdPage); }

}  // namespace gyro
