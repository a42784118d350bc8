#pragma once

namespace gyro {

// What the run screen asks of its fail panel (the fail screen implements it).
class FailPanel {
public:
    virtual ~FailPanel() = default;
    virtual void show() = 0;
    // Pays what going home pays and goes home (the run has been settled already).
    virtual void leaveHome() = 0;
};

}  // namespace gyro
