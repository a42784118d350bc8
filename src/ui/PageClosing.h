#pragma once
// The closing motion shared by the page close buttons: the page shrinks, its background fades,
// and page and background go together 0.4 s after the press.

namespace platform {
class GameObject;
}

namespace gyro::detail {

enum class TextsOnClose { Vanish, Fade };

void closePage(platform::GameObject& page, TextsOnClose texts);

}  // namespace gyro::detail
