#pragma once
// Sits on a close button: a click closes the third-level page. Texts fade with the pictures;
// page and background are freed 0.4 s later.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace gyro {

class TrdPageClose : public platform::ComponentOf<TrdPageClose> {
public:
    // The page to close; unset: clicks do nothing.
    platform::Ref<platform::GameObject> TrdPage;

    void start() override;
    void onCloned(const platform::CloneMap& map) override;
    void onClick();
};

}  // namespace gyro
