#pragma once
// Sits on a close button: a click closes the second-level page. The page's texts vanish at
// once, its pictures fade, and page and dimming background are freed 0.4 s later.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
}

namespace gyro {

class SecPageClose : public platform::ComponentOf<SecPageClose> {
public:
    // The page to close (its image); unset: clicks do nothing.
    platform::Ref<platform::Image> SecPage;

    void start() override;
    void onCloned(const platform::CloneMap& map) override;
    void onClick();
};

}  // namespace gyro
