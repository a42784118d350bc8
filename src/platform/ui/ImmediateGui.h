#pragma once
// Labels drawn for one frame only, over every canvas: a component asks for them during its
// update each frame it wants them shown (a frame-rate readout). The list is emptied when the
// next frame's input is read, so what a frame asked for is what that frame draws.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Service.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"

namespace platform {

class ImmediateGui final : public Service {
public:
    struct Label {
        Rect rect;  // screen pixels from the top-left corner, as immediate-mode layouts measure
        std::string text;
        int fontSize = 14;
        Color color{1.0f};
    };

    explicit ImmediateGui(World& world) : Service(world) {}
    void onInput() override { m_labels.clear(); }

    void label(const Rect& rect, std::string text, int fontSize = 14, Color color = Color(1.0f));
    const std::vector<Label>& labels() const { return m_labels; }

    // The current world's.
    static ImmediateGui& current();

private:
    std::vector<Label> m_labels;
};

}  // namespace platform
