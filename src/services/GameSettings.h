#pragma once
// What the player chose for this machine: volumes, steering, key bindings, display, language,
// accessibility, and how far the first-launch guidance went. Stored as "settings.json" beside
// the preference file by SettingsService; the player record never holds any of it.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "frame/Texts.h"
#include "platform/json/JsonFields.h"

namespace gyro {

// One rebound action: the action's name and the inputs that make it, each a name such as
// "key:a" or "pad:start". An action not listed keeps its default inputs.
struct ActionBinding {
    std::string action;
    std::vector<std::string> inputs;

    bool operator==(const ActionBinding&) const = default;
    static constexpr auto jsonFields() {
        return std::make_tuple(platform::json::field("action", &ActionBinding::action),
                               platform::json::field("inputs", &ActionBinding::inputs));
    }
};

struct GameSettings {
    static constexpr std::int32_t kMaxVolume = 100;
    // Steering is measured in the 720x1280 reference layout: a drag of one reference pixel.
    static constexpr double kReferenceHeight = 1280.0;
    static constexpr double kMinSteer = 0.05;
    static constexpr double kMaxSteer = 2.0;
    static constexpr double kMinKeyTurn = 30.0;
    static constexpr double kMaxKeyTurn = 720.0;
    static constexpr std::int32_t kMaxGuideStep = 1000;
    // The frame caps offered; 0 is no cap.
    static constexpr std::int32_t kFrameCaps[] = {60, 120, 144, 0};
    // The share of the window's pixels the 3D view is drawn at.
    static constexpr double kMinRenderScale = 0.5;
    static constexpr double kMaxRenderScale = 1.0;
    static constexpr const char* kLanguages[] = {Texts::kEnglish, Texts::kChinese};
    // Where the guidance kept its progress before this document existed (an integer preference).
    static constexpr const char* kLegacyGuideStepKey = "GuideStep";

    std::int32_t musicVolume = kMaxVolume;
    std::int32_t effectsVolume = kMaxVolume;
    double steerDegreesPerPixel = 0.35;
    double keyTurnDegreesPerSecond = 180.0;
    std::vector<ActionBinding> bindings;
    bool fullscreen = false;
    bool vsync = true;
    std::int32_t frameCap = 60;
    bool showFps = false;
    double renderScale = kMaxRenderScale;
    // The 3D view's scale steps down while frames miss the frame rate, and back up to renderScale.
    bool dynamicResolution = false;
    // Empty until chosen from the system's locale at the first start.
    std::string language;
    bool reducedMotion = false;
    bool colourIndependentObstacles = false;
    bool highContrastHud = false;
    bool largerText = false;
    // The last step of the first-launch guidance the player has done (0: none).
    std::int32_t guideStep = 0;

    bool operator==(const GameSettings&) const = default;

    static constexpr auto jsonFields() {
        using platform::json::field;
        return std::make_tuple(
            field("musicVolume", &GameSettings::musicVolume, 0, kMaxVolume),
            field("effectsVolume", &GameSettings::effectsVolume, 0, kMaxVolume),
            field("steerDegreesPerPixel", &GameSettings::steerDegreesPerPixel),
            field("keyTurnDegreesPerSecond", &GameSettings::keyTurnDegreesPerSecond), field("bindings", &GameSettings::bindings),
            field("fullscreen", &GameSettings::fullscreen), field("vsync", &GameSettings::vsync),
            field("frameCap", &GameSettings::frameCap, 0, 1000), field("showFps", &GameSettings::showFps),
            field("renderScale", &GameSettings::renderScale), field("dynamicResolution", &GameSettings::dynamicResolution),
            field("language", &GameSettings::language), field("reducedMotion", &GameSettings::reducedMotion),
            field("colourIndependentObstacles", &GameSettings::colourIndependentObstacles),
            field("highContrastHud", &GameSettings::highContrastHud), field("largerText", &GameSettings::largerText),
            field("guideStep", &GameSettings::guideStep, 0, kMaxGuideStep));
    }
};

}  // namespace gyro
