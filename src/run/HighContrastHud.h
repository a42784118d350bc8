#pragma once
// The run's texts in high contrast while the option is on: each label turns white with a heavy
// black outline over a dark plate sized to its text, and the progress bar's track darkens, so
// they read over every skin and obstacle colour. Off, each label gets back the look it had.

#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/ui/Text.h"
#include "ui/AccessibilityStyle.h"

namespace platform {
class Image;
}  // namespace platform

namespace gyro {

class HighContrastHud : public platform::ComponentOf<HighContrastHud, AccessibilityStyle> {
public:
    // The labels and, at the same index, the plate behind each (a sibling drawn before it,
    // anchored like it). A plate shows only while the option is on and its label is shown.
    std::vector<platform::Ref<platform::Text>> m_texts;
    std::vector<platform::Ref<platform::Image>> m_plates;
    platform::Ref<platform::Image> m_barTrack;

    static constexpr platform::Color kPlate{0.0f, 0.0f, 0.0f, 0.8f};
    static constexpr platform::Color kTrack{0.0f, 0.0f, 0.0f, 0.8f};

    void lateUpdate() override;
    void onCloned(const platform::CloneMap& map) override;

protected:
    void restyle() override;

private:
    struct Look {
        platform::Color colour;
        platform::Text::Effect effect;
        glm::vec2 distance;
        std::optional<platform::Color> effectColour;
    };
    void fitPlates();

    bool m_on = false;
    std::vector<Look> m_kept;
    platform::Color m_trackColour{1.0f};
};

}  // namespace gyro
