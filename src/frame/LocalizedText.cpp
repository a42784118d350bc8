/*
 * Ties a label to a text key. show() stores key and arguments in a component on the label's object
 * and apply() writes the looked-up text; refresh() repeats that only when the revision of Texts
 * has moved.
 */
#include "frame/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gyro {

void LocalizedText::show(platform::Text& label, std::string key, TextArgs args) {
    auto* self = label.gameObject().getComponent<LocalizedText>();
    if (!self) self = label.gameObject().addComponent<LocalizedText>();
    self->m_key = std::move(key);
    self->m_args = std::move(args);
    self->apply();
}

void LocalizedText::showPlain(platform::Text& label, std::string text) {
    if (auto* self = label.gameObject().getComponent<LocalizedText>()) self->m_key.clear();
    label.setText(std::move(text));
}

void LocalizedText::refresh() {
    if (m_shown != Texts::Instance().revision()) apply();
}

void LocalizedText::apply() {
    // Recorded before the empty-key return, so a plain label is not tried again every frame.
    m_shown = Texts::Instance().revision();
    if (m_key.empty()) return;
    if (auto* label = gameObject().getComponent<platform::Text>()) label->setText(tr(m_key, m_args));
}

}  // namespace gyro
