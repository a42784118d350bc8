#pragma once
// Start-up component: makes sure the task scheduler exists. Its hooks are empty.

#include "platform/core/Component.h"

namespace gyro {

class AppInit : public platform::ComponentOf<AppInit> {
public:
    void start() override;
    void update() override;

    virtual void Init() {}
    virtual void LoadPool() {}
    virtual void ToLogin() {}

    bool m_isLoad = false;
};

}  // namespace gyro
