/*
 * Switches a set of labels between their own look and a high-contrast one. restyle() acts only
 * when the option has changed: it stores the looks in m_kept under the labels' indices, or puts
 * them back from there. While the option is on, lateUpdate() refits the plates after the frame's
 * text changes. m_texts, m_plates and m_kept are matched by index, so their order must stay the
 * same.
 */
#include "run/HighContrastHud.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Accessibility.h"

namespace gyro {
namespace {

constexpr float kPad = 28.0f;  // canvas units of plate round the text

}  // namespace

void HighContrastHud::onCloned(const platform::CloneMap& map) {
    for (auto& t : m_texts) t = map.remap(t);
    for (auto& p : m_plates) p = map.remap(p);
    m_barTrack = map.remap(m_barTrack);
}

void HighContrastHud::restyle() {
    const bool on = Accessibility::Instance().options().highContrastHud;
    // A second pass while on would store the white look as the original, and the real one would be
    // lost.
    if (on == m_on) return;
    m_on = on;
    if (on) {
        // The looks are taken when the option comes on, after the run screen has coloured its
        // labels for the skin, so switching off gives back exactly those.
        m_kept.clear();
        for (const auto& ref : m_texts) {
            platform::Text* t = ref.get();
            // A missing label still gets an entry, so the indices of m_kept stay in step with
            // m_texts.
            m_kept.push_back(t ? Look{t->color(), t->effect(), t->effectDistance(), t->effectColor()} : Look{});
            if (!t) continue;
            t->setColor({1.0f, 1.0f, 1.0f, 1.0f});
            // Eight percent of the font size but at least 3: size 100 gets 8, size 30 would get
            // 2.4 and so gets 3.
            t->setOutline(std::max(3.0f, 0.08f * static_cast<float>(t->fontSize())), platform::Color{0.0f, 0.0f, 0.0f, 1.0f});
        }
        if (platform::Image* track = m_barTrack.get()) {
            m_trackColour = track->color();
            track->setColor(kTrack);
        }
    } else {
        for (std::size_t i = 0; i < m_texts.size() && i < m_kept.size(); ++i) {
            platform::Text* t = m_texts[i].get();
            if (!t) continue;
            const Look& k = m_kept[i];
            t->setColor(k.colour);
            // An outline is restored from the x part of the distance alone, a shadow from both
            // parts.
            if (k.effect == platform::Text::Effect::Outline)
                t->setOutline(k.distance.x, k.effectColour);
            else if (k.effect == platform::Text::Effect::Shadow)
                t->setShadow(k.distance, k.effectColour);
            else
                t->clearEffect();
        }
        if (platform::Image* track = m_barTrack.get()) track->setColor(m_trackColour);
    }
    // Needed when switching off too: lateUpdate() does nothing then, so this call is what hides
    // the plates.
    fitPlates();
}

void HighContrastHud::lateUpdate() {
    if (m_on) fitPlates();
}

// Texts change as the run goes (the points grow a digit), so the plates follow them.
void HighContrastHud::fitPlates() {
    for (std::size_t i = 0; i < m_plates.size(); ++i) {
        platform::Image* plate = m_plates[i].get();
        if (!plate) continue;
        platform::Text* t = i < m_texts.size() ? m_texts[i].get() : nullptr;
        const bool shown = m_on && t && t->gameObject().activeInHierarchy() && !t->text().empty();
        if (plate->gameObject().activeSelf() != shown) plate->gameObject().setActive(shown);
        if (!shown) continue;
        platform::RectTransform* box = plate->rectTransform();
        const platform::RectTransform* label = t->rectTransform();
        if (!box || !label) continue;
        // The plate grows with the text but no wider than the label's box plus padding. Text 400
        // wide in a box of 300 gives min(456, 356) = 356.
        const float width = std::min(t->preferredWidth() + 2.0f * kPad, label->rect().width + 2.0f * kPad);
        box->setSizeDelta({width, static_cast<float>(t->fontSize()) * 1.15f + kPad});
    }
}

}  // namespace gyro
