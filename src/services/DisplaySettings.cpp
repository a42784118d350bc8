/*
 * Merges the settings with the command line and passes each resulting value to its setter when it
 * differs from the last one. The constructor applies the current settings and then listens for
 * changes, and both ways go through apply().
 */
#include "services/DisplaySettings.h"

#include "frame/EventsMgr.h"
#include "platform/log/Log.h"
#include "services/SettingsService.h"

namespace gyro {
namespace {

// Calls `set` with `value` when it differs from what was set last.
template <class T>
bool update(std::optional<T>& last, T value, const std::function<void(T)>& set) {
    // An empty optional equals no value, so the first call gets through unless the constructor
    // filled it in.
    if (last == value) return false;
    last = value;
    if (set) set(value);
    return true;
}

}  // namespace

DisplaySettings::DisplaySettings(Target target, CommandLine commandLine)
    : m_target(std::move(target)), m_commandLine(commandLine), m_listener(this, &DisplaySettings::onSettingsChanged) {
    // The window was opened in the mode and with the vsync of the settings.
    const GameSettings& s = SettingsService::Instance().current();
    // Filling these two in makes the first apply() find them unchanged.
    m_fullscreen = s.fullscreen;
    m_vsync = s.vsync;
    apply(s);
    Engine::EventsMgr::Instance().AttachEvent(SettingsService::kChangedEvent, m_listener);
}

// The listener points at this object, so it must be detached before the object goes.
DisplaySettings::~DisplaySettings() { Engine::EventsMgr::Instance().DetachEvent(SettingsService::kChangedEvent, m_listener); }

void DisplaySettings::onSettingsChanged(const std::any& data) {
    if (const auto* settings = std::any_cast<GameSettings>(&data)) apply(*settings);
}

void DisplaySettings::apply(const GameSettings& s) {
    // With --fps 30, moving the cap from 60 to 120 leaves the rate at 30, so no setter runs. A
    // given 0 also wins, as no cap.
    const int rate = m_commandLine.fps.value_or(s.frameCap);
    const bool shown = m_commandLine.showFps || s.showFps;
    bool changed = update(m_fullscreen, s.fullscreen, m_target.fullscreen);
    // update() stands left of the || so that it runs even when changed is already true; the other
    // way round the setter would be skipped.
    changed = update(m_vsync, s.vsync, m_target.vsync) || changed;
    changed = update(m_frameRate, rate, m_target.frameRate) || changed;
    changed = update(m_showFps, shown, m_target.showFps) || changed;
    const double scale = m_commandLine.renderScale.value_or(s.renderScale);
    const bool dynamic = m_commandLine.dynamicResolution || s.dynamicResolution;
    bool resolution = update(m_renderScale, scale, m_target.renderScale);
    resolution = update(m_dynamicResolution, dynamic, m_target.dynamicResolution) || resolution;
    if (resolution)
        platform::log::infof("3D view drawn at {:.0f} % of the window's pixels{}, dynamic resolution {}", scale * 100.0,
                             m_commandLine.renderScale ? " (--render-scale wins)" : "", dynamic ? "on" : "off");
    if (changed)
        platform::log::infof(
            "Display settings: full screen {}, vsync {}, frame cap {}{}, frame-rate readout {}", s.fullscreen ? "on" : "off",
            s.vsync ? "on" : "off", s.frameCap == 0 ? std::string("none") : std::to_string(s.frameCap),
            m_commandLine.fps ? " (--fps " + std::to_string(*m_commandLine.fps) + " wins)" : "", shown ? "shown" : "hidden");
}

}  // namespace gyro
