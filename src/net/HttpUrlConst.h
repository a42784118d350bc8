#pragma once
// The web endpoints. Hosts are deployment settings (AppConst "webHost.<Name>"); ports and
// paths are fixed. A host setting may carry ":port", which then replaces the fixed port.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace gyro {

class HttpUrlConst {
public:
    enum class Endpoint { Web_UserCenter, Web_MainGame, Web_GameCenter, Web_PayCenter, Web_GameTop };

    // "http://<host>:<port><path>"; nullopt (and a logged error) when the host is not set.
    static std::optional<std::string> Url(Endpoint endpoint);
    static std::string Web_UserCenter() { return Url(Endpoint::Web_UserCenter).value_or(""); }
    static std::string Web_MainGame() { return Url(Endpoint::Web_MainGame).value_or(""); }
    static std::string Web_GameCenter() { return Url(Endpoint::Web_GameCenter).value_or(""); }
    static std::string Web_PayCenter() { return Url(Endpoint::Web_PayCenter).value_or(""); }
    static std::string Web_GameTop() { return Url(Endpoint::Web_GameTop).value_or(""); }

    // Action id to endpoint; an action id without an entry has no endpoint.
    static const std::map<std::int32_t, Endpoint>& Web_Urls();
    static std::optional<std::string> UrlFor(std::int32_t actionId);

    static const char* settingKey(Endpoint endpoint);
};

}  // namespace gyro
