/*
 * Turns stop signals into a flag that loops poll and a byte in a pipe that a blocking wait can
 * watch. The handler sets both, and nothing here clears the flag or drains the pipe.
 */
#include "app/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace gyro::app {
namespace {

volatile sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};

void onStopSignal(int sig) {
    const int saved = errno;  // the handler may interrupt code that reads errno next
    g_signal = sig;
    const char byte = 1;
    (void)!::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void installStopSignals() {
    // A repeated call keeps the existing pipe. O_NONBLOCK keeps the handler from blocking on a
    // full pipe; if creation fails, stopFd() gives -1 and the flag still works.
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

bool stopRequested() { return g_signal != 0; }

const char* stopSignalName() {
    switch (g_signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "";
    }
}

int stopFd() { return g_pipe[0]; }

}  // namespace gyro::app
