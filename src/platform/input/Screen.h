#pragma once
// The size of the screen (or window) in pixels. Screen coordinates run from (0, 0) at the
// lower-left corner to (width, height) at the upper-right, y up, as pointer positions do.

#include <glm/glm.hpp>

#include "platform/core/Service.h"

namespace platform {

class Screen final : public Service {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    explicit Screen(World& world) : Service(world) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::vec2 size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // A size below one pixel either way is refused with a warning; the old size stays.
    void setSize(int width, int height);

    // The screen of the current world.
    static Screen& current();

private:
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
};

}  // namespace platform
