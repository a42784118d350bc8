/*
 * Builds the guidance overlay and the two toasts as object trees on a canvas and hands their parts
 * to the components that drive them. In each tree the driving component sits on a different object
 * from the part it shows and hides, so switching that part off does not switch off its driver.
 */
#include "scenes/GuideBuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "platform/ui/RectTransform.h"
#include "screens/BallUnlockToast.h"
#include "screens/FirstLaunchGuide.h"
#include "ui/GuidanceEventPenetrate.h"
#include "ui/RectGuidanceController.h"
#include "ui/ShowTips.h"

namespace gyro {

FirstLaunchGuide* buildGuide(platform::GameObject& canvas, platform::Image& target, int step, const std::string& hint,
                             glm::vec2 hintAt) {
    platform::Image* dim = ui::image(&canvas, "m_guide", ui::stretch(), "Texture/Ui/common/white", {0.0f, 0.0f, 0.0f, 0.72f});
    platform::GameObject* overlay = &dim->gameObject();
    overlay->addComponent<GuidanceEventPenetrate>();
    overlay->addComponent<RectGuidanceController>()->setGuideTarget(&target);
    platform::Text* text = ui::label(overlay, "GuideText", ui::at({0.5f, 0.5f}, hintAt, {640, 90}), hint, 44, {1, 1, 1, 1});
    // The hint lies over the dimmed overlay and must not catch presses itself; they go to the
    // overlay image below it.
    text->setRaycastTarget(false);
    text->setAlignment(platform::Text::Alignment::MiddleCenter);
    overlay->setActive(false);
    // The guide gets an object of its own beside the overlay. Placed on the overlay, it would be
    // inactive together with it from the line above.
    auto* guide = canvas.createChild("FirstLaunchGuide")->addComponent<FirstLaunchGuide>();
    guide->m_step = step;
    guide->m_overlay = overlay;
    return guide;
}

namespace {

// The dark strip every toast is shown on.
platform::Image* toastStrip(platform::GameObject* parent, const char* name, const ui::Place& place) {
    platform::Image* strip = ui::image(parent, name, place, "Texture/Ui/common/panel", {0.08f, 0.09f, 0.14f, 0.88f});
    strip->setRaycastTarget(false);
    return strip;
}

}  // namespace

platform::GameObject* buildTips(platform::GameObject& canvas) {
    platform::GameObject* holder = ui::panel(&canvas, "m_showTips", ui::stretch());
    platform::Image* strip = toastStrip(holder, "TipPanel", ui::at({0.5f, 1.0f}, {0, -300}, {620, 96}));
    platform::Text* label =
        ui::text(&strip->gameObject(), "m_showText", ui::stretch({0, 0}, {1, 1}, {16, 8}), "", 38, {1, 1, 1, 1});
    label->setAlignment(platform::Text::Alignment::MiddleCenter);
    label->setRaycastTarget(false);
    // ShowTips sits on the holder, which stays active, and gets the strip as its panel to switch.
    auto* tips = holder->addComponent<ShowTips>();
    tips->m_showText = label;
    tips->m_panel = &strip->gameObject();
    return holder;
}

// Strips are placed by their centres from the top edge. The tips' strip covers 252 to 348 and this
// one 360 to 500, which leaves 12 units between them; a change to either height or position has to
// keep that gap.
platform::GameObject* buildUnlockToast(platform::GameObject& canvas) {
    platform::GameObject* holder = ui::panel(&canvas, "m_unlockToast", ui::stretch());
    // Below the tips' strip, so that a tip and an unlock can be read together.
    platform::Image* strip = toastStrip(holder, "UnlockPanel", ui::at({0.5f, 1.0f}, {0, -430}, {620, 140}));
    platform::Image* ball = ui::image(&strip->gameObject(), "m_ballSp", ui::at({0.0f, 0.5f}, {80, 0}, {112, 112}), "");
    ball->setRaycastTarget(false);
    platform::Text* label =
        ui::text(&strip->gameObject(), "m_showText", ui::stretch({0, 0}, {1, 1}, {150, 8}), "", 40, {1.0f, 0.85f, 0.3f, 1.0f});
    // Sets the right inset back to 16, so that only the left keeps the 150 that clears the ball's
    // picture, which ends at 80 + 56 = 136.
    label->gameObject().getComponent<platform::RectTransform>()->setOffsetMax({-16, -8});
    label->setAlignment(platform::Text::Alignment::MiddleCenter);
    label->setRaycastTarget(false);
    auto* toast = holder->addComponent<BallUnlockToast>();
    toast->m_panel = &strip->gameObject();
    toast->m_ballSp = ball;
    toast->m_showText = label;
    return holder;
}

}  // namespace gyro
