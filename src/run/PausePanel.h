#pragma once

namespace gyro {

// What the run screen asks of its pause panel (the pause screen implements it).
class PausePanel {
public:
    virtual ~PausePanel() = default;
    // The run has just been paused.
    virtual void show() = 0;
};

}  // namespace gyro
