#pragma once
// Puts the display settings (full screen, vsync, frame cap, the frame-rate readout, the 3D
// view's render scale and dynamic resolution) into
// effect: once when made, and at each change of the settings. What shows the game is given as
// a set of setters, each left empty where there is nothing to set (no window when headless).
// The window is taken to be open already in the full-screen mode and with the vsync of the
// settings, so those two are set at changes only. The command line wins over a setting for
// the session: --fps over the frame cap, --show-fps over the readout switch, --render-scale
// over the render scale, --dynamic-resolution over its switch. Each setter is
// called only when its value changes.

#include <any>
#include <functional>
#include <optional>

#include "frame/CommonEvent.h"
#include "services/GameSettings.h"

namespace gyro {

class DisplaySettings {
public:
    struct Target {
        std::function<void(bool)> fullscreen;
        std::function<void(bool)> vsync;
        // Frames a second to hold the loop to; 0 for no cap.
        std::function<void(int)> frameRate;
        std::function<void(bool)> showFps;
        std::function<void(double)> renderScale;
        std::function<void(bool)> dynamicResolution;
    };
    struct CommandLine {
        std::optional<int> fps;
        bool showFps = false;
        std::optional<double> renderScale;
        bool dynamicResolution = false;
    };

    DisplaySettings(Target target, CommandLine commandLine);
    ~DisplaySettings();
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

private:
    void apply(const GameSettings& settings);
    void onSettingsChanged(const std::any& data);

    Target m_target;
    CommandLine m_commandLine;
    std::optional<bool> m_fullscreen, m_vsync, m_showFps, m_dynamicResolution;
    std::optional<int> m_frameRate;
    std::optional<double> m_renderScale;
    Engine::CommonEvent m_listener;
};

}  // namespace gyro
