#pragma once
// Deployment settings of the network client, read through platform::FrameworkSettings (code,
// else environment, else <data dir>/framework.json). None is built in.
//
//   socketAddress        GYRO_SOCKET_ADDRESS   game server host (port 1155)
//   httpSignKey          GYRO_HTTP_SIGN_KEY    32-character signing text shared with the web servers
//   webHost.<Name>       GYRO_WEB_HOST_<NAME>  host of a web endpoint, e.g. webHost.MainGame
//                                              (GYRO_WEB_HOST_MAIN_GAME); an optional ":port"
//                                              replaces the endpoint's own port
//   socketWriteQueueBytes                      most bytes waiting to be written (4 MiB)
//   receiveQueueMessages                       most received messages waiting for handlers (10000)

#include <cstdint>
#include <optional>
#include <string>

namespace Net {

class AppConst {
public:
    static constexpr std::uint16_t kDefaultSocketPort = 1155;
    static constexpr std::size_t kDefaultWriteQueueBytes = std::size_t{4} << 20;
    static constexpr std::size_t kDefaultReceiveQueueMessages = 10000;

    static std::string SocketAddress();
    static std::uint16_t SocketPort();
    static std::size_t WriteQueueBytes();
    static std::size_t ReceiveQueueMessages();
    // Empty when the setting is missing.
    static std::string Setting(const std::string& key);

    static void Override(const std::string& key, std::optional<std::string> value);
    static void SetSocketPort(std::optional<std::uint16_t> port);
    static void ClearOverrides();
};

}  // namespace Net
