#pragma once
// The first-launch guidance overlays and the toasts the menu and run scenes share.

#include <string>

#include <glm/glm.hpp>

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace gyro {

class FirstLaunchGuide;

// A dimming overlay over the whole canvas (built last, so above what the canvas holds so far)
// with a rectangular cut-out over `target`, a hint text at `hintAt` (canvas units from the
// centre) and the step's guide. The overlay starts hidden; the guide shows it when the step is
// still to be done.
FirstLaunchGuide* buildGuide(platform::GameObject& canvas, platform::Image& target, int step, const std::string& hint,
                             glm::vec2 hintAt);

// The toast: a ShowTips holder with its label on a dark strip near the top, hidden until a tip
// comes.
platform::GameObject* buildTips(platform::GameObject& canvas);

// The toast of a newly unlocked ball: its picture and "New ball unlocked" on the same dark
// strip, below the tips'; hidden until a ball waits to be announced and no run is in progress.
platform::GameObject* buildUnlockToast(platform::GameObject& canvas);

}  // namespace gyro
