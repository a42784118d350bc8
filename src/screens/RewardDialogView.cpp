/*
 * Points the dialog's text reference at its counterpart when cloned.
 */
#include "screens/RewardDialogView.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Text.h"

namespace gyro {

void RewardDialogView::onCloned(const platform::CloneMap& map) { m_Content = map.remap(m_Content); }

}  // namespace gyro
