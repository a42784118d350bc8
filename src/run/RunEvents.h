#pragma once
// Event keys of the run.

namespace gyro {

// Every coin display shows the player's coins anew.
inline constexpr const char* kEventCoinReflush = "Coin_Reflush";
// A challenge was won: every segment with a finish effect shows it.
inline constexpr const char* kEventTunnelEfShow = "TunnelEf_Show";

}  // namespace gyro
