#pragma once
// Keeps a label in the shown language: it holds the label's text key (and the values of its
// placeholders) and writes the text again whenever the language changes, so a switch shows
// at once on every screen, popups and hidden labels included (a hidden one catches up when it
// is shown).

#include <string>

#include "frame/Texts.h"
#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace gyro {

class LocalizedText : public platform::ComponentOf<LocalizedText> {
public:
    // Shows the key's text on the label now and after every change of language. Adds the
    // component to the label's object when it has none.
    static void show(platform::Text& label, std::string key, TextArgs args = {});
    static void show(platform::Text& label, KeyedText text) { show(label, std::move(text.key), std::move(text.args)); }
    // A text that is no key (a number, a name): shown as it is and left alone from then on.
    static void showPlain(platform::Text& label, std::string text);

    const std::string& key() const { return m_key; }

    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
    void apply();

    std::string m_key;
    TextArgs m_args;
    std::uint64_t m_shown = 0;  // the texts' revision the label was written at
};

}  // namespace gyro
