#pragma once
// Deployment settings of the network client. None is built in: each is read from an
// environment variable, else from a member of <data dir>/framework.json, and a value set in
// code (tools, tests) wins over both.
//
//   socketAddress  GYRO_SOCKET_ADDRESS   game server host (port 1155)
//   httpSignKey    GYRO_HTTP_SIGN_KEY    32-character signing text shared with the web servers
//   webHost.<Name> GYRO_WEB_HOST_<NAME>  host of a web endpoint, e.g. webHost.MainGame
//                                        (GYRO_WEB_HOST_MAIN_GAME); an
//                                        optional ":port" replaces the endpoint's own port

#include <cstdint>
#include <optional>
#include <string>

namespace gyro {

class AppConst {
public:
    static constexpr std::uint16_t kDefaultSocketPort = 1155;

    static std::string SocketAddress();
    static std::uint16_t SocketPort();
    // Empty when the setting is missing.
    static std::string Setting(const std::string& key);

    static void Override(const std::string& key, std::optional<std::string> value);
    static void SetSocketPort(std::optional<std::uint16_t> port);
    static void ClearOverrides();
};

}  // namespace gyro
