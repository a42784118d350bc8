#pragma once

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace gyro {

class MainView;

// The run scene "MainView": carrier, ball root, camera, segment root, the HUD, the challenge
// start overlay, the input area, the end-of-run panels and the pause panel.
void buildRunScene(platform::World& world);

// The panels, made inactive under the run canvas (RunPanels.cpp).
platform::GameObject* buildFailPanel(platform::GameObject& canvas, MainView& view);
platform::GameObject* buildPausePanel(platform::GameObject& canvas, MainView& view);
platform::GameObject* buildCompletePanel(platform::GameObject& canvas, MainView& view);
// The bar of a watched replay: speed, pause, restart, leave and what the replay shows.
platform::GameObject* buildWatchBar(platform::GameObject& canvas);
platform::GameObject* buildWheelPanel(platform::GameObject& canvas, MainView& view);

}  // namespace gyro
