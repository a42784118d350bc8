#pragma once

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace gyro {

class MainView;

// The run scene "MainView": carrier, ball root, camera, segment root, the HUD, the challenge
// start overlay, the input area and the two end-of-run panels.
void buildRunScene(platform::World& world);

// The end-of-run panels, made inactive under the run canvas (RunPanels.cpp).
platform::GameObject* buildFailPanel(platform::GameObject& canvas, MainView& view);
platform::GameObject* buildWheelPanel(platform::GameObject& canvas, MainView& view);

}  // namespace gyro
