#pragma once

#include <cstdint>

namespace gyro {

enum class SocketType : std::int32_t {
    ERROR = -1,        // the last connection attempt failed
    NON = 0,           // client created, not initialised
    INIT = 1,          // receive buffers ready
    CONNECTING = 2,    // connection attempt under way
    RECONNECTING = 3,  // a (re)connect was requested
    CONNECTED = 4,     // connected; reading
    DISCONNECT = 5,    // the connection ended
};

}  // namespace gyro
