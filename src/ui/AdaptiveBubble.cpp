/*
 * Each frame reads the height of the text's rectangle and, past a limit, sets the object's own
 * size from it.
 */
#include "ui/AdaptiveBubble.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gyro {

void AdaptiveBubble::update() {
    platform::Text* content = m_Content.get();
    platform::RectTransform* text = content ? content->rectTransform() : nullptr;
    platform::RectTransform* own = gameObject().getComponent<platform::RectTransform>();
    if (!text || !own) return;
    const float h = text->rect().height;
    // A text 200 high gives 440 x 250; at exactly 180 nothing is written.
    if (h > 180.0f) own->setSize({440.0f, h + 50.0f});
}

void AdaptiveBubble::onCloned(const platform::CloneMap& map) { m_Content = map.remap(m_Content); }

}  // namespace gyro
