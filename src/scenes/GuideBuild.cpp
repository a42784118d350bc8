#include "scenes/GuideBuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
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
    platform::Text* text = ui::text(overlay, "GuideText", ui::at({0.5f, 0.5f}, hintAt, {640, 90}), hint, 44, {1, 1, 1, 1});
    text->setRaycastTarget(false);
    text->setAlignment(platform::Text::Alignment::MiddleCenter);
    overlay->setActive(false);
    auto* guide = canvas.createChild("FirstLaunchGuide")->addComponent<FirstLaunchGuide>();
    guide->m_step = step;
    guide->m_overlay = overlay;
    return guide;
}

platform::GameObject* buildTips(platform::GameObject& canvas) {
    platform::GameObject* holder = ui::panel(&canvas, "m_showTips", ui::stretch());
    platform::Image* strip = ui::image(holder, "TipPanel", ui::at({0.5f, 1.0f}, {0, -300}, {620, 96}), "Texture/Ui/common/panel",
                                       {0.08f, 0.09f, 0.14f, 0.88f});
    strip->setRaycastTarget(false);
    platform::Text* label =
        ui::text(&strip->gameObject(), "m_showText", ui::stretch({0, 0}, {1, 1}, {16, 8}), "", 38, {1, 1, 1, 1});
    label->setAlignment(platform::Text::Alignment::MiddleCenter);
    label->setRaycastTarget(false);
    auto* tips = holder->addComponent<ShowTips>();
    tips->m_showText = label;
    tips->m_panel = &strip->gameObject();
    return holder;
}

}  // namespace gyro
