/*
 * Each frame walks the buttons and toggles under the object and adds the sound component where it
 * is missing, so repeated passes add nothing.
 */
#include "ui/AddBtnPressComponent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/OnButtonAudio.h"

namespace gyro {
namespace {

template <class Control>
void giveSound(platform::GameObject& root) {
    for (Control* c : root.getComponentsInChildren<Control>()) {
        // A control skipped here is picked up by a later frame that finds it active.
        if (!c->isActiveAndEnabled()) continue;
        platform::GameObject& o = c->gameObject();
        if (!o.getComponent<OnButtonAudio>()) o.addComponent<OnButtonAudio>();
    }
}

}  // namespace

void AddBtnPressComponent::update() {
    giveSound<platform::Button>(gameObject());
    giveSound<platform::Toggle>(gameObject());
}

}  // namespace gyro
