#pragma once
// Ties sound effects to the common UI events. Nothing in the game's flow initialises it, so
// the button keys have no sound listener unless some code calls Init().

#include <any>

#include "frame/Singleton.h"

namespace gyro {

class EventControl : public ControlsBase<EventControl> {
public:
    // The first call attaches the six handlers; later calls do nothing.
    void Init();
    void InitEventListener();
    void RemoveEventListener();

    void onButtonClick(const std::any& data);
    void onCloseButtonClick(const std::any& data);
    void onListMove(const std::any& data);
    void onMenuChange(const std::any& data);
    void onDialogOpen(const std::any& data);
    void onDialogClose(const std::any& data);

    bool m_isInit = false;
};

}  // namespace gyro
