#pragma once
// A clock label: the local time of day ("HH:MM") written every frame.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace gyro {

class ShowTime : public platform::ComponentOf<ShowTime> {
public:
    platform::Ref<platform::Text> m_UILabel;

    void start() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
