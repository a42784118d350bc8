#pragma once
// A reward dialog with one text. It has no behaviour of its own; nothing in the game opens it.

#include "frame/ViewBase.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace gyro {

class RewardDialogView : public ViewBase<RewardDialogView> {
public:
    platform::Ref<platform::Text> m_Content;

    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
