// Signed JSON requests against a loopback web server that checks the signature.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "net/HttpClient.h"
#include "net/HttpUrlConst.h"
#include "platform/core/WorkerPool.h"
#include "platform/log/Log.h"
#include "util/EncryptionAlgorithm.h"
#include "support/LoopbackHttp.h"

namespace {

using gyro::HttpUrlConst;
using gyro::NetManager;
using platform::log::Level;
using Endpoint = HttpUrlConst::Endpoint;

// The text appended to the data before hashing. The fixture configures the client with it and
// answer() recomputes the signature with it, so both sides have to use this one constant.
constexpr const char* kSignKey = "S1gn1ngText-0123456789abcdefABCD";

struct Reply {
    int status = 200;
    std::string body;  // empty: {"result":0,...,"data":"echo:<data>"}
};

// Answers every endpoint path; a request whose signature does not check gets status 403.
class WebServer {
public:
    WebServer() {
        // Four paths serve five endpoints, because the user centre and the main game share
        // /client/request. The routes are registered before the loop starts, so no request can
        // arrive ahead of its handler.
        for (const char* path : {"/client/request", "/gc", "/pc", "/gt"}) {
            m_server.Post(path, [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        }
        m_port = m_loop.start(m_server);
    }
    ~WebServer() { m_loop.stop(); }

    int port() const { return m_port; }
    // Stays in force for all later requests until it is replaced; each request copies it under the
    // lock.
    void setReply(Reply r) {
        std::lock_guard lock(m_lock);
        m_reply = std::move(r);
    }
    struct Seen {
        std::string path, body, contentType, accept;
        bool signatureOk = false;
    };
    // Returns a copy, so a test can inspect it while handlers go on appending.
    std::vector<Seen> seen() const {
        std::lock_guard lock(m_lock);
        return m_seen;
    }
    // While held, every request waits inside its handler.
    void hold(bool on) {
        {
            std::lock_guard lock(m_lock);
            m_holding = on;
        }
        // Notifies all because several handlers may be waiting, and does so after the lock is
        // released so that they don't wake only to block on it.
        m_released.notify_all();
    }
    int inFlight() const {
        std::lock_guard lock(m_lock);
        return m_inFlight;
    }
    int mostInFlight() const {
        std::lock_guard lock(m_lock);
        return m_mostInFlight;
    }

private:
    // Runs on the web server's threads, several at once. It waits at the gate, checks the
    // signature, records the request and then answers, taking the lock only for the shared state.
    void answer(const httplib::Request& req, httplib::Response& res) {
        {
            std::unique_lock lock(m_lock);
            // The count and its peak change under one lock, so a short overlap can't be missed.
            m_mostInFlight = std::max(m_mostInFlight, ++m_inFlight);
            // Waiting gives up the lock, which lets further requests enter and be counted while
            // this one is held.
            m_released.wait(lock, [this] { return !m_holding; });
            // Counted only up to the gate: a request whose reply is being built is no longer in
            // flight by this measure.
            --m_inFlight;
        }
        Seen s{req.path, req.body, req.get_header_value("Content-type"), req.get_header_value("Accept")};
        // With exceptions turned off, unreadable text yields a discarded value. That is not an
        // object, so the signature stays unproven and the answer is 403.
        const auto j = nlohmann::json::parse(req.body, nullptr, false);
        std::string data;
        int actionId = 0;
        if (j.is_object() && j.contains("data") && j["data"].is_string() && j.contains("sign")) {
            data = j["data"].get<std::string>();
            actionId = j.value("actionId", 0);
            // Hashes the data after JSON unescaping, so the client must sign the raw text and not
            // its escaped form.
            s.signatureOk = j["sign"] == Util::EncryptionAlgorithm::UserMd5(data + kSignKey);
        }
        Reply r;
        {
            std::lock_guard lock(m_lock);
            // Recorded before the signature decides the status, so a rejected request shows up in
            // seen() too, with signatureOk false.
            m_seen.push_back(s);
            r = m_reply;
        }
        if (!s.signatureOk) {
            res.status = 403;
            return;
        }
        res.status = r.status;
        if (r.body.empty()) {
            // The ordered type writes the fields as listed here; the plain json type would sort
            // them by name.
            nlohmann::ordered_json out = {
                {"result", 0}, {"msgId", 0}, {"errMsg", ""}, {"actionId", actionId}, {"data", "echo:" + data}, {"sign", ""}};
            res.set_content(out.dump(), "application/json");
        } else {
            res.set_content(r.body, "application/json");
        }
    }

    httplib::Server m_server;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_released;
    bool m_holding = false;
    int m_inFlight = 0;
    int m_mostInFlight = 0;
    Reply m_reply;
    std::vector<Seen> m_seen;
    // Declared last, so it is destroyed first, before the server, the mutex and the records that
    // the handlers use.
    testing_support::LoopbackHttpThread m_loop;
};

class Http : public net_tests::NetFixture {
protected:
    Http() {
        // The web member is constructed before this body runs, so its port is known. A setting
        // that carries a port replaces the fixed one, which is how every endpoint ends up at the
        // loopback server.
        const std::string host = "127.0.0.1:" + std::to_string(web.port());
        for (Endpoint e : {Endpoint::Web_UserCenter, Endpoint::Web_MainGame, Endpoint::Web_GameCenter, Endpoint::Web_PayCenter,
                           Endpoint::Web_GameTop})
            Net::AppConst::Override(HttpUrlConst::settingKey(e), host);
        Net::AppConst::Override("httpSignKey", kSignKey);
        Net::AppConst::Override("httpTimeoutMs", "3000");
        // Only replies with action id 2001 are collected, so tests that expect a delivery have to
        // use that id.
        mgr->RegParseFun([this](gyro::ResponseMsgBase& r) { delivered.push_back(std::get<std::string>(r.getData())); }, 2001);
    }

    // Sends one request and returns when its reply, if there is one, has been through the
    // handlers, so tests can check delivered at once.
    void request(int actionId, const std::string& data) {
        gyro::RequestMsgBase r;
        r.setActionId(actionId);
        r.setData(data);
        NetManager::Instance().SendHttpMessage(r);
        NetManager::Instance().WaitForHttp();
        // Responses are handed out on even frames only, so two frames are needed to be sure of one
        // that serves.
        frames(2, 0.001f);
    }

    WebServer web;
    std::vector<std::string> delivered;
};

TEST_F(Http, SignedRequestReachesTheServerAndItsReplyTheHandler) {
    request(2001, R"({"coins":5})");
    const auto seen = web.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/client/request");
    EXPECT_TRUE(seen[0].signatureOk);
    EXPECT_EQ(seen[0].contentType, "application/json; charset=utf-8");
    EXPECT_EQ(seen[0].accept, "application/json");
    const std::string sign = Util::EncryptionAlgorithm::UserMd5(std::string(R"({"coins":5})") + kSignKey);
    // Compares the whole text, so field order, the defaults of the unset fields and the escaping
    // inside data are all fixed here. The signature still covers the unescaped {"coins":5}.
    EXPECT_EQ(seen[0].body, R"({"msgId":0,"sid":"","uid":0,"actionId":2001,"sign":")" + sign + R"(","data":"{\"coins\":5}"})");
    EXPECT_EQ(delivered, (std::vector<std::string>{R"(echo:{"coins":5})"}));
}

TEST_F(Http, ABurstOfRequestsRunsOnABoundedPool) {
    constexpr int kBurst = 10;
    constexpr int kThreads = static_cast<int>(gyro::HttpClient::kThreads);
    // Must be set before the first send; otherwise early requests would be answered and the pool
    // would never be seen full.
    web.hold(true);
    for (int i = 0; i < kBurst; ++i) {
        gyro::RequestMsgBase r;
        r.setActionId(2001);
        r.setData("n" + std::to_string(i));
        NetManager::Instance().SendHttpMessage(r);
    }
    // The pool's threads all wait in the server; the rest of the burst waits for a thread.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls for both figures together, since requests reach the server at their own pace. At the
    // deadline the loop just ends and the checks below report which figure is off.
    while (!(web.inFlight() == kThreads && gyro::HttpClient::pool().waiting() == kBurst - kThreads) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(web.inFlight(), kThreads);
    EXPECT_EQ(gyro::HttpClient::pool().waiting(), static_cast<std::size_t>(kBurst - kThreads));
    // Has to come before the wait below, because no held request can be answered while the gate is
    // shut.
    web.hold(false);
    NetManager::Instance().WaitForHttp();
    // Ten replies are fewer than the nineteen that one served frame handles, so two frames deliver
    // them all.
    frames(2, 0.001f);
    // The peak also covers the time after the release, when the rest of the burst moved up into
    // freed threads.
    EXPECT_EQ(web.mostInFlight(), kThreads);
    EXPECT_EQ(delivered.size(), static_cast<std::size_t>(kBurst));
}

TEST_F(Http, EmptyAndEscapedDataAreSignedOverTheRawText) {
    request(2001, "");
    request(2001, "quote \" backslash \\ 网");
    const auto seen = web.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].signatureOk);
    // With empty data the hash covers the signing text alone, and data is still sent as an empty
    // string.
    EXPECT_NE(seen[0].body.find(R"("sign":")" + Util::EncryptionAlgorithm::UserMd5(kSignKey) + R"(","data":""})"),
              std::string::npos);
    EXPECT_TRUE(seen[1].signatureOk);
    EXPECT_NE(seen[1].body.find(R"("data":"quote \" backslash \\ 网")"), std::string::npos) << seen[1].body;
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(Http, RepliesAreDeliveredOnlyForStatus200Or400WithResultZero) {
    struct Case {
        Reply reply;
        bool delivered;
        bool loggedUnreadable;
    };
    const std::string ok = R"({"result":0,"msgId":1,"errMsg":"","actionId":2001,"data":"d","sign":""})";
    // A reply is delivered for status 200 or 400 with the number 0 as result. Status 500 or 201
    // and result 3 are dropped without the unreadable line; that line is for bodies of the wrong
    // form: no JSON, a result of "0" as text, or an array.
    const std::vector<Case> cases = {
        {{200, ok}, true, false},
        {{400, ok}, true, false},
        {{500, ok}, false, false},
        {{201, ok}, false, false},
        {{200, R"({"result":3,"actionId":2001,"data":"d"})"}, false, false},
        {{200, "<html>not json</html>"}, false, true},
        {{400, R"({"result":"0","actionId":2001})"}, false, true},
        {{200, "[1,2]"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reply.status) + " " + c.reply.body);
        // All cases share one fixture, so deliveries and log lines of the case before would
        // otherwise count for this one.
        delivered.clear();
        clearLog();
        web.setReply(c.reply);
        request(2001, "x");
        EXPECT_EQ(!delivered.empty(), c.delivered);
        EXPECT_EQ(logged(Level::Error, "接收error"), c.loggedUnreadable);
    }
}

TEST_F(Http, ActionIdWithoutEndpointSendsNothing) {
    // Enabling the manager has already logged a line, so the log must be emptied before the test
    // can demand that nothing at all is written.
    clearLog();
    request(3001, "x");
    EXPECT_TRUE(web.seen().empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Http, EveryEndpointTakesItsOwnPath) {
    struct Case {
        Endpoint endpoint;
        const char* path;
    };
    const std::vector<Case> cases = {{Endpoint::Web_UserCenter, "/client/request"},
                                     {Endpoint::Web_GameCenter, "/gc"},
                                     {Endpoint::Web_PayCenter, "/pc"},
                                     {Endpoint::Web_GameTop, "/gt"}};
    for (const auto& c : cases) {
        const auto url = HttpUrlConst::Url(c.endpoint);
        ASSERT_TRUE(url);
        // Uses a client directly, without the manager's choice of endpoint by action id. The id
        // 2001 still matters, as it leads the replies to the fixture's handler.
        gyro::HttpClient client;
        client.Init(*url, "p", 2001);
        // Waits for the exchange to end, so that the last entry in seen() belongs to this
        // endpoint.
        client.wait();
        ASSERT_FALSE(web.seen().empty());
        EXPECT_EQ(web.seen().back().path, c.path);
        EXPECT_TRUE(web.seen().back().signatureOk);
    }
    frames(2, 0.001f);
    EXPECT_EQ(delivered.size(), cases.size());
}

TEST_F(Http, MissingSettingsSendNothingAndSaySo) {
    Net::AppConst::Override("httpSignKey", std::nullopt);
    // Removing the override uncovers any value configured elsewhere; with one present the
    // missing-text case can't be produced.
    if (!Net::AppConst::Setting("httpSignKey").empty()) GTEST_SKIP() << "a signing text is configured outside the test";
    request(2001, "x");
    EXPECT_TRUE(web.seen().empty());
    EXPECT_TRUE(logged(Level::Error, "signing text is not set"));

    // Put back so that the second half fails on the host alone. The slash and question mark would
    // otherwise become part of the URL.
    Net::AppConst::Override("httpSignKey", kSignKey);
    Net::AppConst::Override("webHost.MainGame", "evil.example/x?");
    request(2001, "x");
    EXPECT_TRUE(web.seen().empty());
    EXPECT_TRUE(logged(Level::Error, "is not a host name"));
}

TEST(HttpUrls, FixedPortsAndPathsBehindTheConfiguredHost) {
    Net::AppConst::Override("webHost.MainGame", "game.local");
    Net::AppConst::Override("webHost.GameTop", "top.local");
    EXPECT_EQ(HttpUrlConst::Web_MainGame(), "http://game.local:8080/client/request");
    EXPECT_EQ(HttpUrlConst::Web_GameTop(), "http://top.local:8802/gt");
    // These ids and the next row mark the edges: 1001 has an endpoint and 1002 has none, 4005 has
    // one and 4006 has none.
    for (int id : {1001, 2005, 4001, 4005}) EXPECT_EQ(HttpUrlConst::UrlFor(id), "http://game.local:8080/client/request");
    for (int id : {0, 1002, 3001, 4006}) EXPECT_FALSE(HttpUrlConst::UrlFor(id).has_value()) << id;
    // This test has no fixture and the overrides are global, so it clears them itself to keep them
    // from later tests.
    Net::AppConst::ClearOverrides();
}

}  // namespace
