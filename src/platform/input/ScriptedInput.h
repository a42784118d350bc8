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
    // Whether the button (or key) is held once every queued event has arrived, starting from
    // `heldNow`: lets a script refuse a second press before the first one reached the game.
    bool heldAfterQueue(bool heldNow, int button) const;
    bool keyHeldAfterQueue(bool heldNow, KeyCode key) const;
    bool padHeldAfterQueue(bool heldNow, PadButton button) const;

private:
    // Replays the queued events in arrival order: `match` says whether one presses (1),
    // releases (-1) or leaves alone (0) the thing asked about.
    template <class Match>
    bool replay(bool held, Match match) const;

    struct Pending {
        InputEvent event;
        int framesLeft;
    };
    std::vector<Pending> m_pending;
};

}  // namespace platform
