#pragma once

namespace gyro {

// What the run screen asks of its challenge-complete panel (the panel screen implements it).
class CompletePanel {
public:
    virtual ~CompletePanel() = default;
    // The challenge has just been won; the run screen goes home by itself a few seconds later.
    virtual void show() = 0;
};

}  // namespace gyro
