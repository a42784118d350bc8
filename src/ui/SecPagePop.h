#pragma once
// Opens a second-level page: the page grows from nothing with a small overshoot while the
// dimming image on its parent fades in. Runs once per creation of the page.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace gyro {

class SecPagePop : public platform::ComponentOf<SecPagePop> {
public:
    SecPagePop() = default;
    // The page is needed when the component is created, so builders that add the component
    // to an active object pass it here.
    explicit SecPagePop(platform::GameObject* page) : SecPage(page) {}

    platform::Ref<platform::GameObject> SecPage;

    void awake() override;
    void start() override;
    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
