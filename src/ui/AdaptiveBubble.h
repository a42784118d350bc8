#pragma once
// A speech bubble that grows with its text: a text taller than 180 makes the bubble 440 wide
// and 50 taller than the text; a shorter one leaves the bubble as the template made it.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace gyro {

class AdaptiveBubble : public platform::ComponentOf<AdaptiveBubble> {
public:
    platform::Ref<platform::Text> m_Content;

    void update() override;
    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
