#pragma once
// The main menu's settings and help popups, built by their own builders so the menu scene
// stays readable. Each returns the popup's root object, inactive, under the given canvas. The
// settings' Help button opens the help panel over them.

#include <functional>
#include <string>

#include "platform/render/Color.h"
#include "scenes/UiBuild.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace gyro {

inline constexpr platform::Color kPopupPanel{0.09f, 0.11f, 0.27f, 1.0f};  // opaque: the menu never shows through a page
inline constexpr platform::Color kPopupLabel{0.86f, 0.90f, 1.0f, 1.0f};
inline constexpr const char* kPopupPanelSprite = ui::kPanelSprite;

platform::GameObject* buildSysSetView(platform::GameObject& canvas);
platform::GameObject* buildHelpView(platform::GameObject& canvas);
// The key bindings page, over the settings (KeyBindingsPopup.cpp).
platform::GameObject* buildKeyBindingsView(platform::GameObject& canvas);

// The root of a popup: a full-screen dimming image, inactive, that also keeps presses off the
// menu below.
platform::GameObject* popupRoot(platform::GameObject& canvas, const char* name);
// A rounded button with a label (a text key); presses shrink it a little.
platform::Button* labelButton(platform::GameObject* parent, const std::string& name, const ui::Place& place,
                              const std::string& labelKey, std::function<void()> onClick);

}  // namespace gyro
