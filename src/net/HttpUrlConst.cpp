/*
 * Builds request addresses from a host setting and a fixed port and path. UrlFor maps an action id
 * to its endpoint through Web_Urls, and Url then reads the host anew on each call and checks it.
 */
#include "net/HttpUrlConst.h"

#include "net/AppConst.h"
#include "platform/log/Log.h"

namespace gyro {
namespace {

struct Fixed {
    const char* key;
    int port;
    const char* path;
};

Fixed fixedPart(HttpUrlConst::Endpoint e) {
    switch (e) {
        case HttpUrlConst::Endpoint::Web_UserCenter: return {"webHost.UserCenter", 8080, "/client/request"};
        case HttpUrlConst::Endpoint::Web_MainGame: return {"webHost.MainGame", 8080, "/client/request"};
        case HttpUrlConst::Endpoint::Web_GameCenter: return {"webHost.GameCenter", 8802, "/gc"};
        case HttpUrlConst::Endpoint::Web_PayCenter: return {"webHost.PayCenter", 8802, "/pc"};
        case HttpUrlConst::Endpoint::Web_GameTop: return {"webHost.GameTop", 8802, "/gt"};
    }
    return {"", 0, ""};
}

}  // namespace

const char* HttpUrlConst::settingKey(Endpoint endpoint) { return fixedPart(endpoint).key; }

std::optional<std::string> HttpUrlConst::Url(Endpoint endpoint) {
    const Fixed f = fixedPart(endpoint);
    const std::string host = Net::AppConst::Setting(f.key);
    if (host.empty()) {
        platform::log::errorf("no host is set for the web endpoint {}; the request is not sent", f.key);
        return std::nullopt;
    }
    // These characters would end the host part early or, with '@', turn what precedes it into user
    // data, so the request would go to another host or path.
    for (char c : host) {
        if (c == '/' || c == '?' || c == '#' || c == '@' || c == ' ') {
            platform::log::errorf("the host setting {} is not a host name; the request is not sent", f.key);
            return std::nullopt;
        }
    }
    const bool hasPort = host.find(':') != std::string::npos;
    return "http://" + host + (hasPort ? std::string() : ":" + std::to_string(f.port)) + f.path;
}

const std::map<std::int32_t, HttpUrlConst::Endpoint>& HttpUrlConst::Web_Urls() {
    // Built once, on the first call, and not changed afterwards, so the returned reference stays
    // valid.
    static const std::map<std::int32_t, Endpoint> urls = [] {
        std::map<std::int32_t, Endpoint> m;
        for (std::int32_t id : {1001, 2001, 2002, 2003, 2004, 2005, 4001, 4002, 4003, 4004, 4005})
            m.emplace(id, Endpoint::Web_MainGame);
        return m;
    }();
    return urls;
}

std::optional<std::string> HttpUrlConst::UrlFor(std::int32_t actionId) {
    auto it = Web_Urls().find(actionId);
    // An unmapped id such as 3001 gives nullopt without a log line, unlike a missing host, which
    // Url logs.
    if (it == Web_Urls().end()) return std::nullopt;
    return Url(it->second);
}

}  // namespace gyro
