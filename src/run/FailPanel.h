#pragma once

namespace gyro {

// What the run screen asks of its fail panel (the fail screen implements it).
class FailPanel {
public:
    virtual ~FailPanel() = default;
    virtual void show() = 0;
};

}  // namespace gyro
