// Shutdown saves the player record, as leaving the phone's active screen does.

#include "app/Startup.h"
#include "run/GameManager.h"

namespace gyro::app {
namespace {

const ShutdownRegistrar saveRecord{"progress", [](platform::World&) {
                                       // The run state reads the stored record before anything else when it is created, so the
                                       // save keeps the player's progress even if nothing touched the record in this session.
                                       GameManager::Instance().OnPause();
                                   }};

}  // namespace
}  // namespace gyro::app
