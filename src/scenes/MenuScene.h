#pragma once

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace gyro {

class MainMenuView;

// The main menu scene "MainMenuView": the preview tube, ball and camera, the menu bars and
// buttons, and its popups (shop with its two detail popups, challenge list, settings, help).
void buildMainMenuScene(platform::World& world);

// A popup's scrolling grid: a masked viewport that drags its content, the content named
// `gridName` laying out its cells. Returns the content.
platform::GameObject* buildScrollGrid(platform::GameObject& parent, const char* gridName, float top, float bottom, float cell,
                                      float gap, int columns);

}  // namespace gyro
