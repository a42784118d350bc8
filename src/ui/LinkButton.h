#pragma once
// Turns the text of its object into a link: one second after start the text gets an
// underline (a child "Underline" filled with "_" to the text's width) and a button.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace gyro {

class LinkButton : public platform::ComponentOf<LinkButton> {
public:
    platform::Ref<platform::Text> linkText;

    // How many underscores cover a text: the width ratio rounded to the nearest whole
    // number, halves to even; at least 1. Non-finite or non-positive widths give 1.
    static int underlineCount(float textWidth, float underscoreWidth);

    void awake() override;
    void start() override;

private:
    void underline();
};

}  // namespace gyro
