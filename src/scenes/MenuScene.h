#pragma once

#include <glm/glm.hpp>

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace gyro {

class MainMenuView;

// The main menu scene "MainMenuView": the preview tube, ball and camera, the menu bars and
// buttons, and its popups (shop with its two detail popups, challenge list, settings, help).
void buildMainMenuScene(platform::World& world);

// A full-screen popup: a veil that takes every press and an opaque page of `size` with its
// title (a text key). The page is the root's second child ("Page").
platform::GameObject* popupFrame(platform::GameObject* parent, const char* name, glm::vec2 size, const char* titleKey);

// A popup's scrolling grid: a masked viewport that drags its content, the content named
// `gridName` laying out its cells. Returns the content.
platform::GameObject* buildScrollGrid(platform::GameObject& parent, const char* gridName, float top, float bottom, float cell,
                                      float gap, int columns);

}  // namespace gyro
