/*
 * Stores label requests on the current world's service for labels() to hand out in the order they
 * were added.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/core/Assert.h"
#include "platform/core/World.h"

namespace platform {

void ImmediateGui::label(const Rect& rect, std::string text, int fontSize, Color color) {
    // Sizes below 1 become 1, so 0 is stored as 1.
    m_labels.push_back({rect, std::move(text), fontSize < 1 ? 1 : fontSize, color});
}

ImmediateGui& ImmediateGui::current() {
    World* w = World::current();
    GYRO_ASSERT(w != nullptr, "ImmediateGui::current() needs a current world");
    return w->service<ImmediateGui>();
}

}  // namespace platform
