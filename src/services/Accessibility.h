#pragma once
// The accessibility switches the game applies, taken from the settings document when first
// used and again on every "SettingsChanged". Parts that shake, blink, vibrate or draw read them
// where they act; parts that keep a look (the obstacle walls, the run's HUD, the menus' texts)
// listen for kAccessibilityChanged and restyle at once.

#include <any>

#include "frame/Singleton.h"

namespace gyro {

struct GameSettings;

struct AccessibilityOptions {
    // No camera or interface shakes, no blinking, fewer particles, no vibration of the device.
    bool reducedMotion = false;
    // Obstacle walls get a black and white outline and stripes, so gaps read without colour.
    bool colourIndependentObstacles = false;
    // The run's texts in white with a heavy black outline, on dark plates.
    bool highContrastHud = false;
    // Menu texts larger, as far as their controls hold them.
    bool largerText = false;

    bool operator==(const AccessibilityOptions&) const = default;
    static AccessibilityOptions of(const GameSettings& settings);
};

// Published (no data) after the options changed.
inline constexpr const char* kAccessibilityChanged = "Accessibility_Changed";

class Accessibility : public Util::Singleton<Accessibility> {
public:
    // The share of their particles that effects emit under reduced motion.
    static constexpr float kReducedParticles = 0.3f;
    // How much larger menu texts grow with larger text.
    static constexpr float kLargerTextScale = 1.25f;

    const AccessibilityOptions& options() const { return m_options; }
    static bool reducedMotion() { return Instance().options().reducedMotion; }

    // Takes new options; when they differ from the current ones, sets the engine's particle
    // share and publishes kAccessibilityChanged. Tests set options here; the game's come
    // from the settings.
    void set(const AccessibilityOptions& options);

protected:
    // Reads the settings in use and follows their changes. Nothing is published: no part
    // can have seen other options before this.
    void Init() override;

private:
    void onSettingsChanged(const std::any& data);
    static void applyEngineWide(const AccessibilityOptions& options);

    AccessibilityOptions m_options;
};

}  // namespace gyro
