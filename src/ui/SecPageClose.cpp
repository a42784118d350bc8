/*
 * Subscribes to the button on its own object in start; a click then runs onClick, which hands the
 * page's object to detail::closePage with the text mode Vanish. Without a button, start warns and
 * nothing is subscribed.
 */
#include "ui/SecPageClose.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/PageClosing.h"

namespace gyro {

void SecPageClose::start() {
    auto* button = gameObject().getComponent<platform::Button>();
    if (!button) {
        platform::log::warnf("SecPageClose on \"{}\" has no button to listen to", gameObject().name());
        return;
    }
    // The listener holds a Ref instead of a bare this and looks it up at each click, so a click
    // that finds the component gone does nothing.
    button->onClick().addListener([self = platform::Ref<SecPageClose>(this)] {
        if (SecPageClose* c = self.get()) c->onClick();
    });
}

void SecPageClose::onClick() {
    platform::Image* page = SecPage.get();
    if (!page) return;
    detail::closePage(page->gameObject(), detail::TextsOnClose::Vanish);
}

void SecPageClose::onCloned(const platform::CloneMap& map) { SecPage = map.remap(SecPage); }

}  // namespace gyro
