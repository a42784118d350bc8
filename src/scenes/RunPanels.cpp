// The end-of-run panels of the run scene.

#include "platform/core/GameObject.h"
#include "run/MainView.h"
#include "scenes/RunScene.h"
#include "scenes/UiBuild.h"

namespace gyro {

platform::GameObject* buildFailPanel(platform::GameObject& canvas, MainView&) {
    platform::GameObject* panel = ui::panel(&canvas, "m_faileView", ui::stretch());
    ui::image(panel, "Dim", ui::stretch(), "Texture/Ui/common/white", {0, 0, 0, 0.55f});
    ui::text(panel, "Title", ui::at({0.5f, 0.7f}, {0, 0}, {600, 120}), "Game Over", 80);
    panel->setActive(false);
    return panel;
}

platform::GameObject* buildWheelPanel(platform::GameObject& canvas, MainView&) {
    platform::GameObject* panel = ui::panel(&canvas, "m_winView", ui::stretch());
    panel->setActive(false);
    return panel;
}

}  // namespace gyro
