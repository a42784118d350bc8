#pragma once
// Helpers the scene builders use to lay out UI objects: every element gets a RectTransform
// with anchors, a size and a position, and is named as the controller's field it fills.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Color.h"

namespace platform {
class GameObject;
class Image;
class Text;
class Button;
class Sprite;
class RectTransform;
}  // namespace platform

namespace gyro::ui {

// The plain pictures the screens tint: a white square, and a rounded panel drawn sliced.
inline constexpr const char* kWhiteSprite = "Texture/Ui/common/white";
inline constexpr const char* kPanelSprite = "Texture/Ui/common/panel";

struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 position{0.0f};  // anchored position
    glm::vec2 size{100.0f};    // with stretched anchors: added to the anchors' span
    glm::vec2 pivot{0.5f};
};

inline Place at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, position, size, {0.5f, 0.5f}}; }
inline Place stretch(glm::vec2 min = {0, 0}, glm::vec2 max = {1, 1}, glm::vec2 inset = {0, 0}) {
    return {min, max, {0, 0}, -2.0f * inset, {0.5f, 0.5f}};
}

// A screen-overlay canvas for a 720 x 1280 portrait layout: it scales so that the whole
// 720 x 1280 rectangle fits the window, and it fills the window, reaching past that rectangle on
// the longer side.
platform::GameObject* canvas(platform::GameObject* parent, const std::string& name, int sortingOrder = 0);
// The portrait safe area of a layer that fills the window (a canvas, or a popup stretched over
// one): the 720 x 1280 rectangle at its centre, which always lies wholly in the window. Screens
// put their controls in it; backgrounds, veils and the run's input area fill the layer instead.
// Made on the first call for a layer, the same object after.
platform::GameObject* safeArea(platform::GameObject* layer);
platform::GameObject* panel(platform::GameObject* parent, const std::string& name, const Place& place);
// An image; drawn sliced when its picture has a slicing border.
platform::Image* image(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& sprite,
                       platform::Color color = {1, 1, 1, 1});
platform::Text* text(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& content,
                     int fontSize, platform::Color color = {1, 1, 1, 1});
// A text() that shows the text of `key` in the shown language, and follows a change of it.
platform::Text* label(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& key,
                      int fontSize, platform::Color color = {1, 1, 1, 1});
// An image that is also a button; `onClick` runs on a click.
platform::Button* button(platform::GameObject* parent, const std::string& name, const Place& place, const std::string& sprite,
                         platform::Color color, std::function<void()> onClick);

std::shared_ptr<platform::Sprite> sprite(const std::string& path);

}  // namespace gyro::ui
