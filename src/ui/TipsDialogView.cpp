/*
 * Passes both references through the clone map whenever a dialog is cloned.
 */
#include "ui/TipsDialogView.h"

#include "platform/core/CloneMap.h"

namespace gyro {

void TipsDialogView::onCloned(const platform::CloneMap& map) {
    m_Content = map.remap(m_Content);
    m_SureImg = map.remap(m_SureImg);
}

}  // namespace gyro
