#include "ui/LargerText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Accessibility.h"

namespace gyro {

void LargerText::onCloned(const platform::CloneMap&) {
    // A copy sizes the copied labels afresh from what they show.
    m_sized.clear();
    m_on = false;
}

int LargerText::fittingSize(platform::Text& text, int size, float scale) {
    const platform::RectTransform* box = text.rectTransform();
    if (!box || size < 1) return size;
    const platform::Rect area = box->rect();
    auto fits = [&](int n) {
        text.setFontSize(n);
        return text.preferredWidth() <= area.width && text.preferredHeight() <= area.height;
    };
    const int largest = static_cast<int>(std::floor(static_cast<float>(size) * scale));
    int best = size;
    if (fits(size))
        for (int n = largest; n > size; --n)
            if (fits(n)) {
                best = n;
                break;
            }
    text.setFontSize(best);
    return best;
}

void LargerText::restyle() {
    const bool on = Accessibility::Instance().options().largerText;
    if (on == m_on) return;
    m_on = on;
    if (on) {
        growNew();
        return;
    }
    for (const auto& [_, s] : m_sized)
        if (platform::Text* t = s.text.get(); t && t->fontSize() == s.shown) t->setFontSize(s.own);
    m_sized.clear();
}

void LargerText::lateUpdate() {
    if (m_on) growNew();
}

// Labels seen for the first time grow; one whose size someone else set since takes that as its
// own size, and one with a new text is fitted again from its own size.
void LargerText::growNew() {
    std::erase_if(m_sized, [](const auto& entry) { return !entry.second.text; });
    for (platform::Text* t : gameObject().getComponentsInChildren<platform::Text>(true)) {
        auto it = m_sized.find(t);
        // An entry whose label is gone belongs to whatever used the address before.
        if (it != m_sized.end() && it->second.text.get() != t) {
            m_sized.erase(it);
            it = m_sized.end();
        }
        if (it != m_sized.end() && it->second.shown == t->fontSize() && it->second.fittedTo == t->text()) continue;
        const int own = it != m_sized.end() && it->second.shown == t->fontSize() ? it->second.own : t->fontSize();
        const int shown = fittingSize(*t, own, Accessibility::kLargerTextScale);
        m_sized[t] = {platform::Ref<platform::Text>(t), own, shown, t->text()};
    }
}

}  // namespace gyro
