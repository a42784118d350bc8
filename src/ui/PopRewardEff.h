#pragma once
// Pops the object it sits on (a reward display): a quick grow, dip, grow and settle at 1.

#include "platform/core/Component.h"

namespace gyro {

class PopRewardEff : public platform::ComponentOf<PopRewardEff> {
public:
    void awake() override;
    void start() override;
};

}  // namespace gyro
