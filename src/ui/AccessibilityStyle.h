#pragma once
// A component that keeps a look by the accessibility options: restyle() runs at its start and
// again each time the options change, for as long as the component lives.

#include <any>

#include "platform/core/Component.h"

namespace gyro {

class AccessibilityStyle : public platform::Component {
public:
    void awake() override;
    void start() override;
    void onDestroy() override;

protected:
    virtual void restyle() = 0;

private:
    void onChanged(const std::any& data);
};

}  // namespace gyro
