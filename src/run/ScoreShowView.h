#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace gyro {

// A floating label: after 0.2 s it rises 50 units and fades out over 1 s, then removes itself.
class ScoreShowView : public platform::ComponentOf<ScoreShowView> {
public:
    platform::Ref<platform::Text> m_Txt;
    void start() override;
    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
