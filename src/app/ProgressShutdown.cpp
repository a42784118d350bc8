// Shutdown saves the player record, as leaving the phone's active screen does.

#include "app/Startup.h"
#include "progress/SaveDataManager.h"

namespace gyro::app {
namespace {

const ShutdownRegistrar saveRecord{"progress", [](platform::World&) {
    SaveDataManager& saves = SaveDataManager::Instance();
    // A record never read from storage is a new player's; read the stored one first so that
    // saving keeps the player's progress instead of replacing it.
    if (!saves.HasRead()) saves.ReadData();
    saves.SaveDate();
}};

}  // namespace
}  // namespace gyro::app
