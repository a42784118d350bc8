#pragma once
// Input for headless runs and tests: events queued now reach the game at the next frame's
// input point, or `frames` frames later, in the order they were queued.

#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

class ScriptedInput final : public InputSource {
public:
    void queue(const InputEvent& event, int framesLater = 0);
    void poll(std::vector<InputEvent>& out) override;
    bool empty() const { return m_pending.empty(); }

private:
    struct Pending {
        InputEvent event;
        int framesLeft;
    };
    std::vector<Pending> m_pending;
};

}  // namespace platform
