#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace platform {

void ScriptedInput::queue(const InputEvent& event, int framesLater) {
    m_pending.push_back({event, std::max(framesLater, 0)});
}

void ScriptedInput::poll(std::vector<InputEvent>& out) {
    std::vector<Pending> later;
    for (Pending& p : m_pending) {
        if (p.framesLeft == 0)
            out.push_back(p.event);
        else
            later.push_back({p.event, p.framesLeft - 1});
    }
    m_pending = std::move(later);
}

}  // namespace platform
