/*
 * Builds the link after a delay: a child text copies the look of the original, measures one
 * underscore, and is refilled with as many as span the text's width. The original text then
 * becomes the touch surface of a new button.
 */
#include "ui/LinkButton.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gyro {

// Widths 205 and 10 give 20.5, rounded to 20; 215 and 10 give 21.5, rounded to 22.
int LinkButton::underlineCount(float textWidth, float underscoreWidth) {
    if (!std::isfinite(textWidth) || !std::isfinite(underscoreWidth) || underscoreWidth <= 0.0f || textWidth <= 0.0f) return 1;
    // nearbyint rounds halves to even in the default rounding mode.
    const double n = std::nearbyint(static_cast<double>(textWidth) / underscoreWidth);
    if (n < 1.0) return 1;
    // The cap comes before the cast, so a huge ratio can neither overflow int nor build an
    // enormous string.
    return n > 10000.0 ? 10000 : static_cast<int>(n);
}

void LinkButton::awake() { linkText = gameObject().getComponent<platform::Text>(); }

void LinkButton::start() {
    invoke("underline", 1.0f, [this] { underline(); });
}

void LinkButton::underline() {
    platform::Text* text = linkText.get();
    if (!text) return;
    platform::GameObject& owner = text->gameObject();

    // The copy takes the text's look but none of its object's components, so it never
    // becomes a link of its own.
    platform::GameObject* line = owner.createChild("Underline");
    auto* rt = line->addComponent<platform::RectTransform>();
    rt->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->setSizeDelta({0.0f, 0.0f});
    rt->setAnchoredPosition({0.0f, 0.0f});
    auto* copy = line->addComponent<platform::Text>();
    copy->setFont(text->font());
    copy->setFontSize(text->fontSize());
    copy->setColor(text->color());
    copy->setAlignment(text->alignment());
    copy->setLineSpacing(text->lineSpacing());
    copy->setRichText(text->richText());
    // The line lies over the text and must not take its touches.
    copy->setRaycastTarget(false);
    // Measured alone for the width of one underscore, which needs the font and size set above.
    copy->setText("_");

    const int n = underlineCount(text->preferredWidth(), copy->preferredWidth());
    if (n > 1) copy->setText(std::string(static_cast<std::size_t>(n), '_'));

    text->setRaycastTarget(true);
    auto* button = owner.addComponent<platform::Button>();
    button->setTargetGraphic(text);
    button->onClick().addListener([] { platform::log::info("onClick"); });
}

}  // namespace gyro
