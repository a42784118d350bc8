#pragma once
// SIGTERM, SIGINT and SIGHUP ask the game to stop. Every mode's loop asks stopRequested()
// after each frame and ends as if its window were closed, so the normal shutdown (with the
// save) runs and the exit status is 0.

namespace gyro::app {

// Installs the handlers; call before anything that could install its own (SDL keeps handlers
// it finds in place).
void installStopSignals();
bool stopRequested();
// The name of the signal that asked ("SIGTERM"), or "" before one arrived.
const char* stopSignalName();
// Becomes readable once a stop is requested, so a wait for input can wait for it as well.
int stopFd();

}  // namespace gyro::app
