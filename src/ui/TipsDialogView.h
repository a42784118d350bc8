#pragma once
// The component of the tips dialog template: its message text and its confirm image.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gyro {

class TipsDialogView : public platform::ComponentOf<TipsDialogView> {
public:
    platform::Ref<platform::Text> m_Content;
    platform::Ref<platform::Image> m_SureImg;

    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
