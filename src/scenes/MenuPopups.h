#pragma once
// The main menu's settings and help popups, built by their own builders so the menu scene
// stays readable. Each returns the popup's root object, inactive, under the given canvas. The
// settings' Help button opens the help panel over them.

namespace platform {
class GameObject;
}

namespace gyro {

platform::GameObject* buildSysSetView(platform::GameObject& canvas);
platform::GameObject* buildHelpView(platform::GameObject& canvas);

}  // namespace gyro
